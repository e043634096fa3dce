/*
 * Lets the base class paint first, then draws the legend over an empty editor without focus.
 */
#include "textedit.h"

#include <QPainter>

void TextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (hasFocus() || !document()->isEmpty())
        return;

    QPainter painter(viewport());
    painter.setPen(QColor(127, 127, 127));
    painter.drawText(QRectF(viewport()->geometry()), m_legend);
}

/*
 * Paints the legend on top of an ordinary line edit, inset at both sides and shortened with an
 * ellipsis when too long.
 */
#include "lineedit.h"

#include <QPainter>

void LineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (hasFocus() || !text().isEmpty())
        return;

    constexpr int inset = 7;
    const QRect area = rect().adjusted(inset, 0, -inset, 0);
    QPainter painter(this);
    painter.setPen(QColor(127, 127, 127));
    painter.drawText(area, Qt::AlignVCenter, fontMetrics().elidedText(m_legend, Qt::ElideRight, area.width()));
}

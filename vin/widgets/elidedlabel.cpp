/*
 * Paints the label's text itself, elided to the present contents width, and lets layouts shrink it
 * down to the ellipsis.
 */
#include "elidedlabel.h"

#include <QPainter>
#include <QStyle>

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone: the text gives way before the widgets beside it.
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + contentsMargins().left()
                  + contentsMargins().right());
    return size;
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    // QFrame's painting, not QLabel's, draws the frame without the whole text underneath.
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

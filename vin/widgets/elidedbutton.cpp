/*
 * Draws a push button with a shortened copy of its text, which itself stays whole. At each paint,
 * shownText() measures the text against the style's contents rectangle, and paintEvent() puts the
 * result into the style option alone.
 */
#include "elidedbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QString drawnText(const QString &text)
{
    return QString(text).replace("&&", "&");
}

} // namespace

ElidedButton::ElidedButton(const QString &text, QWidget *parent, const QString &wholeEnd)
    : QPushButton(text + wholeEnd, parent), m_wholeEnd(drawnText(wholeEnd))
{
    setToolTip(drawnText(this->text()));
    QSizePolicy policy = sizePolicy();
    // Ignored makes layouts disregard the width hint, which follows the whole text.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
}

QString ElidedButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // Measured as drawn: a doubled ampersand shows one.
    const QString drawn = drawnText(text());
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(drawn) <= room)
        return text();
    QString elided;
    const int endWidth = metrics.horizontalAdvance(m_wholeEnd);
    const QString ellipsis(QChar(0x2026));
    // The end stays whole as long as an ellipsis before it fits too; in a narrower button the whole text gives way.
    if (!m_wholeEnd.isEmpty() && endWidth + metrics.horizontalAdvance(ellipsis) <= room) {
        // The button's text must still end with m_wholeEnd here. With a room of 100 and an end 30
        // wide, the head is elided to 70.
        const QString head = drawn.chopped(m_wholeEnd.size());
        elided = metrics.elidedText(head, Qt::ElideRight, room - endWidth) + m_wholeEnd;
    } else {
        elided = metrics.elidedText(drawn, Qt::ElideRight, room);
    }
    // drawnText() left single ampersands, which the style would take for mnemonic marks.
    return elided.replace('&', "&&");
}

void ElidedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

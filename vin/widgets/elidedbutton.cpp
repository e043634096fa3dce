#include "elidedbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ElidedButton::ElidedButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setToolTip(QString(text).replace("&&", "&"));
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
}

QString ElidedButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // Measured as drawn: a doubled ampersand shows one.
    const QString drawn = text().replace("&&", "&");
    const QString elided = fontMetrics().elidedText(drawn, Qt::ElideRight, room);
    return elided == drawn ? text() : QString(elided).replace('&', "&&");
}

void ElidedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

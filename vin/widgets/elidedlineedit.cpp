/*
 * Switches between QLineEdit's own painting and a plain drawing of the elided text. Besides the
 * focus, two flags decide it: m_typing is set while a key or input method event is handled, and
 * the textChanged handler reads it to set m_given. Key, input method and mouse press events first
 * call takeOver(), which brings the normal look back.
 */
#include "elidedlineedit.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

#include <utility>

namespace {

// The room that QLineEdit keeps around its text inside the contents.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

} // namespace

ElidedLineEdit::ElidedLineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { m_given = !m_typing; });
}

QRect ElidedLineEdit::textArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
}

QString ElidedLineEdit::shownText() const
{
    // Other echo modes hide the text, so it is returned whole and QLineEdit paints its masked
    // form.
    if ((hasFocus() && !m_given) || echoMode() != Normal)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, textArea().width());
}

void ElidedLineEdit::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textArea(), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void ElidedLineEdit::takeOver()
{
    if (std::exchange(m_given, false))
        update();
}

void ElidedLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Any key that reaches the text edits it or moves in it; a list's keys stay with the list.
    takeOver();
    // Restored on return, so that a later setText() counts as given again.
    const QScopedValueRollback typing(m_typing, true);
    QLineEdit::keyPressEvent(event);
}

void ElidedLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    takeOver();
    const QScopedValueRollback typing(m_typing, true);
    QLineEdit::inputMethodEvent(event);
}

void ElidedLineEdit::mousePressEvent(QMouseEvent *event)
{
    takeOver();
    QLineEdit::mousePressEvent(event);
}

#pragma once

#include <QPushButton>

/// A push button that ends its text with an ellipsis when it lacks room, and shows the text it was made with as its
/// tool tip. It asks for no width of its own, so that a long text does not widen the column that holds it. An end of
/// the text given apart, such as a count, stays whole while the text before it gives way.
class ElidedButton : public QPushButton
{
    Q_OBJECT

public:
    /// Shows the text followed by the end; both as a button's text, a doubled ampersand showing one.
    explicit ElidedButton(const QString &text, QWidget *parent = nullptr, const QString &wholeEnd = {});

    /// The text as drawn at the button's present width, ampersands doubled.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The end that stays whole, as drawn.
    QString m_wholeEnd;
};

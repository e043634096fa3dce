#pragma once

#include <QPushButton>

/// A push button that ends its text with an ellipsis when it lacks room, and shows the text it was made with as its
/// tool tip. It asks for no width of its own, so that a long text does not widen the column that holds it.
class ElidedButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ElidedButton(const QString &text, QWidget *parent = nullptr);

    /// The text as drawn at the button's present width, ampersands doubled.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

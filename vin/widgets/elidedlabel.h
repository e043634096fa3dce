#pragma once

#include <QLabel>

/// A one-line label that ends its text with an ellipsis when it lacks room, rather than cutting it off.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr) : QLabel(parent) {}

    /// The text as drawn at the label's present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QLabel>

/// A label that reports mouse presses with the keyboard modifiers held.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    void leftClicked(Qt::KeyboardModifiers modifiers);
    void rightClicked(Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#pragma once

#include <QScrollArea>

/// A scroll area that reports the mouse presses that its content leaves to it.
class ExtScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ExtScrollArea(QWidget *parent = nullptr) : QScrollArea(parent) {}

signals:
    void clickedR();
    void clickedL();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#pragma once

#include <QObject>

/// Leaves the mouse wheel to the page under a list or number field that the user has not entered: a combo box, spin
/// box or date edit changes by the wheel only once it has the keyboard focus, and otherwise the wheel scrolls whatever
/// holds it. Watching the whole application, it serves every form, the fields made after it included.
class FieldWheelGuard : public QObject
{
    Q_OBJECT

public:
    explicit FieldWheelGuard(QObject *parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

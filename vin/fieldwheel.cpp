#include "fieldwheel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

namespace {

QWidget *valueField(QObject *object)
{
    if (auto *box = qobject_cast<QComboBox *>(object))
        return box;
    return qobject_cast<QAbstractSpinBox *>(object);
}

} // namespace

bool FieldWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Their own policy would let the wheel hand them the focus before any filter sees the turn.
        if (QWidget *field = valueField(watched); field && field->focusPolicy() == Qt::WheelFocus)
            field->setFocusPolicy(Qt::StrongFocus);
        return false;
    case QEvent::Wheel:
        if (const QWidget *field = valueField(watched); field && !field->hasFocus()) {
            // Refused here, the turn goes on to the field's parents, up to the scroll area that holds it.
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

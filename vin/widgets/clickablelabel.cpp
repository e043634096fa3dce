/*
 * Lets QLabel handle each press first, then emits one signal for the left or right button.
 */
#include "clickablelabel.h"

#include <QMouseEvent>

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftClicked(event->modifiers());
    else if (event->button() == Qt::RightButton)
        emit rightClicked(event->modifiers());
}

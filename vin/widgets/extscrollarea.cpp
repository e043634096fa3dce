/*
 * Lets QScrollArea handle a press first, then signals a left or right button.
 */
#include "extscrollarea.h"

#include <QMouseEvent>

void ExtScrollArea::mousePressEvent(QMouseEvent *event)
{
    QScrollArea::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clickedL();
    else if (event->button() == Qt::RightButton)
        emit clickedR();
}

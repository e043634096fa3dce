/*
 * Shows a Spinner in a widget: each change that the spinner signals asks for a repaint, and
 * paintEvent() has it draw itself over the whole widget, while show and hide events start and stop
 * it.
 */
#include "circularloadingindicator.h"

#include <QPainter>

CircularLoadingIndicator::CircularLoadingIndicator(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(Spinner::side, Spinner::side);
    resize(minimumSize());
    connect(&m_spinner, &Spinner::changed, this, &CircularLoadingIndicator::ticSlot);
}

void CircularLoadingIndicator::ticSlot()
{
    update();
}

void CircularLoadingIndicator::showEvent(QShowEvent *)
{
    m_spinner.setRunning(true);
}

void CircularLoadingIndicator::hideEvent(QHideEvent *)
{
    m_spinner.setRunning(false);
}

void CircularLoadingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_spinner.paint(painter, rect());
}

#include "cavewidget.h"

void CaveWidget::setupRecap() {}

void CaveWidget::refreshRecap() {}

void CaveWidget::printCellar() {}

void CaveWidget::printBottle() {}

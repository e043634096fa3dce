#include "cavewidget.h"

void CaveWidget::setupBottleSheet() {}

void CaveWidget::fillBottleSheet(const Cave::IdSet &) {}

void CaveWidget::boutelementMenu_slot(boutelement *) {}

void CaveWidget::rightClickTw_cave(quint64) {}

void CaveWidget::supprimerAction_bout_slot() {}

void CaveWidget::appreciationWineShow(quint64, uint) {}

void CaveWidget::pb_addpicture_slot(quint64, uint) {}

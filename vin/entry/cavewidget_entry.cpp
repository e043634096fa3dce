#include "cavewidget.h"
#include "storagewidget.h"
#include "ui_cavewidget.h"

void CaveWidget::setupEntryPages()
{
    storageWid = new StorageWidget;
    storageWid->setObjectName("storageWid");
    ui->addPageLayout->addWidget(storageWid);
}

void CaveWidget::pb_addbout_slot()
{
    setCurrentPage(AddBottlePage);
}

void CaveWidget::detect_tag(const QString &) {}

void CaveWidget::refreshAssociationTile(quint64) {}

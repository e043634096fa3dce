/*
 * Styles a page from a bundled style sheet and turns the given label into a translated link, whose
 * address comes from Flux.
 */
#include "entrypagelook.h"

#include "flux.h"
#include "texthelpers.h"

#include <QLabel>

void dressEntryPage(QWidget &page, QLabel &shopLink)
{
    page.setStyleSheet(resourceText(":/entry/entrypages.qss"));
    shopLink.setText(QString("<a href='%1' style='color:#0000ff; font-weight:600'>%2</a>")
                         .arg(Flux::publicPageUrl("/fr/catalogue/").toString(),
                              QCoreApplication::translate("CaveWidget", "Get a pack (RFID reader + tags)")));
}

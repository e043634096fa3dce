/*
 * Opens, reuses, rebuilds and closes the cellar tabs of the home window, and passes each tag that
 * it accepts to the place that handles it. Open tabs are registered in cellarTabs by cellar id, so
 * a cellar has at most one, and that map must change together with the tab widget. A tag goes to
 * the current cellar tab if there is one; on the cellars page without one, its cellar is looked up
 * in the database, that tab opened and the tag handed over. Loading or rebuilding a tab can turn
 * the event loop, so pointers and tabs are looked up again afterwards.
 */
#include "application.h"
#include "cartethread.h"
#include "caveinfo.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "texthelpers.h"
#include "ui_caveswidget.h"

#include <QPointer>

#include <algorithm>

void CavesWidget::openCave_Clicked(const QString &caveInfo)
{
    if (const std::optional<CaveInfo> info = CaveInfo::parse(caveInfo))
        openCellarTab(info->id, info->shownStates);
}

bool CavesWidget::showFiche(const QString &caveinfo)
{
    // An empty text, as cellarOfTag() returns for an unknown tag, gives false; any other gives
    // true, even one that does not parse and opens nothing.
    if (caveinfo.isEmpty())
        return false;
    openCave_Clicked(caveinfo);
    return true;
}

void CavesWidget::openCellarTab(quint64 caveId, const uint &shownStates)
{
    if (CaveWidget *open = cellarTabs.value(caveId)) {
        ui->tw_cave->setCurrentWidget(open);
        // The flags read back are complemented within the mask before the comparison: were the
        // mask 0b111, flags 0b001 would match shownStates 0b110, and the filter would not be set
        // again.
        if ((AllKeepingStates & ~open->filterFlags()) != shownStates)
            open->setFilterFlags(shownStates);
        return;
    }

    const QString name = Application::instance()->cave(caveId).name();
    // This widget may be destroyed while the new tab loads; after that no member may be touched.
    const QPointer alive(this);
    auto *tab = new CaveWidget(caveId, shownStates, cellarmanOfCave, this);
    if (!alive)
        return;
    // The tab shows a wait box while it loads, and a second click may have opened the cellar meanwhile.
    if (CaveWidget *open = cellarTabs.value(caveId)) {
        // The spare tab is neither registered nor connected yet, so deleting it is all there is to
        // undo.
        tab->deleteLater();
        ui->tw_cave->setCurrentWidget(open);
        return;
    }
    cellarTabs.insert(caveId, tab);
    ui->tw_cave->setCurrentIndex(ui->tw_cave->addTab(tab, withoutMnemonic(name)));
    // currentCellarTab() recognises a cellar tab by this text; a page without it counts as none.
    tab->setWhatsThis(QString::number(caveId));

    connect(tab, &CaveWidget::refresh_caves_info, this, &CavesWidget::refresh);
    connect(tab, &CaveWidget::caveDeleted, this, &CavesWidget::caveDeleted_slot);
    connect(tab, &CaveWidget::refresh_cave_name, this, &CavesWidget::refresh_name);
    connect(tab, &CaveWidget::detectedButNotForMe, this, &CavesWidget::detectionRedirected);
    connect(tab, &CaveWidget::bottlesStoredInCellar, this, &CavesWidget::rebuildCellarTab);
    connect(tab, &CaveWidget::synchronize, this, &CavesWidget::pb_majcave_slot);
    connectOrderRequests(tab, caveId);
}

void CavesWidget::tabCloseRequested_slot(int tabIdx)
{
    QWidget *page = ui->tw_cave->widget(tabIdx);
    if (!page || page == ui->tab_accueil || closeOrderTab(page))
        return;
    // A page that is no cellar tab casts to null, which is never registered, so the reverse lookup
    // gives 0.
    const quint64 caveId = cellarTabs.key(qobject_cast<CaveWidget *>(page), 0);
    if (caveId == 0)
        return;
    ui->tw_cave->removeTab(tabIdx);
    cellarTabs.remove(caveId);
    page->hide();
    // The page lives on until the event loop deletes it, and its late signals must not reach this
    // window.
    page->disconnect(this);
    page->deleteLater();
}

void CavesWidget::caveDeleted_slot(quint64 caveId)
{
    // The tab is the sender, and goes on after its signal.
    if (CaveWidget *tab = cellarTabs.take(caveId)) {
        ui->tw_cave->removeTab(ui->tw_cave->indexOf(tab));
        tab->hide();
        tab->disconnect(this);
        tab->deleteLater();
    }
    refresh();
}

void CavesWidget::rebuildCellarTab(quint64 caveId)
{
    if (CaveWidget *tab = cellarTabs.value(caveId))
        tab->refreshBottles(true);
}

// Rebuilds the open tabs whose cached cellar holds at least one of the bottles. With tabs 3 and 5
// open and bottle 40 cached in cellar 5, only tab 5 is rebuilt; an empty set rebuilds none.
void CavesWidget::rebuildTabsShowing(const QSet<quint64> &bottles)
{
    const QMap<quint64, Cave> &cache = Application::instance()->caves();
    QList<quint64> changed;
    for (auto tab = cellarTabs.cbegin(); tab != cellarTabs.cend(); ++tab) {
        const auto cellar = cache.constFind(tab.key());
        if (cellar != cache.cend()
            && std::ranges::any_of(bottles, [&](quint64 id) { return cellar->bottle(id) != nullptr; }))
            changed << tab.key();
    }
    // A rebuild turns the event loop, so the tabs are looked up again one by one.
    for (const quint64 caveId : std::as_const(changed))
        rebuildCellarTab(caveId);
}

CaveWidget *CavesWidget::currentCellarTab() const
{
    QWidget *current = ui->tw_cave->currentWidget();
    if (!current || current->whatsThis().isEmpty())
        return nullptr;
    return qobject_cast<CaveWidget *>(current);
}

QString CavesWidget::cellarOfTag(const QString &serial) const
{
    const std::optional<CaveInfo> info = CaveInfo::ofTag(Application::instance()->database(), serial);
    return info ? info->toString() : QString();
}

void CavesWidget::detect_tag(const QString &serial)
{
    // While a synchronisation runs the reader stays stopped; a tag read just before is ignored.
    if (syncThread)
        return;
    // Created before the next test, so that its early return also lets the reader go on.
    const ReaderRestartGuard restartReader;
    // A tag left on the reader comes before the start-up has read the cellars, or found the file unusable.
    if (!firstPageChosen)
        return;
    CaveWidget *tab = currentCellarTab();
    switch (currentPage()) {
    case CellarsPage:
        if (tab)
            tab->detect_tag(serial);
        else
            routeToCellarOfTag(serial, nullptr);
        break;
    case BatchConsumptionPage:
        if (tab)
            tab->detect_tag(serial);
        else
            consom(serial);
        break;
    case UpdatePage:
    case LoginPage:
    case AddCellarPage:
        break;
    }
}

void CavesWidget::detectionRedirected(const QString &serial)
{
    const ReaderRestartGuard restartReader;
    // The sender is the tab that turned the tag down; it is null when this is not called through a
    // signal, and then no tab is excluded.
    routeToCellarOfTag(serial, qobject_cast<const CaveWidget *>(sender()));
}

void CavesWidget::routeToCellarOfTag(const QString &serial, const CaveWidget *refusing)
{
    // When the tag belongs to the very tab that refused it, the search ends here; handing it back
    // could make the two pass it round endlessly.
    const std::optional<CaveInfo> info = CaveInfo::parse(cellarOfTag(serial));
    // A cellar that the cellars page does not list is none the user can open.
    if (!info || !Application::instance()->caves().contains(info->id)
        || (refusing && cellarTabs.value(info->id) == refusing))
        return;
    const QPointer alive(this);
    openCellarTab(info->id, info->shownStates);
    if (!alive)
        return;
    // Looked up rather than assumed, since the tab may not have been opened or may be closed again
    // by now.
    if (CaveWidget *tab = cellarTabs.value(info->id))
        tab->detect_tag(serial);
}

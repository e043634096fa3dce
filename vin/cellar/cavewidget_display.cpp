/*
 * Fills the cellar tab and keeps its views in step with the cellar, the filters and the display
 * mode. refreshBottles is the full path: it reads the bottles from the database into the model,
 * rebuilds the tiles, the section list and the bottle list, applies the filters and finally folds
 * the groups. applyFiltersQuiet is the shorter path, which reuses the loaded model. Both work on
 * the shared selection and exclusionFilter, and the filter bar has to be set before the filter is
 * rebuilt from it.
 */
#include "application.h"
#include "cavewidget.h"
#include "cellarloader.h"
#include "ui_cavewidget.h"
#include "usersettings.h"

#include <QScopeGuard>

namespace {

constexpr char viewModeKey[] = "Last-view-mode";
constexpr double tileStep = 1.1;
constexpr int smallestTileWidth = 50;
constexpr int largestTileWidth = 200;
constexpr int revealMargin = 50;

} // namespace

void CaveWidget::refreshBottles(bool repopulateFilters)
{
    WaitBox wait(message, tr("Update bottles..."));
    // The wait box turns the event loop at each stage; the views are painted once, when they are complete.
    const bool painting = !testAttribute(Qt::WA_ForceUpdatesDisabled);
    setUpdatesEnabled(false);
    // The guard is declared after the wait box, so it runs first and painting resumes before the
    // box goes. It restores the earlier state, so updates that a caller had already disabled stay
    // disabled.
    const auto resumePainting = qScopeGuard([this, painting] { setUpdatesEnabled(painting); });

    loadCave();
    const auto grouping = Grouping(ui->cb_mode_aff->currentData().toInt());
    const bool perVintage = grouping == Grouping::PerVintage;

    wait.setText(perVintage ? tr("Sort by vintage then origin...") : tr("Sort by origin then vintage..."));
    ui->sa_cave->rebuild(cave(), grouping, {tileWidth, tileHeight});
    ui->tw_gotosection->rebuild(ui->sa_cave->viewGroups());
    ui->tw_cave->clearAndResize();
    ui->tw_cave->setGrouping(perVintage ? CellarListModel::Vintage : CellarListModel::Origin,
                             perVintage ? CellarListModel::Origin : CellarListModel::Vintage);
    if (const QList<int> sizes = storedColumnSizes(); !sizes.isEmpty())
        ui->tw_cave->setColumnsSizes(sizes);

    if (repopulateFilters) {
        wait.setText(tr("Populate filters..."));
        ui->filterBar->rebuildFilterLists(cave());
    }
    applyFilters();
    emit refreshBoutelementDisable();

    wait.setText(tr("Collapse headers..."));
    // Folding comes after filtering, which may have dropped bottles from the selection that
    // decides what stays open.
    collapseWidgetNotSelect();
}

void CaveWidget::loadCave()
{
    // Read aside, so that a failure leaves the cellar as it was and nothing ever sees it half filled.
    const std::deque<Bottle> bottles = readCellarBottles(Application::instance()->database(), caveId, [this] {
        message.setProgressRange(0, 0);
        // User input is held back here, so a click cannot start a second refresh in the middle of
        // the read.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    message.hideProgress();
    showMessage(QPixmap(":/img/wait.png"), tr("Create bottle item..."), 0);

    Cave &model = cave();
    // Dropping the connections first keeps clear and addBottle from calling the slots connected
    // below, and a later reload from connecting them twice.
    model.disconnect(this);
    model.clear();
    for (const Bottle &bottle : bottles)
        model.addBottle(bottle.getId(), bottle);

    connect(&model, qOverload<>(&Cave::modified), this, &CaveWidget::caveModifiedSlot);
    connect(&model, &Cave::added, this, &CaveWidget::caveBottleAddedSlot);
    connect(&model, qOverload<quint64>(&Cave::modified), this, &CaveWidget::caveBottleModifiedSlot);
    connect(&model, qOverload<const Cave::IdSet &>(&Cave::deleted), this, &CaveWidget::caveBottleDeletedSlot);
    connect(&model, qOverload<quint64>(&Cave::deleted), this, [this](quint64 id) {
        ui->tw_cave->removeBottle(id);
        caveBottleDeletedSlot({id});
    });
}

void CaveWidget::caveBottleModifiedSlot(quint64 id)
{
    ui->sa_cave->bottleModified(id);
    ui->tw_cave->bottleModified(id);
    refreshAssociationTile(id);
}

void CaveWidget::caveBottleDeletedSlot(const Cave::IdSet &ids)
{
    // Tested before the ids are removed: afterwards applyFilters no longer counts them as dropped
    // and would not refill the sheet.
    const bool wasSelected = selection.intersects(ids);
    selection -= ids;
    refreshBottles(true);
    if (wasSelected)
        fillBottleSheet(selection);
}

// Filters

uint CaveWidget::filterFlags() const
{
    return ui->filterBar->hiddenStates();
}

void CaveWidget::setFilterFlags(const uint &shownStates)
{
    ui->filterBar->setShownStates(shownStates);
    applyFilters();
}

void CaveWidget::applyFilters()
{
    const WaitBox wait(message, tr("Apply filters..."));
    applyFiltersQuiet();
}

void CaveWidget::applyFiltersQuiet()
{
    const Cave &model = cave();
    ui->filterBar->rebuildExclusionFilter(exclusionFilter);
    // A match means that the bottle is filtered out. Such bottles, and those gone from the cave,
    // leave the selection before the views draw it.
    const qsizetype dropped = selection.removeIf([&](quint64 id) {
        const Bottle *bottle = model.bottle(id);
        return !bottle || exclusionFilter.match(*bottle);
    });

    ui->sa_cave->applyFilter(exclusionFilter);
    ui->tw_gotosection->refreshVisibility();
    ui->tw_cave->fill(&model, &exclusionFilter);
    // The list has just been filled anew, so the selection is drawn again even when nothing was
    // dropped.
    drawSelection();
    if (dropped > 0)
        fillBottleSheet(selection);
}

void CaveWidget::tb_consom_slot()
{
    ui->filterBar->setShowsConsumed(true);
    applyFilters();
}

void CaveWidget::tb_non_consom_slot()
{
    ui->filterBar->setShowsConsumed(false);
    applyFilters();
}

void CaveWidget::treeWidgetCaveColumnsResizedSlot(const QList<int> &sizes)
{
    storeColumnSizes(sizes);
}

// Views

void CaveWidget::tw_gotosection_currentItemChanged_slot(const GroupHeading *group)
{
    if (group && ui->sa_cave->isVisible())
        ui->sa_cave->scrollToGroup(group);
}

void CaveWidget::restoreViewSettings()
{
    // toInt gives 0 for a missing or unreadable value; whatever is not one of the two list modes
    // ends as Tiles.
    const int stored = userSettings().value(viewModeKey).toInt();
    const bool withList = stored == FilterBar::List || stored == FilterBar::ListAndTiles;
    setViewMode(withList ? FilterBar::ViewMode(stored) : FilterBar::Tiles);
}

void CaveWidget::setViewMode(FilterBar::ViewMode mode)
{
    ui->filterBar->setViewMode(mode);
    ui->sa_cave->setHidden(mode == FilterBar::List);
    ui->pb_allVisible->setHidden(mode == FilterBar::List);
    ui->tw_cave->setHidden(mode == FilterBar::Tiles);

    QSettings settings = userSettings();
    if (settings.value(viewModeKey).toInt() != mode)
        settings.setValue(viewModeKey, int(mode));
}

void CaveWidget::cb_mode_aff_slot()
{
    const WaitBox wait(message, tr("Data prepocessing..."));
    refreshBottles(false);
}

void CaveWidget::tb_aff_icon_big_slot()
{
    resizeTiles(static_cast<int>(tileWidth * tileStep), static_cast<int>(tileHeight * tileStep));
}

void CaveWidget::tb_aff_icon_small_slot()
{
    resizeTiles(static_cast<int>(tileWidth / tileStep), static_cast<int>(tileHeight / tileStep));
}

// Works in whole pixels: width 75 grows to 82 (82.5 cut) and shrinks back to 74, not 75. A width
// outside 50 to 200 leaves both sizes alone, as 185 would give 203, but the view has switched to
// tiles by then.
void CaveWidget::resizeTiles(int newWidth, int newHeight)
{
    setViewMode(FilterBar::Tiles);
    if (newWidth < smallestTileWidth || newWidth > largestTileWidth)
        return;
    tileWidth = newWidth;
    // Truncation flattens the tile a little at every step there and back.
    tileHeight = std::max(newHeight, newWidth / 2);
    refreshBottles(true);
}

// Folding

void CaveWidget::refreshPbAllSlot()
{
    // One unfolded group is enough for the button to offer collapsing. The flag is kept for
    // pushButtonAllVisibleSlot, which folds everything if it is set and unfolds everything
    // otherwise.
    allExpanded = ui->sa_cave->hasUnfoldedGroup();
    ui->pb_allVisible->setText(allExpanded ? tr("Collapse all") : tr("Expand all"));
    ui->pb_allVisible->setEnabled(!ui->sa_cave->isEmpty());
}

void CaveWidget::pushButtonAllVisibleSlot()
{
    ui->sa_cave->setAllFolded(allExpanded);
    refreshPbAllSlot();
}

void CaveWidget::collapseWidgetNotSelect()
{
    if (selection.isEmpty())
        return;
    ui->sa_cave->foldAllBut(selection);
    ui->sa_cave->scrollToBottle(firstSelectedId(), revealMargin);
}

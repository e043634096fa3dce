/*
 * Carries out the user's changes to the storage elements and to the cellar itself. An edit goes
 * through a dialog and then to storage(), after which the loaded bottles, the filters and the
 * storage trees are brought into line. Renames update the bottles in place through
 * followStorageNames, while deleting an element reloads the whole cellar. The tab may be gone when
 * a dialog or the portal returns, so several methods check a QPointer before touching members
 * again.
 */
#include "application.h"
#include "cavewidget.h"
#include "ficmodif.h"
#include "remotedata.h"
#include "storagewidget.h"
#include "texthelpers.h"
#include "ui_cavewidget.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidgetItem>

namespace {

constexpr int linkFailureMs = 5000;

/// The grid that the storage dialog returned, or no grid.
GridPosition chosenGrid(const QVariantList &result)
{
    // The list holds the name, a flag, then the two sizes. value() yields an invalid variant past
    // the end, so a short list reads as no grid. Example: name, true, 4, 6 gives (4, 6).
    return result.value(1).toBool() ? GridPosition(result.value(2).toInt(), result.value(3).toInt()) : GridPosition();
}

/// The smallest grid that still holds every bottle of the element.
GridPosition occupiedGrid(const StorageWidget &tree, quint64 storageId)
{
    // Bottles at (2, 5) and (4, 1) give (4, 5); an element without bottles gives (1, 1).
    GridPosition size(1, 1);
    for (const auto &[x, y] : tree.occupancy().value(storageId))
        size = {std::max(size.first, x), std::max(size.second, y)};
    return size;
}

/// The address of the user's page, asked once per user; empty when the portal does not give it.
QString onlineCellarLink(RemoteData &portal)
{
    static QString login;
    static QString link;
    // An empty link does not count as an answer: the next call asks the portal again, as it does
    // after a change of login.
    if (link.isEmpty() || login != portal.user().login) {
        login = portal.user().login;
        link = portal.getLinkHome();
    }
    return link;
}

} // namespace

void CaveWidget::addStorageChild(quint64 parentId, StorageWidget *tree)
{
    ficmodif dialog(tr("Enter the name of the storage"), ficmodif::StorageName, {QString(), false});
    const QPointer alive(this);
    dialog.setSave([this, alive, parentId](const QVariantList &result) {
        // The callback captures this, which does not keep the tab alive; the QPointer turns null
        // once the tab is destroyed, and nothing is written then.
        if (!alive)
            return;
        const WaitBox wait(message, tr("Inserting data"));
        storage().insertStorageChild(parentId, result.first().toString(), chosenGrid(result));
    });
    dialog.execOver(*this);
    if (alive)
        reloadStorageTrees(tree, parentId);
}

void CaveWidget::editStorageChild(quint64 id, const QString &name, StorageWidget *tree)
{
    const QTreeWidgetItem *item = tree->storageItem(id);
    const bool isLeaf = item && item->childCount() == 0;
    // An element with children passes no grid. With a grid the dialog gets six values: name, flag,
    // current size and the smallest size that its bottles allow, say name, true, 6, 4, 3, 2.
    const GridPosition grid = isLeaf ? tree->gridSizes().value(id) : GridPosition();

    QVariantList values = {name, isLeaf};
    if (grid != GridPosition()) {
        const GridPosition minimum = occupiedGrid(*tree, id);
        values << grid.first << grid.second << minimum.first << minimum.second;
    }

    ficmodif dialog(tr("Enter the name of the storage"), ficmodif::StorageName, values);
    const QPointer alive(this);
    dialog.setSave([this, alive, id](const QVariantList &result) {
        if (!alive)
            return;
        const WaitBox wait(message, tr("Updating data"));
        updateStorageElement(id, result.first().toString());
    });
    const bool validated = dialog.execOver(*this);
    if (!alive)
        return;
    // The callback deals with the name alone. The size is handled here, and only a confirmed grid
    // that differs from the old one is written.
    if (const GridPosition newGrid = chosenGrid(dialog.result); validated && newGrid != grid) {
        const WaitBox wait(message, tr("Updating data"));
        reportFailure(storage().resizeGrid(id, grid, newGrid));
    }
    reloadStorageTrees(tree, id);
}

void CaveWidget::updateStorageElement(quint64 id, const QString &name)
{
    // The rename comes first, because followStorageNames reads the new paths back from storage().
    storage().renameStorageElement(id, name);
    followStorageNames(id, name);
}

void CaveWidget::followStorageNames(quint64 renamedId, const QString &name)
{
    // The path of a bottle holds the names of every ancestor of its element, so a rename reaches deeper elements too.
    const QHash<quint64, QString> paths = storage().paths(caveId);
    // Maps each changed path to its new one, so that the filter bar can rename its own entries.
    // Bottles of the same element share a path and add the same pair.
    QHash<QString, QString> renamedPaths;
    for (Bottle *bottle : cave().bottles()) {
        if (bottle->getStorageId() == renamedId)
            bottle->setStorageDescription(name);
        const QString path = paths.value(bottle->getStorageId());
        if (const QString old = bottle->getStorageFullDescription(); old != path) {
            renamedPaths.insert(old, path);
            bottle->setStorageFullDescription(path);
        }
    }
    if (ui->filterBar->renameStoragePaths(cave(), renamedPaths))
        applyFiltersQuiet();
}

void CaveWidget::delStorageChild(quint64 id, StorageWidget *tree)
{
    ficmodif dialog(tr("Delete the storage element?"), ficmodif::Delete, {});
    if (dialog.execOver(*this)) {
        deleteStorageElement(id);
        reloadStorageTrees(tree, 0);
    }
}

void CaveWidget::deleteStorageElement(quint64 id)
{
    const WaitBox wait(message, tr("Deleting..."));
    if (!Application::instance()->remoteData()->isAlive()) {
        closeMessage();
        QMessageBox::warning(window(), tr("Server disconnected"),
                             tr("You can not remove storage element when you are not connected to the server"));
        return;
    }
    if (reportFailure(storage().deleteStorageElement(id)))
        return;

    // With the selection already empty, the filters find nothing to drop and do not refill the
    // sheet, hence the explicit call after the refresh.
    selection.clear();
    refreshBottles(true);
    fillBottleSheet(selection);
}

void CaveWidget::reloadStorageTrees(StorageWidget *tree, quint64 currentId)
{
    storageWid->load(caveId, currentId);
    // The caller's tree may be storageWid itself, which is then loaded only once.
    if (tree != storageWid)
        tree->load(caveId, currentId);
}

// The cellar as a whole

void CaveWidget::pb_renamecave_slot()
{
    ficmodif dialog(tr("Enter the name of the cellar"), ficmodif::NomCave, {cave().name()});
    const QPointer alive(this);
    dialog.setSave([this, alive](const QVariantList &result) {
        if (!alive)
            return;
        const WaitBox wait(message, tr("Updating data"));
        storage().renameCellar(caveId, result.first().toString());
    });
    const bool renamed = dialog.execOver(*this);
    if (!alive)
        return;
    if (renamed) {
        const QString name = dialog.result.first().toString();
        cave().setName(name);
        // The cellar's name is also that of its root storage element, so the paths of the bottles
        // change with it.
        followStorageNames(storage().rootStorageId(caveId), name);
        storageWid->load(caveId, 0);
        emit refresh_caves_info();
        emit refresh_cave_name(name);
    }
    setSelection(selection);
}

void CaveWidget::pb_deletecave_slot()
{
    if (!ficmodif(tr("Delete the cellar and all his content?"), ficmodif::Delete, {}).execOver(*this))
        return;
    {
        // The wait box works on a member, so its block has to end before the signal lets the
        // receiver destroy the tab.
        const WaitBox wait(message, tr("Deletion in progress..."));
        const auto rollbackFailed = [this] { reportFailure(tr("Unable to roll back")); };
        if (const PortalFailure failure = storage().deleteCellar(caveId, rollbackFailed)) {
            qCritical("%s", qPrintable(*failure));
            reportFailure(failure);
            return;
        }
    }
    // The receiver disposes of this tab.
    emit caveDeleted(caveId);
}

void CaveWidget::pb_onlinecellar_slot()
{
    RemoteData &portal = *Application::instance()->remoteData();
    const QPointer<CaveWidget> alive = this;
    const QUrl link(onlineCellarLink(portal));
    if (link.isValid())
        QDesktopServices::openUrl(link);
    else if (alive)
        showMessage(QPixmap(":/img/i.png"), literalRichText(portal.errorMessage()), linkFailureMs);
}

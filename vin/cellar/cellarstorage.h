#pragma once

#include "portaldeletion.h"

#include <QHash>
#include <QSqlDatabase>

#include <functional>

/// A cell of a storage grid, or the size of a grid: row, then column, both from 1.
using GridPosition = QPair<int, int>;

/// A storage element, with what it holds.
struct StorageElement
{
    quint64 id = 0;
    quint64 parentId = 0;
    QString name;
    int presentBottles = 0;
    GridPosition gridSize;

    bool hasGrid() const { return gridSize.first != 0 && gridSize.second != 0; }
};

/// Reads and changes the storage elements of the cellars and their grids of cells. Every change is all or nothing.
/// Throws SqlException.
class CellarStorage
{
public:
    /// The cell of each bottle, by element.
    using Occupancy = QHash<quint64, QHash<quint64, GridPosition>>;

    explicit CellarStorage(const QSqlDatabase &database) : m_database(database) {}

    /// The elements of all the cellars that no cellarman keeps, in ascending order of id.
    QList<StorageElement> ownElements() const;
    Occupancy occupancy() const;
    /// For each element of a cellar, the names from the root down to it.
    QHash<quint64, QString> paths(quint64 caveId) const;

    /// 0 when there is none.
    quint64 rootStorageId(quint64 caveId) const;
    quint64 cellarOfStorage(quint64 storageId) const;
    bool isBottleInCellar(quint64 bottleId, quint64 caveId) const;
    /// Neither a cellar's root nor the parent of other elements.
    bool isDeletable(quint64 storageId) const;

    quint64 insertStorageChild(quint64 parentId, const QString &name, GridPosition gridSize = {});
    void renameStorageElement(quint64 storageId, const QString &name);
    /// The cellar's root storage element takes the name too.
    void renameCellar(quint64 caveId, const QString &name);
    void setCaseBottle(quint64 bottleId, quint64 storageId, GridPosition cell);
    /// Adds and removes cells; the bottles of removed cells stay in the element.
    [[nodiscard]] PortalFailure resizeGrid(quint64 storageId, GridPosition oldSize, GridPosition newSize);
    /// Moves its bottles to the cellar's root first. Throws GenericException unless it is deletable.
    [[nodiscard]] PortalFailure deleteStorageElement(quint64 storageId);
    /// Deletes a cellar with all that it holds. On a database failure it rolls back, calls rollbackFailed when even
    /// that fails, and throws SqlException on.
    [[nodiscard]] PortalFailure deleteCellar(quint64 caveId, const std::function<void()> &rollbackFailed = {});

private:
    void insertStorageCells(quint64 storageId, GridPosition oldSize, GridPosition newSize);
    PortalFailure deleteEverywhere(const QString &table, quint64 id, const std::function<void()> &deleteLocally,
                                   const std::function<void()> &rollbackFailed = {});

    QSqlDatabase m_database;
};

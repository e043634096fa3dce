/*
 * Runs the SQL behind the tree of storage elements, their grids of cells and the bottles placed in
 * them. Reads query the database directly, while writes go through LocalData. Deletions may
 * concern the portal too: local rows go first, the portal is asked next, and the commit comes
 * last, only if the portal reports no failure. An id of 0 stands for no record.
 */
#include "cellarstorage.h"

#include "checkedsql.h"
#include "exceptions.h"
#include "localdata.h"

#include <QDateTime>

namespace {
constexpr int plainStorageType = 1;
}

QList<StorageElement> CellarStorage::ownElements() const
{
    // The size of a grid is derived from its highest cell coordinates: cells up to row 3 and
    // column 4 give {3, 4}. The outer join keeps elements without cells, whose null maxima read as
    // 0 and make hasGrid false. Only bottles without an exit date are counted.
    QSqlQuery query =
        runSql(m_database, "SELECT ElementDeRangement_id, ElementDeRangement_ref, ElementDeRangement_desc, "
                           "(SELECT COUNT(*) FROM Bouteille b WHERE Bouteille_dSortie IS NULL "
                           "AND b.ElementDeRangement_id = e.ElementDeRangement_id), gridRows, gridColumns "
                           "FROM ElementDeRangement e JOIN Cave USING (Cave_id) "
                           "LEFT JOIN (SELECT ElementDeRangement_id, MAX(ElementCase_x) AS gridRows, "
                           "MAX(ElementCase_y) AS gridColumns FROM ElementCase GROUP BY ElementDeRangement_id) "
                           "USING (ElementDeRangement_id) WHERE Caviste_id IS NULL ORDER BY ElementDeRangement_id");
    QList<StorageElement> elements;
    while (query.next()) {
        elements.append({.id = query.value(0).toULongLong(),
                         .parentId = query.value(1).toULongLong(),
                         .name = query.value(2).toString(),
                         .presentBottles = query.value(3).toInt(),
                         .gridSize = {query.value(4).toInt(), query.value(5).toInt()}});
    }
    return elements;
}

// An element whose cells are all empty has no entry.
CellarStorage::Occupancy CellarStorage::occupancy() const
{
    QSqlQuery query(m_database);
    query.exec("SELECT ElementDeRangement_id, Bouteille_id, ElementCase_x, ElementCase_y FROM ElementCase "
               "WHERE Bouteille_id IS NOT NULL");
    Occupancy cells;
    while (query.next()) {
        cells[query.value(0).toULongLong()].insert(query.value(1).toULongLong(),
                                                   {query.value(2).toInt(), query.value(3).toInt()});
    }
    return cells;
}

// Reads the elements once, then climbs from each one to its root in memory. With 5 under 3 under
// 1, prepending puts the name of 1 first and that of 5 last.
QHash<quint64, QString> CellarStorage::paths(quint64 caveId) const
{
    QSqlQuery query = runSql(m_database,
                             "SELECT ElementDeRangement_id, ElementDeRangement_ref, ElementDeRangement_desc "
                             "FROM ElementDeRangement WHERE Cave_id = ?",
                             {caveId});
    QHash<quint64, QString> names;
    QHash<quint64, quint64> parents;
    while (query.next()) {
        parents.insert(query.value(0).toULongLong(), query.value(1).toULongLong());
        names.insert(query.value(0).toULongLong(), query.value(2).toString());
    }

    QHash<quint64, QString> paths;
    for (const quint64 element : names.keys()) {
        QStringList path;
        QSet<quint64> visited;
        // A root's null reference was read as 0, which ends the climb. The visited set ends it too
        // if references form a loop, such as 3 under 5 under 3.
        for (quint64 id = element; id != 0 && !visited.contains(id); id = parents.value(id)) {
            visited.insert(id);
            path.prepend(names.value(id));
        }
        paths.insert(element, path.join(" -> "));
    }
    return paths;
}

// The lowest id wins if several elements have no parent. MIN over no rows is null, which reads as
// 0.
quint64 CellarStorage::rootStorageId(quint64 caveId) const
{
    const QString statement = "SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement "
                              "WHERE ElementDeRangement_ref IS NULL AND Cave_id = ?";
    return sqlValue(m_database, statement, {caveId}).toULongLong();
}

quint64 CellarStorage::cellarOfStorage(quint64 storageId) const
{
    const QString statement = "SELECT Cave_id FROM ElementDeRangement WHERE ElementDeRangement_id = ?";
    return sqlValue(m_database, statement, {storageId}).toULongLong();
}

bool CellarStorage::isBottleInCellar(quint64 bottleId, quint64 caveId) const
{
    const QString statement = "SELECT 1 FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                              "WHERE Bouteille_id = ? AND Cave_id = ?";
    return sqlValue(m_database, statement, {bottleId, caveId}).toBool();
}

// A root is excluded whether its reference is 0 or null, since a comparison with null is never
// true in SQL.
bool CellarStorage::isDeletable(quint64 storageId) const
{
    const QString statement = "SELECT 1 FROM ElementDeRangement WHERE ElementDeRangement_id = ? "
                              "AND ElementDeRangement_ref != 0 "
                              "AND NOT EXISTS (SELECT 1 FROM ElementDeRangement WHERE ElementDeRangement_ref = ?)";
    return sqlValue(m_database, statement, {storageId, storageId}).toBool();
}

quint64 CellarStorage::insertStorageChild(quint64 parentId, const QString &name, GridPosition gridSize)
{
    const quint64 caveId = cellarOfStorage(parentId);
    if (caveId == 0)
        throw GenericException(__FILE__, __LINE__, "Record not found");

    // Keeps the element and its cells together, so a failure partway through the grid does not
    // leave an element with only some of its cells.
    SqlTransaction transaction(m_database);
    const quint64 id = LocalData(m_database)
                           .insertElementDeRangement({{"ElementDeRangement_desc", name},
                                                      {"ElementDeRangement_ref", parentId},
                                                      {"TypeRangement_id", plainStorageType},
                                                      {"Cave_id", caveId}});
    insertStorageCells(id, {}, gridSize);
    transaction.commit();
    return id;
}

void CellarStorage::renameStorageElement(quint64 storageId, const QString &name)
{
    LocalData(m_database).updateElementDeRangement(storageId, {{"ElementDeRangement_desc", name}});
}

void CellarStorage::renameCellar(quint64 caveId, const QString &name)
{
    SqlTransaction transaction(m_database);
    LocalData(m_database).updateCave(caveId, {{"Cave_name", name}});
    transaction.commit();
}

// Inserts the cells that the new grid has and the old one lacks, and removes none. From 2 by 3 to
// 3 by 2 it adds (3, 1) and (3, 2). An old size of 0 by 0 makes every cell new. Callers hold the
// transaction.
void CellarStorage::insertStorageCells(quint64 storageId, GridPosition oldSize, GridPosition newSize)
{
    LocalData data(m_database);
    for (int x = 1; x <= newSize.first; ++x) {
        for (int y = 1; y <= newSize.second; ++y) {
            if (x > oldSize.first || y > oldSize.second)
                data.insertElementCase(
                    {{"ElementDeRangement_id", storageId}, {"ElementCase_x", x}, {"ElementCase_y", y}});
        }
    }
}

void CellarStorage::setCaseBottle(quint64 bottleId, quint64 storageId, GridPosition cell)
{
    const QVariant cellId = sqlValue(m_database,
                                     "SELECT ElementCase_id FROM ElementCase "
                                     "WHERE ElementDeRangement_id = ? AND ElementCase_x = ? AND ElementCase_y = ?",
                                     {storageId, cell.first, cell.second});
    // A position without a cell is ignored; no cell is created for it.
    if (cellId.isValid())
        LocalData(m_database).updateRecord("ElementCase", cellId.toULongLong(), {{"Bouteille_id", bottleId}});
}

// One call can shrink one dimension and grow the other: from 2 by 3 to 3 by 2, cells (1, 3) and
// (2, 3) go before row 3 is added.
PortalFailure CellarStorage::resizeGrid(quint64 storageId, GridPosition oldSize, GridPosition newSize)
{
    QList<quint64> outside;
    QList<quint64> knownToPortal;
    QSqlQuery cells = runSql(m_database,
                             "SELECT ElementCase_id, syncState FROM ElementCase "
                             "WHERE ElementDeRangement_id = ? AND (ElementCase_x > ? OR ElementCase_y > ?)",
                             {storageId, newSize.first, newSize.second});
    while (cells.next()) {
        outside.append(cells.value(0).toULongLong());
        // The state is noted now because the row is gone by the time the portal is asked. A cell
        // still in state Created is left out of that request.
        if (cells.value(1).toInt() != SyncState::Created)
            knownToPortal.append(outside.last());
    }

    SqlTransaction transaction(m_database);
    for (const quint64 cellId : outside)
        LocalData(m_database).deleteElementCase(cellId);
    insertStorageCells(storageId, oldSize, newSize);
    PortalFailure failure = deleteOnPortal("ElementCase", knownToPortal);
    if (!failure)
        transaction.commit();
    return failure;
}

PortalFailure CellarStorage::deleteStorageElement(quint64 storageId)
{
    // The root takes over the element's bottles, so without one the deletion is refused. An
    // unknown id is refused as well.
    const quint64 root = rootStorageId(cellarOfStorage(storageId));
    if (root == 0 || !isDeletable(storageId))
        throw GenericException(__FILE__, __LINE__, "This storage element can not be deleted");
    return deleteEverywhere("ElementDeRangement", storageId,
                            [&] { LocalData(m_database).replaceStorage(storageId, root); });
}

PortalFailure CellarStorage::deleteCellar(quint64 caveId, const std::function<void()> &rollbackFailed)
{
    return deleteEverywhere(
        "Cave", caveId, [&] { LocalData(m_database).deleteCave(caveId); }, rollbackFailed);
}

PortalFailure CellarStorage::deleteEverywhere(const QString &table, quint64 id,
                                              const std::function<void()> &deleteLocally,
                                              const std::function<void()> &rollbackFailed)
{
    SqlTransaction transaction(m_database);
    try {
        // Read before deleteLocally, which removes the record that holds the state.
        const bool knownToPortal = LocalData(m_database).recordSyncState(table, id) != SyncState::Created;
        deleteLocally();
        // A record still in state Created needs no request and counts as a success. For others, a
        // local error is thrown before the portal has deleted anything.
        PortalFailure failure = knownToPortal ? deleteOnPortal(table, {id}) : std::nullopt;
        if (!failure)
            transaction.commit();
        return failure;
    } catch (SqlException &exception) {
        // Rolled back explicitly because the result decides whether rollbackFailed is called; that
        // callback may be empty.
        if (!transaction.rollback() && rollbackFailed)
            rollbackFailed();
        forwardException(__FILE__, __LINE__, exception);
    }
}

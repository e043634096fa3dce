#include "syncids.h"

#include "checkedsql.h"
#include "syncchanges.h"
#include "syncstate.h"

namespace {

quint64 highestUsedId(const QSqlDatabase &database, const SyncTable &table)
{
    return sqlValue(database, "SELECT seq FROM sqlite_sequence WHERE name = ?", {table.name}).toULongLong();
}

// SQLite counts the ids that are inserted, but not those that an UPDATE writes.
void reserveIdsUpTo(const QSqlDatabase &database, const SyncTable &table, quint64 id)
{
    if (id <= highestUsedId(database, table))
        return;
    runSql(database, "DELETE FROM sqlite_sequence WHERE name = ?", {table.name});
    runSql(database, "INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table.name, id});
}

/// Adds the moves that clear the wanted ids of the unsent rows that are not moving already.
void addEvictions(const QSqlDatabase &database, const SyncTable &table, const QSet<quint64> &wanted, IdMap &moves)
{
    QList<quint64> unsent;
    QSqlQuery rows = runSql(database, QString("SELECT %1_id FROM `%1` WHERE syncState = ? ORDER BY 1").arg(table.name),
                            {SyncState::Created});
    while (rows.next()) {
        if (const quint64 id = rows.value(0).toULongLong(); !moves.contains(id))
            unsent << id;
    }
    if (std::ranges::none_of(unsent, [&](quint64 id) { return wanted.contains(id); }))
        return;

    // All of them move, which keeps their order, and beyond the ids that the portal will give them next.
    quint64 next = std::max(highestUsedId(database, table), *std::ranges::max_element(wanted) + unsent.size());
    for (const quint64 id : std::as_const(unsent))
        moves[id] = ++next;
}

IdMap applyMoves(const QSqlDatabase &database, const SyncTable &table, IdMap moves)
{
    moves.removeIf([](IdMap::iterator move) { return move.key() == move.value(); });
    if (moves.isEmpty())
        return moves;

    runSql(database, "CREATE TEMP TABLE Move (oldId INTEGER PRIMARY KEY, newId INTEGER)");
    QSqlQuery insert = prepareSql(database, "INSERT INTO Move VALUES (?, ?)");
    for (const auto [oldId, newId] : moves.asKeyValueRange())
        execSql(insert, {oldId, newId});

    const QString follow = "UPDATE `%1` SET %2 = %3(SELECT newId FROM Move WHERE oldId = %2)"
                           " WHERE %2 IN (SELECT oldId FROM Move)";
    // By way of the negative ids when a row's new id is another one's old id. Moving a row costs, so only then.
    const bool overlaps =
        sqlValue(database,
                 QString("SELECT EXISTS (SELECT 1 FROM `%1` WHERE %1_id IN (SELECT newId FROM Move))").arg(table.name))
            .toBool();
    runSql(database, follow.arg(table.name, table.idColumn(), overlaps ? "-" : ""));
    if (overlaps)
        runSql(database, QString("UPDATE `%1` SET %1_id = -%1_id WHERE %1_id < 0").arg(table.name));
    for (const auto &[child, column] : referencesTo(table))
        runSql(database, follow.arg(child, column, ""));
    SyncChanges::followMoves(database, table);

    reserveIdsUpTo(database, table, *std::ranges::max_element(std::as_const(moves)));
    runSql(database, "DROP TABLE Move");
    return moves;
}

bool isSynchronisedTable(const QString &name)
{
    return std::ranges::any_of(syncTables(), [&name](const SyncTable &table) { return table.name == name; });
}

/// Merges a row into another one of the same thing: what the user changed on it goes onto that one, and so do the rows
/// that refer to it; then it goes. The other one goes up with those changes as its own.
void mergeInto(const QSqlDatabase &database, const SyncTable &table, quint64 from, quint64 into)
{
    const QString isFrom = QString("own.%1 = %2").arg(table.idColumn()).arg(from);
    const QString isInto = QString("own.%1 = %2").arg(table.idColumn()).arg(into);
    const QStringList changed = SyncChanges::recorded(database, table, isFrom).value(from);
    if (!changed.isEmpty()) {
        SyncChanges::markChanged(database, table, changed, isInto);
        runSql(database,
               QString("UPDATE `%1` SET (%2) = (SELECT %2 FROM `%1` WHERE %1_id = ?) WHERE %1_id = ?")
                   .arg(table.name, changed.join(", ")),
               {from, into});
    }
    for (const auto &[child, column] : referencesTo(table)) {
        if (isSynchronisedTable(child))
            SyncChanges::markChanged(database, syncTable(child), {column},
                                     QString("own.%1 = %2").arg(column).arg(from));
        runSql(database, QString("UPDATE `%1` SET %2 = ? WHERE %2 = ?").arg(child, column), {into, from});
    }
    SyncChanges::forgetRows(database, table, isFrom);
    runSql(database, QString("DELETE FROM `%1` WHERE %1_id = ?").arg(table.name), {from});
}

/// Takes out of the moves those whose new id is held by a row that the portal has, and merges them into that row.
IdMap mergeIntoHeldRows(const QSqlDatabase &database, const SyncTable &table, IdMap &newIds)
{
    IdMap merged;
    QSqlQuery held =
        runSql(database,
               QString("SELECT %1_id FROM `%1` WHERE %1_id IN (%2) AND %1_id NOT IN (%3) AND syncState <> ?")
                   .arg(table.name, sqlIdList(newIds.values()), sqlIdList(newIds.keys())),
               {SyncState::Created});
    QSet<quint64> heldIds;
    while (held.next())
        heldIds << held.value(0).toULongLong();
    for (auto move = newIds.begin(); move != newIds.end();) {
        if (heldIds.contains(move.value()) && move.key() != move.value()) {
            mergeInto(database, table, move.key(), move.value());
            merged.insert(move.key(), move.value());
            move = newIds.erase(move);
        } else {
            ++move;
        }
    }
    return merged;
}

} // namespace

IdMap renumberIds(const QSqlDatabase &database, const SyncTable &table, IdMap newIds)
{
    // The portal gives a row the id of one that the device holds when both are copies of one thing.
    const IdMap merged = mergeIntoHeldRows(database, table, newIds);
    addEvictions(database, table, QSet<quint64>(newIds.cbegin(), newIds.cend()), newIds);
    IdMap moves = applyMoves(database, table, std::move(newIds));
    moves.insert(merged);
    return moves;
}

void vacateIds(const QSqlDatabase &database, const SyncTable &table, const QSet<quint64> &portalIds)
{
    IdMap moves;
    addEvictions(database, table, portalIds, moves);
    applyMoves(database, table, std::move(moves));
}

void reserveReferencedIds(const QSqlDatabase &database)
{
    for (const SyncTable &table : syncTables()) {
        for (const auto &[child, column] : referencesTo(table)) {
            const QString highest = QString("SELECT MAX(%2) FROM `%1`").arg(child, column);
            reserveIdsUpTo(database, table, sqlValue(database, highest).toULongLong());
        }
    }
}

#pragma once

#include "synctables.h"

#include <QSqlDatabase>

// A row that was never sent has an id of the device's choosing, which the portal may give to any other row.
// These functions keep the two apart. Call them inside a transaction.

/// New ids by old id.
using IdMap = QHash<quint64, quint64>;

/// Gives rows their portal ids and makes the references follow. Unsent rows that hold one of those ids move away.
/// Returns every move, those of the unsent rows included.
IdMap renumberIds(const QSqlDatabase &database, const SyncTable &table, IdMap newIds);

/// Moves the unsent rows away if one of them holds one of these portal ids.
void vacateIds(const QSqlDatabase &database, const SyncTable &table, const QSet<quint64> &portalIds);

/// Keeps new rows from taking an id that something refers to, as an order line does to a deleted bottle.
void reserveReferencedIds(const QSqlDatabase &database);

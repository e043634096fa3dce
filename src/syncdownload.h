#pragma once

#include "synctables.h"

#include <QSqlDatabase>

/// Stores rows that came from the portal, in one transaction, without touching an unsent change.
/// Returns how many rows were added or changed.
int storeDownloadedRows(const QSqlDatabase &database, const SyncTable &table, const RemoteData::Rows &rows);

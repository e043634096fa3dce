#pragma once

#include "synctables.h"

#include <QSqlDatabase>

/// Stores rows that came from the portal, in one transaction. A row with changes to send keeps the columns that the
/// user changed, and takes the portal's values for the others; one whose changed columns are not known is left as it
/// is. Returns how many rows were added or changed.
int storeDownloadedRows(const QSqlDatabase &database, const SyncTable &table, const RemoteData::Rows &rows);

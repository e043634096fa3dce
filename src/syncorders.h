#pragma once

#include <QHash>
#include <QSqlDatabase>

/// What the cellarman's progress, once downloaded, changes in the user's own rows.
namespace SyncOrders {

/// The cellarman's progress on each line of a withdrawal, by line id, as the device has it.
using Progress = QHash<quint64, QVariant>;
Progress withdrawalProgress(const QSqlDatabase &database);

/// A withdrawal line that the cellarman cancelled before the user answered leaves its bottle with him: the exit date
/// that the order wrote is cleared, and set again, to the time of his change, when he takes the line up again. Either
/// way the bottle goes up at the next synchronisation. `before` is the progress before the download; a line that it
/// lacks is new to the device, and its bottle is cleared only when the line was cancelled after the bottle last
/// changed, lest one drunk since come back. Returns the number of bottles changed.
int settleWithdrawnBottles(const QSqlDatabase &database, const Progress &before);

} // namespace SyncOrders

#pragma once

#include <QSet>
#include <QSqlDatabase>

/// What the cellarman's progress on a withdrawal means for the user's bottle, once both are on the device.
namespace SyncOrders {

/// The column that settling writes, and sends.
inline constexpr char settledColumn[] = "Bouteille_dSortie";

/// Whether a bottle's exit date is the one that its order wrote: the order's creation, which is kept in UTC, in the
/// local time of the device that wrote it, whatever its zone (whole quarters of an hour, from 12 hours behind UTC to
/// 14 ahead), or a second or two later on a slow device. A date that the user chose on drinking it is none of these,
/// but by a chance of about one in three hundred, and only on the day of the order.
bool isExitOfOrder(const QString &exit, const QString &creation);

/// Brings each withdrawn bottle in line with the last withdrawal line that names it, from what both rows hold now, so
/// that every device reaches the same answer whatever it saw before and in whichever download it learnt it. A line
/// that the cellarman cancelled leaves the bottle with him: the exit date that the order wrote is cleared. A line that
/// he took up again takes the bottle out again, at the order's creation. A bottle that left otherwise, drunk after
/// its return for instance, keeps its own exit date whatever the cellarman does with the line.
///
/// A bottle whose exit date the user changed on this device since it was last synchronised keeps it: that change goes
/// up as it is. A bottle with other changes to send is settled too, and its exit date goes with them. The others are
/// changed without being marked for sending. The returned ids are to be sent at once, their exit date only, so that
/// every device sees the same soon. Should that fail, their stamps still say that they are behind their lines and they
/// are returned again next time, once whatever another device did to them meanwhile has come down. The rows are read
/// and written in one transaction, and an exit date that changed meanwhile is left alone.
QSet<quint64> settleWithdrawnBottles(const QSqlDatabase &database);

} // namespace SyncOrders

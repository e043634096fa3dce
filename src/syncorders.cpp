#include "syncorders.h"

#include "checkedsql.h"
#include "flux.h"
#include "syncstate.h"

namespace SyncOrders {
namespace {

constexpr int withdrawal = 2;
constexpr int cancelled = 4;

/// The unanswered withdrawal lines whose bottle has no unsent change, with what settling them needs.
QSqlQuery unansweredLines(const QSqlDatabase &database)
{
    return runSql(database,
                  "SELECT line.BouteilleTransaction_id, line.BouteilleTransaction_destStatus, b.Bouteille_id,"
                  " b.Bouteille_dSortie IS NULL, line.BouteilleTransaction_ddm > b.Bouteille_ddm,"
                  " line.BouteilleTransaction_ddm"
                  " FROM BouteilleTransaction AS line JOIN `Transaction` AS o USING (Transaction_id)"
                  " JOIN Bouteille AS b ON b.Bouteille_id = line.Bouteille_id"
                  " WHERE o.Transaction_type = ? AND line.BouteilleTransaction_sourceStatus IS NULL"
                  " AND b.syncState = ?",
                  {withdrawal, SyncState::Synchronised});
}

} // namespace

Progress withdrawalProgress(const QSqlDatabase &database)
{
    Progress progress;
    QSqlQuery lines = runSql(database,
                             "SELECT BouteilleTransaction_id, BouteilleTransaction_destStatus FROM BouteilleTransaction"
                             " JOIN `Transaction` USING (Transaction_id) WHERE Transaction_type = ?",
                             {withdrawal});
    while (lines.next())
        progress.insert(lines.value(0).toULongLong(), lines.value(1));
    return progress;
}

int settleWithdrawnBottles(const QSqlDatabase &database, const Progress &before)
{
    // The bottle and its exit date: when the cellarman took the line up again, the same on every device.
    QList<QPair<quint64, QVariant>> changes;
    for (QSqlQuery lines = unansweredLines(database); lines.next();) {
        const auto known = before.constFind(lines.value(0).toULongLong());
        const bool wasCancelled = known != before.cend() && known->toInt() == cancelled;
        const bool isCancelled = lines.value(1).toInt() == cancelled;
        const bool present = lines.value(3).toBool();
        if (isCancelled && !wasCancelled && !present && (known != before.cend() || lines.value(4).toBool()))
            changes.append({lines.value(2).toULongLong(), QVariant()});
        else if (wasCancelled && !isCancelled && !lines.value(1).isNull() && present)
            changes.append({lines.value(2).toULongLong(), lines.value(5)});
    }
    if (changes.isEmpty())
        return 0;

    SqlTransaction transaction(database);
    QSqlQuery change = prepareSql(database, QString("UPDATE Bouteille SET Bouteille_dSortie = ?, Bouteille_ddm = ?, %1 "
                                                    "WHERE Bouteille_id = ?")
                                                .arg(SyncState::markChanged));
    const QString now = Flux::formatDateTime(QDateTime::currentDateTime());
    for (const auto &[bottle, exit] : std::as_const(changes))
        execSql(change, {exit, now, bottle});
    transaction.commit();
    return int(changes.size());
}

} // namespace SyncOrders

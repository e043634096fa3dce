#include "syncorders.h"

#include "checkedsql.h"
#include "orderlines.h"
#include "syncstate.h"

namespace SyncOrders {
namespace {

constexpr qint64 quarterOfAnHour = 15 * 60;
constexpr qint64 hour = 60 * 60;
/// The two clock readings of an order's writing may fall in two seconds, or more on a slow device.
constexpr qint64 slowestWriting = 2;

/// Each withdrawn bottle with the last withdrawal line that names it, lines of later orders having higher ids.
QSqlQuery withdrawnBottles(const QSqlDatabase &database)
{
    return runSql(
        database,
        QString("WITH line AS ("
                "  SELECT Bouteille_id, BouteilleTransaction_ddm AS stamp, syncState AS lineState,"
                "   %1 AS kept, BouteilleTransaction_destStatus BETWEEN 1 AND 3 AS going, Transaction_id,"
                "   ROW_NUMBER() OVER (PARTITION BY Bouteille_id ORDER BY BouteilleTransaction_id DESC) AS rank"
                "  FROM BouteilleTransaction WHERE Transaction_id IN"
                "   (SELECT Transaction_id FROM `Transaction` WHERE Transaction_type = ?))"
                " SELECT b.Bouteille_id, b.Bouteille_dSortie, o.Transaction_dCreate, line.kept, b.syncState,"
                "  line.lineState = ? AND b.syncState = ? AND b.Bouteille_ddm < line.stamp"
                " FROM line JOIN Bouteille AS b USING (Bouteille_id)"
                " JOIN `Transaction` AS o USING (Transaction_id)"
                " WHERE line.rank = 1 AND (line.kept OR line.going)")
            .arg(OrderLines::kept),
        {OrderLines::withdrawal, SyncState::Synchronised, SyncState::Synchronised});
}

} // namespace

bool isExitOfOrder(const QString &exit, const QString &creation)
{
    // Read as they are written, with no zone: only the difference counts.
    const auto read = [](QString text) {
        const QDateTime moment = QDateTime::fromString(text.replace('T', ' ').left(19), "yyyy-MM-dd hh:mm:ss");
        return QDateTime(moment.date(), moment.time(), Qt::UTC);
    };
    const QDateTime written = read(exit);
    const QDateTime created = read(creation);
    if (!written.isValid() || !created.isValid())
        return false;
    const qint64 seconds = created.secsTo(written);
    const qint64 late = ((seconds % quarterOfAnHour) + quarterOfAnHour) % quarterOfAnHour;
    return seconds >= -12 * hour && seconds <= 14 * hour + slowestWriting && late <= slowestWriting;
}

QSet<quint64> settleWithdrawnBottles(const QSqlDatabase &database)
{
    QSet<quint64> toSend;
    QList<QPair<quint64, QVariant>> exits;
    QSet<quint64> changedUnsent;
    for (QSqlQuery rows = withdrawnBottles(database); rows.next();) {
        const quint64 bottle = rows.value(0).toULongLong();
        const QVariant exit = rows.value(1);
        const QString creation = rows.value(2).toString();
        const bool kept = rows.value(3).toBool();
        const bool synchronised = rows.value(4).toInt() == SyncState::Synchronised;
        // Sent already, unless its stamp is still behind the line's.
        const bool behind = rows.value(5).toBool();

        QVariant settled = exit;
        if (kept && !exit.isNull() && isExitOfOrder(exit.toString(), creation))
            settled = QVariant();
        else if (!kept && exit.isNull())
            settled = creation;
        const bool settling = settled.isNull() != exit.isNull();
        if (settling)
            exits.append({bottle, settled});
        if (synchronised && (settling || (behind && (kept ? exit.isNull() : exit.toString() == creation))))
            toSend << bottle;
    }
    if (exits.isEmpty())
        return toSend;

    SqlTransaction transaction(database);
    QSqlQuery change = prepareSql(database, "UPDATE Bouteille SET Bouteille_dSortie = ? WHERE Bouteille_id = ?");
    for (const auto &[bottle, exit] : std::as_const(exits))
        execSql(change, {exit, bottle});
    transaction.commit();
    return toSend;
}

} // namespace SyncOrders

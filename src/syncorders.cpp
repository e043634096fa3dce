#include "syncorders.h"

#include "checkedsql.h"
#include "orderlines.h"
#include "syncchanges.h"
#include "syncstate.h"

#include <QSqlRecord>

namespace SyncOrders {
namespace {

constexpr qint64 quarterOfAnHour = 15 * 60;
constexpr qint64 hour = 60 * 60;
/// The two clock readings of an order's writing may fall in two seconds, or more on a slow device.
constexpr qint64 slowestWriting = 2;

/// Each withdrawn bottle with the withdrawal line that decides where it is: the last one that takes it out, else the
/// last one, lines of later orders having higher ids. Two devices unaware of each other may have put one bottle in two
/// withdrawals; once it left by one of them, the other one's cancellation brings nothing back.
QSqlQuery withdrawnBottles(const QSqlDatabase &database)
{
    const QString going = QString("BouteilleTransaction_destStatus BETWEEN %1 AND %2")
                              .arg(OrderLines::toProcess)
                              .arg(OrderLines::processed);
    return runSql(database,
                  QString("WITH line AS ("
                          "  SELECT Bouteille_id, BouteilleTransaction_ddm AS stamp, syncState AS lineState,"
                          "   %1 AS kept, %3 AS going, Transaction_id,"
                          "   ROW_NUMBER() OVER (PARTITION BY Bouteille_id"
                          "    ORDER BY IFNULL(%3, 0) DESC, BouteilleTransaction_id DESC) AS rank"
                          "  FROM BouteilleTransaction WHERE Transaction_id IN"
                          "   (SELECT Transaction_id FROM `Transaction` WHERE Transaction_type = ?))"
                          " SELECT b.Bouteille_id, b.Bouteille_dSortie, o.Transaction_dCreate, line.kept, b.syncState,"
                          "  line.lineState = ? AND b.syncState = ? AND b.Bouteille_ddm < line.stamp,"
                          "  EXISTS (SELECT 1 FROM SyncChange WHERE SyncChange_table = 'Bouteille'"
                          "   AND SyncChange_row = b.Bouteille_id AND SyncChange_column = '%2'),"
                          "  EXISTS (SELECT 1 FROM SyncChange WHERE SyncChange_table = 'Bouteille'"
                          "   AND SyncChange_row = b.Bouteille_id)"
                          " FROM line JOIN Bouteille AS b USING (Bouteille_id)"
                          " JOIN `Transaction` AS o USING (Transaction_id)"
                          " WHERE line.rank = 1 AND (line.kept OR line.going)")
                      .arg(OrderLines::kept, settledColumn, going),
                  {OrderLines::withdrawal, SyncState::Synchronised, SyncState::Synchronised});
}

/// The order's creation, kept in UTC, as the local time in which the device writes every exit date.
QString localTimeOf(const QString &creation)
{
    const QDateTime utc = QDateTime::fromString(QString(creation).replace('T', ' ').left(19), "yyyy-MM-dd hh:mm:ss");
    if (!utc.isValid())
        return creation;
    return QDateTime(utc.date(), utc.time(), Qt::UTC).toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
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
    const SyncTable &bottles = syncTable("Bouteille");
    QSet<quint64> toSend;
    SqlTransaction transaction(database);
    QSqlQuery change = prepareSql(
        database, QString("UPDATE Bouteille SET %1 = ? WHERE Bouteille_id = ? AND %1 IS ?").arg(settledColumn));
    // Read whole before any is written.
    QList<QVariantList> found;
    for (QSqlQuery rows = withdrawnBottles(database); rows.next();) {
        QVariantList row;
        for (int i = 0; i < rows.record().count(); ++i)
            row << rows.value(i);
        found << row;
    }
    for (const QVariantList &row : std::as_const(found)) {
        const quint64 bottle = row[0].toULongLong();
        const QVariant exit = row[1];
        const QString creation = row[2].toString();
        const bool kept = row[3].toBool();
        const int state = row[4].toInt();
        // Sent already, unless its stamp is still behind the line's.
        const bool behind = row[5].toBool();
        const bool exitChanged = row[6].toBool();
        const bool hasChanges = row[7].toBool();
        if (exitChanged)
            continue;

        QVariant settled = exit;
        if (kept && !exit.isNull() && isExitOfOrder(exit.toString(), creation))
            settled = QVariant();
        else if (!kept && exit.isNull())
            settled = localTimeOf(creation);
        const bool settling = settled.isNull() != exit.isNull();
        if (settling) {
            execSql(change, {settled, bottle, exit});
            if (change.numRowsAffected() != 1)
                continue;
            // It goes with the other changes of its row too, should it not go at once.
            if (state == SyncState::Modified && hasChanges)
                SyncChanges::add(database, bottles, bottle, {settledColumn});
        }
        const bool ofTheOrder = kept ? exit.isNull() : isExitOfOrder(exit.toString(), creation);
        if ((state == SyncState::Synchronised && (settling || (behind && ofTheOrder)))
            || (state == SyncState::Modified && hasChanges && settling))
            toSend << bottle;
    }
    transaction.commit();
    return toSend;
}

} // namespace SyncOrders

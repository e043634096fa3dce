/*
 * Writes a new order and takes its bottles out of stock in one database transaction, and puts a
 * single bottle back. write() first drops the bottles that no longer have a row, then creates the
 * order, adds a line for each remaining bottle and marks those bottles as gone out. The set
 * queries share one helper that splits large sets into several statements.
 */
#include "orderwriter.h"

#include "checkedsql.h"
#include "exceptions.h"
#include "localdata.h"
#include "orderdatabase.h"
#include "sqlvalue.h"
#include "syncstate.h"
#include "transaction.h"

#include <QDateTime>

namespace {

// Bounds the length of each IN list: 1200 bottles are read by three statements, of 500, 500 and
// 200 ids.
constexpr int bottlesPerStatement = 500;
constexpr int tagCategoryNone = 5;

/// The ids among `bottles` whose row meets the condition, read a few hundred at a time.
QSet<quint64> bottlesWhere(const QSqlDatabase &database, const QSet<quint64> &bottles, const QString &condition)
{
    QList<quint64> ids(bottles.begin(), bottles.end());
    QSet<quint64> found;
    for (qsizetype first = 0; first < ids.size(); first += bottlesPerStatement) {
        QStringList numbers;
        for (const quint64 id : ids.mid(first, bottlesPerStatement))
            numbers << QString::number(id);
        // The condition goes into the SQL as it stands, so callers must pass fixed text or
        // numbers, not user input.
        QSqlQuery rows =
            runSql(database, QString("SELECT Bouteille_id FROM Bouteille WHERE Bouteille_id IN (%1) AND %2")
                                 .arg(numbers.join(", "), condition));
        while (rows.next())
            found.insert(rows.value(0).toULongLong());
    }
    return found;
}

} // namespace

OrderWriter::OrderWriter(Database &orders) : m_orders(orders) {}

QSet<quint64> OrderWriter::existing(const QSqlDatabase &database, const QSet<quint64> &bottles)
{
    return bottlesWhere(database, bottles, "1");
}

QSet<quint64> OrderWriter::unsent(const QSqlDatabase &database, const QSet<quint64> &bottles)
{
    // Subtracting the sent ones means that a bottle without a row counts as unsent: of {1, 2, 3},
    // with 1 sent, 2 just created and 3 deleted, {2, 3} is returned.
    const QSet<quint64> sent = bottlesWhere(database, bottles, QString("syncState <> %1").arg(int(SyncState::Created)));
    return QSet<quint64>(bottles).subtract(sent);
}

quint64 OrderWriter::write(const OrderRequest &request, const QSet<quint64> &bottles)
{
    const QSqlDatabase database = m_orders.database();
    SqlTransaction transaction(database);
    // Read inside the transaction, so that the lines and the update below work on the same set.
    // Vanished bottles are left out without an error as long as one remains.
    const QSet<quint64> present = existing(database, bottles);
    if (present.isEmpty())
        throw GenericException(__FILE__, __LINE__, "None of the bottles of the order exists any more");

    Transaction order;
    order.setCellarmanId(request.cellarmanId);
    order.setType(request.type);
    order.setComment(request.comment);
    order.setAddress(request.address);
    order.setAddress2(request.address2);
    order.setZip(request.zip);
    order.setCity(request.city);
    // The lines need the order to exist, so it is created before the first addBottle().
    if (!order.create(m_orders.transactionFactory()))
        throw GenericException(__FILE__, __LINE__, "The order could not be written");
    for (const quint64 bottle : present) {
        if (!order.addBottle(bottle))
            throw GenericException(__FILE__, __LINE__, "A line of the order could not be written");
    }
    // The order's creation, in local time: every device can tell this exit date from one that the user chose.
    LocalData(database).updateRecords(
        "Bouteille", present,
        {{"Bouteille_dSortie", order.creationDateTime()}, {"Tag_sn", QString()}, {"TagCategory_id", tagCategoryNone}});
    // Must stay last: each failure above throws before reaching it, so an order is not committed
    // with only some of its lines.
    transaction.commit();
    return order.id();
}

// Clearing the exit date puts the bottle back in stock. The tag that write() removed is not
// restored, the order's lines are untouched, and an unknown id changes nothing.
void OrderWriter::restoreBottle(const QSqlDatabase &database, quint64 bottle)
{
    runSql(database,
           QString("UPDATE Bouteille SET Bouteille_dSortie = NULL, Bouteille_ddm = ?, %1 WHERE Bouteille_id = ?")
               .arg(SyncState::markChanged),
           {currentStamp(), bottle});
}

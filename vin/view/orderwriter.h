#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

class Database;

/// What the new-order form gives for an order.
struct OrderRequest
{
    quint64 cellarmanId = 0;
    uint type = 0;
    QString comment;
    QString address;
    QString address2;
    QString zip;
    QString city;
};

/// Writes the orders that the home page has collected, and takes bottles back out of them. No window needed.
class OrderWriter
{
public:
    explicit OrderWriter(Database &orders);

    /// Writes the order, one line per bottle and each bottle's exit (it leaves the cellar and loses its tag), all in
    /// one database transaction. Bottles that no longer exist are left out. Returns the new order's id; throws, having
    /// written nothing, when any part fails or no bottle is left.
    quint64 write(const OrderRequest &request, const QSet<quint64> &bottles);

    /// The bottles that are present in the database.
    static QSet<quint64> existing(const QSqlDatabase &database, const QSet<quint64> &bottles);
    /// The bottles that the next synchronisation will renumber, or that are gone.
    static QSet<quint64> unsent(const QSqlDatabase &database, const QSet<quint64> &bottles);
    /// A bottle that leaves a written order is present again, and the portal will learn it.
    static void restoreBottle(const QSqlDatabase &database, quint64 bottle);

private:
    Database &m_orders;
};

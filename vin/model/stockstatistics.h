#pragma once

#include <QDate>
#include <QSqlDatabase>

/// The figures behind the stock graph and the origin chart, for one cellar or for all. Throws SqlException.
class StockStatistics
{
public:
    static constexpr quint64 allCellars = 0;

    /// A label and its number of bottles.
    using Count = QPair<QString, int>;

    explicit StockStatistics(const QSqlDatabase &database, quint64 caveId = allCellars)
        : m_database(database), m_caveId(caveId)
    {}

    /// The stock at the start of each of the 24 months that end with the one after today's, labelled "MM/yyyy".
    QList<Count> stockByMonth(QDate today = QDate::currentDate()) const;

    /// The user's present bottles by the second level of their origin; an origin with one level is left out.
    QList<Count> bottlesByOrigin(quint64 userId) const;

private:
    QSqlDatabase m_database;
    quint64 m_caveId;
};

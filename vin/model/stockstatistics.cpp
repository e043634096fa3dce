/*
 * Counts bottles in SQL and finishes the grouping in C++. Both statistics share one join and
 * cellar condition, whose two values have to be bound first. stockByMonth() spreads entry and exit
 * months over a scale of 24 months, while bottlesByOrigin() merges full origins by their second
 * level.
 */
#include "stockstatistics.h"

#include "checkedsql.h"

#include <algorithm>

namespace {

constexpr int monthCount = 24;

/// Takes two values: the cellar's id, and whether every cellar counts.
QString bottlesOfCellar()
{
    // A true second value lifts the restriction to one cellar.
    return " FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) JOIN Cave USING (Cave_id)"
           " WHERE (Cave_id = ? OR ?) ";
}

} // namespace

QList<StockStatistics::Count> StockStatistics::stockByMonth(QDate today) const
{
    QList<Count> stock;
    QList<int> months; // as the numbers yyyyMM
    for (int index = 0; index < monthCount; ++index) {
        // Runs from 22 months back at index 0 to next month at index 23, whose figure takes in
        // this month's arrivals.
        const QDate month = today.addMonths(index + 2 - monthCount);
        stock.emplace_back(month.toString("MM/yyyy"), 0);
        // Keeps the numbers in calendar order across years: 202312 < 202401.
        months.append(month.year() * 100 + month.month());
    }

    // A bottle that is still there leaves in a month that never comes.
    QSqlQuery query =
        runSql(m_database,
               "SELECT CAST(strftime('%Y%m', Bouteille_dEntree) AS INTEGER) AS entered,"
               " CAST(strftime('%Y%m', IFNULL(Bouteille_dSortie, '9999-12-31')) AS INTEGER) AS gone, COUNT(*)"
                   + bottlesOfCellar() + "GROUP BY entered, gone HAVING entered IS NOT NULL",
               {m_caveId, m_caveId == allCellars});
    while (query.next()) {
        const int entered = query.value(0).toInt();
        const int gone = query.value(1).toInt();
        const int count = query.value(2).toInt();
        for (int index = 0; index < monthCount; ++index) {
            // This is the stock at the start of the month: a bottle in since 202401 and out in
            // 202403 counts for 202402 and 202403 only.
            if (entered < months[index] && gone >= months[index])
                stock[index].second += count;
        }
    }
    return stock;
}

QList<StockStatistics::Count> StockStatistics::bottlesByOrigin(quint64 userId) const
{
    QSqlQuery query = runSql(m_database,
                             "SELECT Provenance_fullName, COUNT(*)" + bottlesOfCellar()
                                 + "AND Bouteille_dSortie IS NULL AND SystemUser_id = ? GROUP BY Provenance_fullName",
                             {m_caveId, m_caveId == allCellars, userId});
    QList<Count> origins;
    while (query.next()) {
        const QStringList levels = query.value(0).toString().split('>');
        // Skips an origin that is empty or has a single level.
        if (levels.size() < 2)
            continue;
        // "A > B > C" counts under "B", and trimming lets "A>B" join it.
        const QString origin = levels[1].trimmed();
        const int count = query.value(1).toInt();
        // Full names that differ only below the second level arrive as separate rows.
        const auto known = std::ranges::find(origins, origin, &Count::first);
        if (known == origins.end())
            origins.emplace_back(origin, count);
        else
            known->second += count;
    }
    return origins;
}

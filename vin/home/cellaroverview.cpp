/*
 * Reads the cellars and their bottle counts from the local database, brings the cache of cellars
 * in line with such a list, and creates new cellars. The cache is changed in place, so that a
 * cellar still listed keeps its loaded bottles. A cellar just added is only in the database: it
 * reaches the cache with the next list read and passed on.
 */
#include "cellaroverview.h"

#include "checkedsql.h"
#include "localdata.h"

#include <QDateTime>

namespace {

/// The type of the element that stands for the whole cellar.
constexpr int cellarStorageType = 1;

} // namespace

QList<CellarOverview::Cellar> CellarOverview::cellars() const
{
    QList<Cellar> cellars;
    QSqlQuery query = runSql(m_database, "SELECT Cave_id, Cave_name, Caviste_id FROM Cave ORDER BY Cave_id");
    while (query.next())
        cellars.append({query.value(0).toULongLong(), query.value(1).toString(), query.value(2).toULongLong()});

    QHash<quint64, int> present;
    // A bottle without an exit date is still present. Grouping gives no row for a cellar without
    // such bottles, and the lookup by id below then yields 0.
    QSqlQuery counts = runSql(m_database, "SELECT Cave_id, COUNT(*) FROM Bouteille"
                                          " JOIN ElementDeRangement USING (ElementDeRangement_id)"
                                          " WHERE Bouteille_dSortie IS NULL GROUP BY Cave_id");
    while (counts.next())
        present.insert(counts.value(0).toULongLong(), counts.value(1).toInt());

    const LocalData data(m_database);
    for (Cellar &cellar : cellars) {
        cellar.present = present.value(cellar.id);
        // The three other counts keep their initial 0, which saves their queries.
        if (cellar.present == 0)
            continue;
        cellar.toConsume = data.countBottlesToConsume(cellar.id);
        cellar.optimized = data.countBottlesOptimized(cellar.id);
        cellar.toKeep = data.countBottlesToKeep(cellar.id);
    }
    return cellars;
}

void CellarOverview::updateCache(QMap<quint64, Cave> &cache, const QList<Cellar> &cellars)
{
    QHash<quint64, QString> names;
    for (const Cellar &cellar : cellars)
        names.insert(cellar.id, cellar.name);

    for (auto entry = cache.begin(); entry != cache.end();) {
        if (names.contains(entry.key()))
            ++entry;
        else
            entry = cache.erase(entry);
    }
    for (const Cellar &cellar : cellars) {
        const auto entry = cache.find(cellar.id);
        if (entry == cache.end())
            cache.insert(cellar.id, Cave(cellar.name));
        else if (entry->name() != cellar.name)
            entry->setName(cellar.name);
    }
}

quint64 CellarOverview::addCellar(const QString &name, quint64 userId) const
{
    const QDateTime now = QDateTime::currentDateTime();
    // Both records are written or neither: if the second insert throws, commit() is not reached
    // and no cellar is left without its root element.
    SqlTransaction transaction(m_database);
    LocalData data(m_database);
    const quint64 id =
        data.insertRecordReturningId("Cave", {{"Cave_name", name}, {"SystemUser_id", userId}, {"Cave_ddm", now}});
    data.insertElementDeRangement({{"TypeRangement_id", cellarStorageType},
                                   {"ElementDeRangement_desc", name},
                                   {"Cave_id", id},
                                   {"ElementDeRangement_ddm", now}});
    transaction.commit();
    return id;
}

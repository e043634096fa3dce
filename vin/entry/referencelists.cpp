/*
 * Lists the records of a reference table, such as "Couleur", from the portal or from the bottles
 * stored in a database. Portal replies pass through toEntries() and database reads through
 * selectReferences(). The two deliver their columns in opposite order: the name comes first from
 * the portal, the id first from the database.
 */
#include "referencelists.h"

#include "checkedsql.h"

namespace {

// For "Couleur" and {"Couleur_name"} this selects Couleur_id and Couleur_name, one row per id
// however many bottles share it, sorted by the first requested column. An empty column list would
// give invalid SQL.
QSqlQuery selectReferences(const QSqlDatabase &database, const QString &table, const QStringList &columns)
{
    return runSql(database, QString("SELECT %1_id, %2 FROM Bouteille WHERE %1_id IS NOT NULL GROUP BY %1_id ORDER BY 2")
                                .arg(table, columns.join(", ")));
}

ListEntries toEntries(const RemoteData::Rows &rows)
{
    ListEntries entries;
    for (const QStringList &row : rows)
        entries.append({row.value(0), row.value(1).toULongLong()});
    return entries;
}

} // namespace

ListEntries portalEntries(RemoteData &remote, const QString &table, const QStringList &conditions, bool useCache)
{
    const QString prefix = table + '.' + table;
    return toEntries(remote.getFieldsFromTable(table, {prefix + "_name", prefix + "_id"}, conditions,
                                               {table + "_name ASC"}, false, useCache));
}

ListEntries allLocalities(RemoteData &remote)
{
    return toEntries(remote.getFieldsFromTable("LieuDit ", {"LieuDit.LieuDit_name ", "LieuDit.LieuDit_id "}, {},
                                               {"LieuDit_name ASC"}));
}

ListEntries storedEntries(const QSqlDatabase &database, const QString &table)
{
    ListEntries entries;
    for (QSqlQuery query = selectReferences(database, table, {table + "_name"}); query.next();)
        entries.append({query.value(1).toString(), query.value(0).toULongLong()});
    return entries;
}

QHash<quint64, QStringList> storedReferences(const QSqlDatabase &database, const QString &table,
                                             const QStringList &columns)
{
    QHash<quint64, QStringList> references;
    for (QSqlQuery query = selectReferences(database, table, columns); query.next();) {
        // Each id comes in one row, so its list holds one text per requested column, in the
        // requested order. Result column 0 is the id, hence the start at 1.
        QStringList &values = references[query.value(0).toULongLong()];
        for (int column = 1; column <= columns.size(); ++column)
            values.append(query.value(column).toString());
    }
    return references;
}

#include "referencechoices.h"

#include "application.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "remotedata.h"

#include <optional>

namespace {

/// The portal's rows, or nothing when the portal has gone since it last answered.
std::optional<RemoteData::Rows> portalRows(RemoteData &portal, const QString &table, const QStringList &columns)
{
    QStringList fields;
    for (const QString &column : columns)
        fields.append(table + u'.' + column);
    RemoteData::Rows rows = portal.getFieldsFromTable(table, fields, {}, {columns.first() + " ASC"}, false, true);
    // A reply from the cache leaves an earlier error in place.
    if (!rows.isEmpty() || !portal.hasError())
        return rows;
    if (!portal.unreachable())
        throw GenericException(__FILE__, __LINE__, portal.errorMessage());
    return std::nullopt;
}

RemoteData::Rows localRows(const QString &table, const QStringList &columns)
{
    const QString statement = "SELECT %1 FROM Bouteille WHERE %2_id != 0 GROUP BY %2_id ORDER BY %2_name";
    QSqlQuery query = runSql(Application::instance()->database(), statement.arg(columns.join(", "), table));
    RemoteData::Rows rows;
    while (query.next()) {
        QStringList &row = rows.emplace_back();
        for (const QString &column : columns)
            row.append(query.value(column).toString());
    }
    return rows;
}

/// The columns are the name, the id and, if there is one, the colour code.
ReferenceChoices readChoices(const QString &table, const QStringList &columns)
{
    RemoteData &portal = *Application::instance()->remoteData();
    std::optional<RemoteData::Rows> rows;
    if (portal.isAlive())
        rows = portalRows(portal, table, columns);
    ReferenceChoices result;
    result.fromPortal = rows.has_value();
    for (const QStringList &row : result.fromPortal ? *rows : localRows(table, columns))
        result.choices.append({row.value(0), row.value(1).toULongLong(), row.value(2)});
    return result;
}

} // namespace

ReferenceChoices ReferenceChoices::capacities()
{
    return readChoices("Contenance", {"Contenance_name", "Contenance_id"});
}

ReferenceChoices ReferenceChoices::colours()
{
    return readChoices("Couleur", {"Couleur_name", "Couleur_id", "Couleur_rvb"});
}

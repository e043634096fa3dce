/*
 * Turns a cellar's id, name and state mask into one text and back, and finds the cellar of a
 * tagged bottle in the database. parse() reads what toString() writes, provided that the id is not
 * 0. ofTag() gives the same kind of record, with all states shown.
 */
#include "caveinfo.h"

#include "checkedsql.h"

QString CaveInfo::toString() const
{
    return QString::number(id) + ';' + name + ';' + QString::number(shownStates);
}

std::optional<CaveInfo> CaveInfo::parse(const QString &text)
{
    const QStringList fields = text.split(';');
    if (fields.size() < 3)
        return std::nullopt;
    CaveInfo info;
    info.id = fields.first().toULongLong();
    // The name is all that lies between the first and the last field: "7;Bas;Haut;3" splits into
    // four, and the middle two are joined again to "Bas;Haut".
    info.name = fields.mid(1, fields.size() - 2).join(';');
    info.shownStates = fields.last().toUInt() & AllKeepingStates;
    if (info.id == 0)
        return std::nullopt;
    return info;
}

std::optional<CaveInfo> CaveInfo::ofTag(const QSqlDatabase &database, const QString &serial)
{
    const QString trimmed = serial.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // IS NOT NULL gives 0 for a present bottle and 1 for a consumed one, so a consumed bottle
    // decides only when no present one carries the tag.
    QSqlQuery query = runSql(database,
                             "SELECT Cave.Cave_id, Cave.Cave_name FROM Bouteille"
                             " JOIN ElementDeRangement USING (ElementDeRangement_id) JOIN Cave USING (Cave_id)"
                             " WHERE Bouteille.Tag_sn = ?"
                             " ORDER BY Bouteille_dSortie IS NOT NULL, Bouteille_id LIMIT 1",
                             {trimmed});
    if (!query.next())
        return std::nullopt;
    return CaveInfo{query.value(0).toULongLong(), query.value(1).toString(), AllKeepingStates};
}

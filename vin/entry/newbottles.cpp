/*
 * Writes one model bottle as several identical rows. The model is turned into a map of column
 * names to values once, and a single prepared statement is then run for each bottle inside one
 * transaction, collecting the ids that the database assigns.
 */
#include "newbottles.h"

#include "checkedsql.h"
#include "sqlvalue.h"
#include "syncstate.h"
#include "taglinks.h"
#include "winerecord.h"

namespace {

QVariantMap newRow(const Bottle &bottle)
{
    // An id of 0 means no reference and is stored as NULL, not as a key that points to record 0;
    // 12 is stored as 12.
    const auto reference = [&bottle](Bottle::Field field) {
        return bottle.quint64Value(field) != 0 ? bottle.value(field) : QVariant();
    };
    QVariantMap row = wineColumns(bottle);
    // Inserted after the wine columns, so a column present in both takes the value given here.
    row.insert(QVariantMap{
        {"ElementDeRangement_id", bottle.getStorageId()},
        {"Fournisseur_id", reference(Bottle::fournisseurId)},
        {"Contenance_id", reference(Bottle::contenanceId)},
        {"DomaineChateau_id", reference(Bottle::domaineId)},
        {"Appellation_id", reference(Bottle::appellationId)},
        {"LieuDit_id", reference(Bottle::lieuDitId)},
        {"Couleur_id", reference(Bottle::robeId)},
        {"Cru_id", reference(Bottle::cruId)},
        {"Producteur_id", reference(Bottle::producteurId)},
        {"Vin_millesime", bottle.getMillesime()},
        {"Bouteille_dEntree", storedValue(bottle.value(Bottle::dateIn))},
        {"Bouteille_EAN13", bottle.value(Bottle::bareCode)},
        {"Bouteille_prix", storedValue(bottle.getPrice())},
        {"Bouteille_gardeMin", qMax(0, bottle.getGardeMin())},
        {"Bouteille_gardeMax", qMax(0, bottle.getGardeMax())},
        {"Bouteille_comment", bottle.value(Bottle::comment)},
        {"TagCategory_id", bottleTagCategory},
        {"Bouteille_ddm", storedValue(QDateTime::currentDateTime())},
        {"syncState", int(SyncState::Created)},
    });
    return row;
}

} // namespace

QList<quint64> insertBottleRows(const QSqlDatabase &database, uint count, const Bottle &model)
{
    const QVariantMap row = newRow(model);
    // A QMap gives keys and values in the same key order, which is what matches each value to its
    // placeholder. Three columns give "?, ?, ?".
    const QVariantList values = row.values();
    SqlTransaction transaction(database);
    QSqlQuery insert = prepareSql(database, QString("INSERT INTO Bouteille (%1) VALUES (%2)")
                                                .arg(row.keys().join(", "), QStringList(row.size(), "?").join(", ")));
    QList<quint64> ids;
    for (uint i = 0; i < count; ++i) {
        execSql(insert, values);
        // Read before the next execution replaces it.
        ids.append(insert.lastInsertId().toULongLong());
    }
    // An exception in the loop skips this line, so no part of the batch is committed.
    transaction.commit();
    return ids;
}

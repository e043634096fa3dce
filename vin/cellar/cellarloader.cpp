/*
 * Loads a cellar into Bottle objects. One table of columns drives both the SELECT list and the
 * reading of each row, so the two stay in step. Storage paths and tasting notes are fetched first,
 * into hashes keyed by storage id and bottle id. The loop over the bottles then looks them up
 * there, without a further query per bottle.
 */
#include "cellarloader.h"

#include "cellarstorage.h"
#include "checkedsql.h"
#include "transaction.h"

#include <QElapsedTimer>

namespace {

// Least time between two calls of progress, so about ten a second at most, however fast the rows
// arrive.
constexpr int progressIntervalMs = 100;

// Ties a bottle field to the SQL expression it is read from and to the type its value is converted
// to.
struct Column
{
    Bottle::Field field;
    const char *source;
    QMetaType::Type type;
};

// An entry's position here is also the position of its value in the result row. The aliases are
// those of selectBottles: b and e are always matched, while f and t come from outer joins, so
// their values can be null.
constexpr Column columns[] = {
    {Bottle::appellationId, "b.Appellation_id", QMetaType::ULongLong},
    {Bottle::appellationName, "b.Appellation_name", QMetaType::QString},
    {Bottle::bareCode, "b.Bouteille_EAN13", QMetaType::QString},
    {Bottle::comment, "b.Bouteille_comment", QMetaType::QString},
    {Bottle::dateIn, "b.Bouteille_dEntree", QMetaType::QDateTime},
    {Bottle::dateOut, "b.Bouteille_dSortie", QMetaType::QDateTime},
    {Bottle::gardeMax, "b.Bouteille_gardeMax", QMetaType::Int},
    {Bottle::gardeMin, "b.Bouteille_gardeMin", QMetaType::Int},
    {Bottle::id, "b.Bouteille_id", QMetaType::ULongLong},
    {Bottle::price, "b.Bouteille_prix", QMetaType::Float},
    {Bottle::categorieDesc, "b.Categorie_desc", QMetaType::QString},
    {Bottle::categorieFullDesc, "b.Categorie_fullDesc", QMetaType::QString},
    {Bottle::categorieId, "b.Categorie_id", QMetaType::ULongLong},
    {Bottle::categorieRef, "b.Categorie_ref", QMetaType::ULongLong},
    {Bottle::cepageList, "b.Cepage_list", QMetaType::QString},
    {Bottle::companyAddress, "b.Company_address", QMetaType::QString},
    {Bottle::companyAddress2, "b.Company_address2", QMetaType::QString},
    {Bottle::companyCity, "b.Company_city", QMetaType::QString},
    {Bottle::companyDesc, "b.Company_desc", QMetaType::QString},
    {Bottle::companyEMail, "b.Company_email", QMetaType::QString},
    {Bottle::companyFax, "b.Company_fax", QMetaType::QString},
    {Bottle::companyEnabled, "b.Company_isEnabled", QMetaType::Bool},
    {Bottle::companyName, "b.Company_name", QMetaType::QString},
    {Bottle::companyPhone, "b.Company_phone", QMetaType::QString},
    {Bottle::companySubDesc, "b.Company_sDesc", QMetaType::QString},
    {Bottle::companyWebSite, "b.Company_webSite", QMetaType::QString},
    {Bottle::companyZip, "b.Company_zip", QMetaType::QString},
    {Bottle::contenanceId, "b.Contenance_id", QMetaType::ULongLong},
    {Bottle::contenanceLitre, "b.Contenance_litre", QMetaType::Float},
    {Bottle::contenanceName, "b.Contenance_name", QMetaType::QString},
    {Bottle::robeId, "b.Couleur_id", QMetaType::ULongLong},
    {Bottle::robeName, "b.Couleur_name", QMetaType::QString},
    {Bottle::robeRVB, "b.Couleur_rvb", QMetaType::QString},
    {Bottle::countryDesc, "b.Country_desc", QMetaType::QString},
    {Bottle::countrySubDesc, "b.Country_sDesc", QMetaType::QString},
    {Bottle::cruId, "b.Cru_id", QMetaType::ULongLong},
    {Bottle::cruName, "b.Cru_name", QMetaType::QString},
    {Bottle::domaineId, "b.DomaineChateau_id", QMetaType::ULongLong},
    {Bottle::domaineName, "b.DomaineChateau_name", QMetaType::QString},
    {Bottle::storageId, "b.ElementDeRangement_id", QMetaType::ULongLong},
    {Bottle::lieuDitId, "b.LieuDit_id", QMetaType::ULongLong},
    {Bottle::lieuDitName, "b.LieuDit_name", QMetaType::QString},
    {Bottle::lieuDitSuperficie, "b.LieuDit_superficie", QMetaType::Int},
    {Bottle::producteurId, "b.Producteur_id", QMetaType::ULongLong},
    {Bottle::provenanceFullName, "b.Provenance_fullName", QMetaType::QString},
    {Bottle::provenanceId, "b.Provenance_id", QMetaType::ULongLong},
    {Bottle::provenanceName, "b.Provenance_name", QMetaType::QString},
    {Bottle::provenanceRef, "b.Provenance_ref", QMetaType::ULongLong},
    {Bottle::tag, "b.Tag_sn", QMetaType::QString},
    {Bottle::vinId, "b.Vin_id", QMetaType::ULongLong},
    {Bottle::millesime, "b.Vin_millesime", QMetaType::Int},
    {Bottle::storageDescription, "e.ElementDeRangement_desc", QMetaType::QString},
    {Bottle::storageIdRef, "e.ElementDeRangement_ref", QMetaType::ULongLong},
    {Bottle::fournisseurId, "f.Fournisseur_id", QMetaType::ULongLong},
    {Bottle::bouteilleDestStatus, "t.BouteilleTransaction_destStatus", QMetaType::Int},
};

using Notes = QMap<quint64, Appreciation>;

/// A bottle that left is still shown, as consumed, unless an order holds it: every line of an order but one whose
/// bottle the cellarman keeps. A deposited bottle that comes back does so as a new one. A bottle withdrawn more than
/// once has a line in each order; it is one bottle, which carries its last line.
QSqlQuery selectBottles(const QSqlDatabase &database, quint64 caveId)
{
    QStringList sources;
    for (const Column &column : columns)
        sources.append(column.source);
    return runSql(database,
                  "SELECT " + sources.join(", ")
                      + " FROM ElementDeRangement e "
                        "JOIN Bouteille b ON b.ElementDeRangement_id = e.ElementDeRangement_id "
                        "LEFT JOIN Fournisseur f ON f.Fournisseur_id = b.Fournisseur_id "
                        "LEFT JOIN (SELECT Bouteille_id, MAX(BouteilleTransaction_id) AS lastLine "
                        "  FROM BouteilleTransaction GROUP BY Bouteille_id) last ON last.Bouteille_id = b.Bouteille_id "
                        "LEFT JOIN BouteilleTransaction t ON t.BouteilleTransaction_id = last.lastLine "
                        "WHERE e.Cave_id = ? AND (b.Bouteille_dSortie IS NULL OR NOT EXISTS ("
                        "  SELECT 1 FROM BouteilleTransaction WHERE Bouteille_id = b.Bouteille_id AND NOT "
                      + QString(Transaction::keptLine) + "))",
                  {caveId});
}

// Reads the notes of the whole cellar at once and groups them in memory. The inner map is keyed by
// note id, so a bottle's notes are in ascending order of id. A bottle without enabled notes has no
// entry.
QHash<quint64, Notes> readNotesByBottle(const QSqlDatabase &database, quint64 caveId)
{
    QSqlQuery query = runSql(database,
                             "SELECT Bouteille_id, Appreciation_id, Appreciation_commentaire, Appreciation_note "
                             "FROM Appreciation JOIN Bouteille USING (Bouteille_id) "
                             "JOIN ElementDeRangement USING (ElementDeRangement_id) "
                             "WHERE Cave_id = ? AND Appreciation_isEnabled != 0",
                             {caveId});
    QHash<quint64, Notes> notes;
    while (query.next()) {
        notes[query.value(0).toULongLong()].insert(query.value(1).toULongLong(),
                                                   {query.value(2).toString().trimmed(), query.value(3).toInt()});
    }
    return notes;
}

// Gives a value the type listed for its field, whatever type the driver returned. A null becomes
// that type's default: a bottle without an order line gets status 0, and one without an exit date
// gets an invalid date. A type without a case here is read as text.
QVariant converted(const QVariant &value, QMetaType::Type type)
{
    switch (type) {
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Float:
        return value.toFloat();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QDateTime:
        return value.toDateTime();
    default:
        return value.toString();
    }
}

} // namespace

std::deque<Bottle> readCellarBottles(const QSqlDatabase &database, quint64 caveId,
                                     const std::function<void()> &progress)
{
    const QHash<quint64, QString> paths = CellarStorage(database).paths(caveId);
    const QHash<quint64, Notes> notes = readNotesByBottle(database, caveId);

    std::deque<Bottle> bottles;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    for (QSqlQuery query = selectBottles(database, caveId); query.next();) {
        Bottle &bottle = bottles.emplace_back();
        int position = 0;
        for (const Column &column : columns)
            bottle.setValue(column.field, converted(query.value(position++), column.type));
        bottle.setComment(bottle.getComment().trimmed());
        // This and the next line need the ids set by the loop above. An id that its hash lacks
        // gives an empty path or no notes.
        bottle.setStorageFullDescription(paths.value(bottle.getStorageId()));
        bottle.setAppreciations(notes.value(bottle.getId()));

        // Checked after each bottle, so a load that ends within the interval never calls progress.
        if (progress && sinceProgress.hasExpired(progressIntervalMs)) {
            progress();
            // Restarted after the call, so the time spent in progress does not count towards the
            // next interval.
            sinceProgress.restart();
        }
    }
    return bottles;
}

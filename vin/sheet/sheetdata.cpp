/*
 * Reads a bottle's full row and its tasting notes from the database. The ids are bound to the
 * question marks in order, and rows are read by column alias, not by position. Both note queries
 * end in readNotes(), so each must supply the aliases id, rank, comment and ddm. They sort by
 * stamp and then by id, both descending, so that notes with the same stamp keep a fixed order.
 */
#include "sheetdata.h"

#include "checkedsql.h"
#include "remotedata.h"

namespace {

QString sheetStatement()
{
    // The separator carries the prefix: columns A and B give "SELECT Bouteille.A, Bouteille.B".
    // The prefix is needed because joined tables share column names, such as Fournisseur_id.
    QString statement = "SELECT Bouteille." + portalBottleColumns.join(", Bouteille.");
    // The left joins keep the bottle's row when it has no storage element or supplier; the columns
    // of the missing side are then null.
    statement += ", ElementDeRangement.Cave_id"
                 ", Fournisseur.Company_name AS Fournisseur_name, Fournisseur.Company_desc AS Fournisseur_desc"
                 ", Fournisseur.Company_sDesc AS Fournisseur_sDesc, Fournisseur.Company_address AS Fournisseur_address"
                 ", Fournisseur.Company_phone AS Fournisseur_phone, Fournisseur.Company_website AS Fournisseur_website"
                 ", Fournisseur.Company_zip AS Fournisseur_zip, Fournisseur.Company_city AS Fournisseur_city"
                 ", Fournisseur.Company_address2 AS Fournisseur_address2, Fournisseur.Company_fax AS Fournisseur_fax"
                 ", Fournisseur.Company_email AS Fournisseur_email"
                 ", Fournisseur.Country_desc AS Fournisseur_Country_desc"
                 ", Fournisseur.Country_sDesc AS Fournisseur_Country_sDesc"
                 ", ElementDeRangement.ElementDeRangement_desc"
                 " FROM Bouteille"
                 " LEFT JOIN ElementDeRangement"
                 " ON ElementDeRangement.ElementDeRangement_id = Bouteille.ElementDeRangement_id"
                 " LEFT JOIN Fournisseur ON Fournisseur.Fournisseur_id = Bouteille.Fournisseur_id"
                 " WHERE Bouteille.Bouteille_id = ?";
    return statement;
}

/// Stamps are written with a space; older ones may have the ISO "T".
QDateTime storedMoment(const QString &text)
{
    // The format is 19 characters long, so anything after the seconds is cut off. A "T" in the
    // middle makes this parse fail, and the whole text is then read as ISO; if that fails too, the
    // moment is invalid.
    const QDateTime moment = QDateTime::fromString(text.left(19), "yyyy-MM-dd hh:mm:ss");
    return moment.isValid() ? moment : QDateTime::fromString(text, Qt::ISODate);
}

QList<NoteRow> readNotes(QSqlQuery &query)
{
    QList<NoteRow> notes;
    while (query.next()) {
        notes.append({query.value("id").toULongLong(), query.value("rank").toUInt(), query.value("comment").toString(),
                      storedMoment(query.value("ddm").toString())});
    }
    return notes;
}

} // namespace

QSqlRecord bottleSheetRow(const QSqlDatabase &database, quint64 bottleId)
{
    QSqlQuery query = runSql(database, sheetStatement(), {bottleId});
    return query.next() ? query.record() : QSqlRecord();
}

QList<NoteRow> bottleNotes(const QSqlDatabase &database, quint64 bottleId)
{
    QSqlQuery query = runSql(database,
                             "SELECT Appreciation_id AS id, Appreciation_commentaire AS comment, "
                             "Appreciation_note AS rank, Appreciation_isEnabled AS isEnabled, Appreciation_ddm AS ddm "
                             "FROM Appreciation WHERE Appreciation_isEnabled != 0 AND Bouteille_id = ? "
                             "ORDER BY Appreciation_ddm DESC, Appreciation_id DESC",
                             {bottleId});
    return readNotes(query);
}

QList<NoteRow> wineNotes(const QSqlDatabase &database, quint64 wineId, uint vintage, quint64 caveId)
{
    // The cellar is matched through the storage element. These are inner joins, so a note whose
    // bottle has no such element is left out.
    QSqlQuery query = runSql(database,
                             "SELECT Appreciation_id AS id, Appreciation_commentaire AS comment, "
                             "Appreciation_note AS rank, Appreciation_isEnabled AS enabled, Appreciation_ddm AS ddm "
                             "FROM Appreciation JOIN Bouteille USING (Bouteille_id) "
                             "JOIN ElementDeRangement ON ElementDeRangement.ElementDeRangement_id = "
                             "Bouteille.ElementDeRangement_id "
                             "WHERE Appreciation_isEnabled != 0 AND Vin_id = ? AND Vin_millesime = ? AND Cave_id = ? "
                             "ORDER BY Appreciation_ddm DESC, Appreciation_id DESC",
                             {wineId, vintage, caveId});
    return readNotes(query);
}

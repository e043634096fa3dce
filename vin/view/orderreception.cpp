#include "orderreception.h"

#include "checkedsql.h"
#include "exceptions.h"
#include "sqlvalue.h"
#include "syncstate.h"
#include "transaction.h"

namespace {

const QString copiedColumns =
    "Fournisseur_id, Vin_id, Contenance_id, DomaineChateau_name, Appellation_name, LieuDit_name, LieuDit_superficie, "
    "Provenance_id, Provenance_ref, Provenance_name, Provenance_fullName, Couleur_name, Categorie_id, Categorie_ref, "
    "Categorie_desc, Categorie_fullDesc, Cepage_list, Cru_name, Company_name, Company_desc, Company_sDesc, "
    "Company_address, Company_phone, Company_website, Company_zip, Company_city, Company_address2, Company_fax, "
    "Company_email, Country_desc, Country_sDesc, Contenance_name, Contenance_litre, DomaineChateau_id, "
    "Appellation_id, LieuDit_id, Couleur_id, Couleur_rvb, Cru_id, Producteur_id, Vin_millesime, Bouteille_EAN13, "
    "Bouteille_prix, Bouteille_gardeMin, Bouteille_gardeMax";

/// The bottles of the order that wait for the user's reception, read at once rather than bottle by bottle.
QList<quint64> awaitedBottles(const QSqlDatabase &database, const Transaction &order)
{
    // A bottle named on two lines of the order still comes back once, and one that the cellarman kept does not.
    QSqlQuery rows = runSql(database,
                            QString("SELECT Bouteille_id FROM BouteilleTransaction WHERE Transaction_id = ? AND %1 "
                                    "GROUP BY Bouteille_id ORDER BY MIN(BouteilleTransaction_id)")
                                .arg(OrderLines::awaitingReception),
                            {order.id()});
    QList<quint64> bottles;
    while (rows.next())
        bottles.append(rows.value(0).toULongLong());
    return bottles;
}

/// The key under which the portal takes the bottle that comes home by an order's line,
/// "bottle-<bottle>:reception-<line>-<copy>". The family names the bottle, whose portal id every device knows: a bottle
/// comes home once, so the portal keeps the first copy that reaches it and gives that copy's id to any other one, made
/// by another device or from another line of the bottle, which then gives way to it. The copy that the cellarman puts
/// in his cellar for a processed deposit line is of that family too ("bottle-<bottle>:deposit-<line>"), and so a copy
/// stored from a line that another deposit overtook gives way to his. The line tells the portal which order brought
/// the bottle home; the copy part tells a resend of one device's copy, which the portal takes whole, from another
/// device's. A bottle or a line that the portal does not know yet has no lasting id, and its copy gets a random key.
QVariant receptionKey(const QSqlDatabase &database, quint64 orderId, quint64 bottleId)
{
    return sqlValue(database,
                    QString("SELECT 'bottle-' || Bouteille_id || ':reception-' || MIN(BouteilleTransaction_id) || '-' "
                            "|| lower(hex(randomblob(8))) FROM BouteilleTransaction JOIN Bouteille AS b "
                            "USING (Bouteille_id) WHERE Transaction_id = ? AND Bouteille_id = ? "
                            "AND BouteilleTransaction.syncState <> %1 AND b.syncState <> %1")
                        .arg(SyncState::Created),
                    {orderId, bottleId});
}

void require(bool written, const char *what, CallSite site = CallSite::here())
{
    if (!written)
        throw GenericException(site.file, site.line, what);
}

} // namespace

quint64 OrderReception::copyBottleToCellar(quint64 cellarId, quint64 bottleId, const QVariant &syncKey)
{
    if (!m_copy) {
        m_copy = prepareSql(
            m_database,
            QString(
                "INSERT INTO Bouteille (ElementDeRangement_id, Bouteille_dEntree, Bouteille_ddm, Bouteille_dSortie, "
                "syncState, syncKey, %1) "
                "SELECT (SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement "
                "        WHERE Cave_id = ? AND ElementDeRangement_ref IS NULL), ?, ?, NULL, ?, "
                "        COALESCE(?, hex(randomblob(16))), %1 "
                "FROM Bouteille WHERE Bouteille_id = ? AND EXISTS (SELECT 1 FROM ElementDeRangement "
                "        WHERE Cave_id = ? AND ElementDeRangement_ref IS NULL)")
                .arg(copiedColumns));
    }
    const QString now = currentStamp();
    execSql(*m_copy, {cellarId, now, now, int(SyncState::Created), syncKey, bottleId, cellarId});
    require(m_copy->numRowsAffected() == 1, "The bottle could not be stored in that cellar");
    return m_copy->lastInsertId().toULongLong();
}

void OrderReception::acceptBottle(Transaction &order, quint64 bottleId, quint64 cellarId)
{
    require(order.setBottleSourceStatus(bottleId, Transaction::Accepted), "The answer could not be written");
    copyBottleToCellar(cellarId, bottleId, receptionKey(m_database, order.id(), bottleId));
}

void OrderReception::accept(Transaction &order, quint64 cellarId)
{
    SqlTransaction transaction(m_database);
    require(order.setSourceStatus(Transaction::Accepted), "The answer could not be written");
    // A bottle stored from its own line, or contested, keeps its answer.
    for (const quint64 bottleId : awaitedBottles(m_database, order))
        acceptBottle(order, bottleId, cellarId);
    transaction.commit();
}

void OrderReception::refuse(Transaction &order)
{
    SqlTransaction transaction(m_database);
    require(order.setSourceStatus(Transaction::Refused), "The answer could not be written");
    for (const quint64 bottleId : awaitedBottles(m_database, order))
        require(order.setBottleSourceStatus(bottleId, Transaction::Refused), "The answer could not be written");
    transaction.commit();
}

void OrderReception::store(Transaction &order, quint64 bottleId, quint64 cellarId)
{
    SqlTransaction transaction(m_database);
    acceptBottle(order, bottleId, cellarId);
    transaction.commit();
}

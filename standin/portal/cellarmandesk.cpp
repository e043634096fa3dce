#include "cellarmandesk.h"

#include "portalstore.h"
#include "refusal.h"

namespace portal {
namespace {

constexpr int depositOrder = 1;
constexpr char chosenLines[] = "Transaction_id = ?1 AND (?2 IS NULL OR Bouteille_id = ?2)";

// The key of a copy names its line, so that a line processed twice yields one bottle.
void storeDepositedBottles(Connection &database, Id order, const QVariant &bottle, const QString &stamp)
{
    const QString copied = "Fournisseur_id, Vin_id, Vin_millesime, Contenance_id, Bouteille_EAN13, Bouteille_prix, "
                           "Bouteille_gardeMin, Bouteille_gardeMax, Bouteille_comment";
    database.run(QString("INSERT OR IGNORE INTO Bouteille"
                         " (%1, ElementDeRangement_id, Bouteille_dEntree, Bouteille_ddm, SystemUser_id, syncKey)"
                         " SELECT %1, root.ElementDeRangement_id, ?3, ?3, Cave.SystemUser_id,"
                         "  'deposit-' || BouteilleTransaction_id"
                         " FROM BouteilleTransaction JOIN Bouteille USING (Bouteille_id)"
                         " JOIN `Transaction` USING (Transaction_id) JOIN Cave USING (Caviste_id)"
                         " JOIN ElementDeRangement AS root USING (Cave_id)"
                         " WHERE %2 AND Transaction_type = ?4 AND root.ElementDeRangement_ref IS NULL")
                     .arg(copied, chosenLines),
                 {order, bottle, stamp, depositOrder});
}

} // namespace

Id addCellarman(Connection &database, Id user, const QString &name)
{
    Change change(database);
    const QString stamp = change.stamp();
    const Id cellarman =
        database.insert("Caviste", {{"Caviste_name", name}, {"Caviste_ddm", stamp}, {"SystemUser_id", user}});
    const Id cellar = database.insert(
        "Cave", {{"Cave_name", name}, {"Caviste_id", cellarman}, {"Cave_ddm", stamp}, {"SystemUser_id", user}});
    database.insert("ElementDeRangement", {{"ElementDeRangement_desc", name},
                                           {"Cave_id", cellar},
                                           {"ElementDeRangement_ddm", stamp},
                                           {"SystemUser_id", user}});
    change.commit();
    return cellarman;
}

void setOrderProgress(Connection &database, Id order, Progress progress, std::optional<Id> bottle)
{
    const QVariant bottleId = bottle ? QVariant(*bottle) : QVariant();
    Change change(database);
    const QString stamp = change.stamp();

    QVariant found = database.value(QString("UPDATE BouteilleTransaction SET BouteilleTransaction_destStatus = ?3,"
                                            " BouteilleTransaction_ddm = ?4 WHERE %1 RETURNING 1")
                                        .arg(chosenLines),
                                    {order, bottleId, int(progress), stamp});
    if (!bottle) {
        found = database.value("UPDATE `Transaction` SET Transaction_destStatus = ?, Transaction_ddm = ?"
                               " WHERE Transaction_id = ? RETURNING 1",
                               {int(progress), stamp, order});
    }
    if (!found.isValid())
        throw Refusal(Refusal::Forbidden, bottle ? "That order has no such bottle" : "There is no such order");
    if (progress == Progress::Processed)
        storeDepositedBottles(database, order, bottleId, stamp);
    change.commit();
}

} // namespace portal

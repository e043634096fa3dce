#include "cellarmandesk.h"

#include "portalstore.h"
#include "refusal.h"

namespace portal {
namespace {

constexpr int depositOrder = 1;
/// The user's answer to a line that came back to her: she took the bottle in.
constexpr int acceptedAnswer = 1;
constexpr char chosenLines[] = "Transaction_id = ?1 AND (?2 IS NULL OR BouteilleTransaction.Bouteille_id = ?2)";
/// The copy of a processed deposit line is of the family of keys of its bottle, "bottle-<bottle>", as the copies that
/// the devices make when the bottle comes home: the bottle has one successor, here or at home.
constexpr char depositCopyKey[] =
    "'bottle-' || BouteilleTransaction.Bouteille_id || ':deposit-' || BouteilleTransaction.BouteilleTransaction_id";
/// The key that an earlier release gave it.
constexpr char earlierDepositCopyKey[] = "'deposit-' || BouteilleTransaction.BouteilleTransaction_id";

/// The lines that a progress of the whole order moves on: a line he cancelled stays so, until he names it alone.
QString movedLines()
{
    return QString("Transaction_id = ?1 AND BouteilleTransaction_destStatus IS NOT %1").arg(int(Progress::Cancelled));
}
// The key of a copy names its line, so that a line processed twice yields one bottle. A line he cancelled has none.
void storeDepositedBottles(Connection &database, const QString &lines, const QVariantList &values)
{
    const QString copied = "Fournisseur_id, Vin_id, Vin_millesime, Contenance_id, Bouteille_EAN13, Bouteille_prix, "
                           "Bouteille_gardeMin, Bouteille_gardeMax, Bouteille_comment";
    database.run(QString("INSERT OR IGNORE INTO Bouteille"
                         " (%1, ElementDeRangement_id, Bouteille_dEntree, Bouteille_ddm, SystemUser_id, syncKey)"
                         " SELECT %1, root.ElementDeRangement_id, ?3, ?3, Cave.SystemUser_id, %3"
                         " FROM BouteilleTransaction JOIN Bouteille USING (Bouteille_id)"
                         " JOIN `Transaction` USING (Transaction_id) JOIN Cave USING (Caviste_id)"
                         " JOIN ElementDeRangement AS root USING (Cave_id)"
                         " WHERE %2 AND Transaction_type = ?4 AND BouteilleTransaction_destStatus = ?5"
                         " AND root.ElementDeRangement_ref IS NULL AND NOT EXISTS (SELECT 1 FROM Bouteille AS copy"
                         "  WHERE copy.SystemUser_id = Cave.SystemUser_id AND copy.syncKey = %4)")
                     .arg(copied, lines, depositCopyKey, earlierDepositCopyKey),
                 values + QVariantList{depositOrder, int(Progress::Processed)});
}

// The copies of a processed deposit are in his cellar, and on the user's devices, where they may already be drunk or
// withdrawn; cancelling the deposit would also send the same bottles back to the user for reception.
void refuseCancellingShelvedDeposit(Connection &database, const QString &lines, const QVariantList &values)
{
    const QVariant shelved = database.value(
        QString("SELECT 1 FROM BouteilleTransaction JOIN `Transaction` AS o USING (Transaction_id)"
                " JOIN Bouteille AS copy ON copy.syncKey IN (%2, %3) AND copy.SystemUser_id = o.SystemUser_id"
                " WHERE %1 AND Transaction_type = ?3 LIMIT 1")
            .arg(lines, depositCopyKey, earlierDepositCopyKey),
        values + QVariantList{depositOrder});
    if (shelved.isValid()) {
        throw Refusal(Refusal::Forbidden, "That deposit is processed: its bottles are in the cellarman's cellar, "
                                          "from where only a withdrawal brings them back");
    }
}

// Two devices that had not heard of each other's order may both have sent one bottle: it leaves by one of them only.
void refuseProcessingTwice(Connection &database, const QString &lines, const QVariantList &values)
{
    Statement twice = database.select(
        QString("SELECT line.Bouteille_id, other.Transaction_id, o.Transaction_type"
                " FROM BouteilleTransaction AS line JOIN `Transaction` AS o USING (Transaction_id)"
                " JOIN BouteilleTransaction AS other ON other.Bouteille_id = line.Bouteille_id"
                "  AND other.Transaction_id <> line.Transaction_id AND other.BouteilleTransaction_destStatus = ?3"
                " JOIN `Transaction` AS otherOrder ON otherOrder.Transaction_id = other.Transaction_id"
                "  AND otherOrder.Transaction_type = o.Transaction_type"
                " WHERE line.BouteilleTransaction_destStatus IS NOT ?3 AND line.BouteilleTransaction_id IN"
                "  (SELECT BouteilleTransaction_id FROM BouteilleTransaction WHERE %1)"
                " ORDER BY line.Bouteille_id, other.Transaction_id LIMIT 1")
            .arg(lines),
        values + QVariantList{int(Progress::Processed)});
    if (!twice.next())
        return;
    const QString message = twice.number(2) == depositOrder
                                ? "Bottle %1 is already in the cellarman's cellar from the processed deposit %2"
                                : "Bottle %1 already left the cellarman's cellar with the processed withdrawal %2";
    throw Refusal(Refusal::Forbidden, message.arg(twice.number(0)).arg(twice.number(1)));
}

// A deposited bottle that came back to the user from a cancelled deposit lives on as its new row, which may have been
// drunk since: it cannot also go into his cellar, by another deposit or by the same one processed after all. It came
// back when the user answered such a line, or when a copy of hers names one in its key.
void refuseProcessingWhatCameBack(Connection &database, const QString &lines, const QVariantList &values)
{
    Statement cameBack = database.select(
        QString(
            "SELECT line.Bouteille_id, back.Transaction_id"
            " FROM BouteilleTransaction AS line JOIN `Transaction` AS o USING (Transaction_id)"
            " JOIN BouteilleTransaction AS back ON back.Bouteille_id = line.Bouteille_id"
            "  AND back.BouteilleTransaction_destStatus = ?3"
            " JOIN `Transaction` AS backOrder ON backOrder.Transaction_id = back.Transaction_id"
            "  AND backOrder.Transaction_type = ?4"
            " WHERE o.Transaction_type = ?4 AND line.BouteilleTransaction_destStatus IS NOT ?5"
            " AND line.BouteilleTransaction_id IN (SELECT BouteilleTransaction_id FROM BouteilleTransaction WHERE %1)"
            " AND (back.BouteilleTransaction_sourceStatus = ?6 OR EXISTS (SELECT 1 FROM Bouteille AS copy"
            "  WHERE copy.SystemUser_id = o.SystemUser_id AND copy.syncKey LIKE"
            "  'bottle-' || line.Bouteille_id || ':reception-' || back.BouteilleTransaction_id || '-%'))"
            " ORDER BY line.Bouteille_id, back.Transaction_id LIMIT 1")
            .arg(lines),
        values + QVariantList{int(Progress::Cancelled), depositOrder, int(Progress::Processed), acceptedAnswer});
    if (!cameBack.next())
        return;
    throw Refusal(Refusal::Forbidden, QString("Bottle %1 already came back to the user from the cancelled deposit %2")
                                          .arg(cameBack.number(0))
                                          .arg(cameBack.number(1)));
}

/// After a move of one line, the order stands where the lines he has not cancelled stand: at their progress when they
/// share one, at "processing" while they differ, and cancelled once he has cancelled them all.
void followLines(Connection &database, Id order, const QString &stamp)
{
    Statement lines = database.select(QString("SELECT COUNT(*), MIN(IFNULL(BouteilleTransaction_destStatus, 0)),"
                                              " MAX(IFNULL(BouteilleTransaction_destStatus, 0))"
                                              " FROM BouteilleTransaction WHERE %1")
                                          .arg(movedLines()),
                                      {order});
    lines.next();
    QVariant progress = int(Progress::Cancelled);
    if (lines.number(0) > 0 && lines.number(1) != lines.number(2))
        progress = int(Progress::Processing);
    else if (lines.number(0) > 0)
        progress = lines.number(1) == 0 ? QVariant() : QVariant(lines.number(1));
    database.run("UPDATE `Transaction` SET Transaction_destStatus = ?2, Transaction_ddm = ?3"
                 " WHERE Transaction_id = ?1 AND Transaction_destStatus IS NOT ?2",
                 {order, progress, stamp});
}

} // namespace

Id addCellarman(Connection &database, Id user, const QString &name)
{
    Change change(database);
    // The user would see two cellars of that name, and could not tell his cellarmen apart.
    if (database.find("Caviste", {{"Caviste_name", name}, {"SystemUser_id", user}}) != 0) {
        const QString login =
            database.value("SELECT SystemUser_login FROM SystemUser WHERE SystemUser_id = ?", {user}).toString();
        throw Refusal(Refusal::Forbidden,
                      QString("%1 already has a cellarman named \"%2\"; nothing was changed").arg(login, name));
    }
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
    const QString lines = bottle ? QString(chosenLines) : movedLines();

    const QVariant found =
        bottle
            ? database.value(QString("SELECT 1 FROM BouteilleTransaction WHERE %1").arg(chosenLines), {order, bottleId})
            : database.value("SELECT 1 FROM `Transaction` WHERE Transaction_id = ?", {order});
    if (!found.isValid())
        throw Refusal(Refusal::Forbidden, bottle ? "That order has no such bottle" : "There is no such order");
    if (progress == Progress::Cancelled)
        refuseCancellingShelvedDeposit(database, lines, {order, bottleId});
    if (progress == Progress::Processed) {
        refuseProcessingTwice(database, lines, {order, bottleId});
        refuseProcessingWhatCameBack(database, lines, {order, bottleId});
    }

    // A line already at that progress keeps its stamp: nothing happened to it.
    database.run(QString("UPDATE BouteilleTransaction SET BouteilleTransaction_destStatus = ?3,"
                         " BouteilleTransaction_ddm = ?4 WHERE %1 AND BouteilleTransaction_destStatus IS NOT ?3")
                     .arg(lines),
                 {order, bottleId, int(progress), stamp});
    if (bottle) {
        followLines(database, order, stamp);
    } else {
        database.run(
            "UPDATE `Transaction` SET Transaction_destStatus = ?, Transaction_ddm = ? WHERE Transaction_id = ?",
            {int(progress), stamp, order});
    }
    if (progress == Progress::Processed)
        storeDepositedBottles(database, lines, {order, bottleId, stamp});
    change.commit();
}

} // namespace portal

/*
 * Deletes the records that a request names from one of the caller's own tables, along with the
 * rows that depend on them. deleteRecords() checks the table and the owner, then passes each id to
 * a Deletion, which clears or moves the dependent rows before it deletes the row itself. All of
 * this happens within one Change and under one stamp, and a refusal midway leaves before the
 * commit.
 */
#include "requesthandlers.h"

#include "portaltables.h"
#include "refusal.h"

namespace portal {
namespace {

/// Deletes rows with what depends on them. As on the devices, cells and order lines outlive the bottle they name.
class Deletion
{
public:
    Deletion(Connection &database, QString stamp) : m_database(database), m_stamp(std::move(stamp)) {}

    void remove(const QString &tableName, Id id)
    {
        if (tableName == "Cave")
            emptyCellar(id);
        else if (tableName == "ElementDeRangement")
            emptyElement(id);
        else if (tableName == "Bouteille")
            m_database.run("DELETE FROM Appreciation WHERE Bouteille_id = ?", {id});
        m_database.run(QString("DELETE FROM `%1` WHERE %1_id = ?").arg(tableName), {id});
    }

private:
    void emptyCellar(Id cellar)
    {
        const QString inCellar =
            "ElementDeRangement_id IN (SELECT ElementDeRangement_id FROM ElementDeRangement WHERE Cave_id = ?)";
        // The notes go before the bottles, because they are found through them.
        m_database.run("DELETE FROM Appreciation WHERE Bouteille_id IN (SELECT Bouteille_id FROM Bouteille WHERE "
                           + inCellar + ")",
                       {cellar});
        // ElementDeRangement must stay last: the condition finds the bottles and cells of the
        // cellar through its rows.
        for (const QString tableName : {"Bouteille", "ElementCase", "ElementDeRangement"})
            m_database.run("DELETE FROM " + tableName + " WHERE " + inCellar, {cellar});
    }

    // Moves what the element holds to the root of the same cellar, so that only its cells are
    // lost. With root 10, deleting 14 puts its bottles and the elements below it directly under
    // 10.
    void emptyElement(Id element)
    {
        // The root is the element of the cellar that has no parent, and the one with the smallest
        // id if there are several.
        const QVariant root =
            m_database.value("SELECT MIN(root.ElementDeRangement_id) FROM ElementDeRangement AS root"
                             " JOIN ElementDeRangement AS element USING (Cave_id)"
                             " WHERE root.ElementDeRangement_ref IS NULL AND element.ElementDeRangement_id = ?",
                             {element});
        if (!root.isValid() || root.toLongLong() == element)
            throw Refusal(Refusal::Forbidden, "The root of a cellar is deleted only with the cellar");

        // Moved rows take the stamp of this change, so their Bouteille_ddm shows that they are
        // altered.
        m_database.run("UPDATE Bouteille SET ElementDeRangement_id = ?, Bouteille_ddm = ?"
                       " WHERE ElementDeRangement_id = ?",
                       {root, m_stamp, element});
        m_database.run("UPDATE ElementDeRangement SET ElementDeRangement_ref = ?, ElementDeRangement_ddm = ?"
                       " WHERE ElementDeRangement_ref = ?",
                       {root, m_stamp, element});
        m_database.run("DELETE FROM ElementCase WHERE ElementDeRangement_id = ?", {element});
    }

    Connection &m_database;
    QString m_stamp;
};

} // namespace

QByteArray deleteRecords(const Call &call)
{
    const Table &target = table(call.request.text("table"));
    if (target.access != Table::Own)
        throw Refusal(Refusal::Forbidden, QString("The rows of %1 cannot be deleted").arg(target.name));

    Change change(call.store);
    Deletion deletion(call.store, change.stamp());
    // IS gives 0 rather than NULL for a row without an owner, so an invalid result below can only
    // mean that the row does not exist.
    Statement isOwn =
        call.store.prepare(QString("SELECT SystemUser_id IS ? FROM `%1` WHERE %1_id = ?").arg(target.name));
    // An id that is named twice, or that went with a cellar deleted earlier in this loop, is no
    // longer found and is passed over.
    for (const QString &text : call.request.rows("records")) {
        const Id id = Request::toNumber(text);
        const QVariant own = isOwn.value({call.user, id});
        if (!own.isValid())
            continue; // another device, or an attempt whose reply was lost, has already done it
        if (!own.toBool())
            throw Refusal(Refusal::Forbidden, QString("You have no %1 %2").arg(target.name).arg(id));
        deletion.remove(target.name, id);
    }
    change.commit();
    return "OK";
}

} // namespace portal

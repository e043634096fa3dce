/*
 * Finds the present bottle of a tag and records its consumption. consume() looks the bottle up
 * through bottleOfTag() and, if there is one, sets its Bouteille_dSortie and adds an Appreciation
 * row in one transaction. The lookup wants that date to be NULL, so the update itself takes the
 * bottle out of later lookups.
 */
#include "batchconsumption.h"

#include "checkedsql.h"
#include "localdata.h"

namespace {

/// The category of a tag whose bottle has left the cellar.
constexpr int consumedTagCategory = 5;
/// A tasting note that the portal shows.
constexpr int enabledNote = 2;

} // namespace

quint64 BatchConsumption::bottleOfTag(const QString &serial) const
{
    const QString trimmed = serial.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // The join drops bottles without a storage element. Should several present bottles carry the
    // serial, the one with the lowest id is taken.
    return sqlValue(m_database,
                    "SELECT Bouteille_id FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id)"
                    " WHERE Tag_sn = ? AND Bouteille_dSortie IS NULL ORDER BY Bouteille_id LIMIT 1",
                    {trimmed})
        .toULongLong();
}

quint64 BatchConsumption::consume(const QString &serial, const Note &note) const
{
    const quint64 id = bottleOfTag(serial);
    if (id == 0)
        return 0;

    SqlTransaction transaction(m_database);
    LocalData data(m_database);
    // Neither write counts before commit(): if the insertion throws, the bottle is not left
    // consumed without its note.
    data.updateBouteille(id, {{"Bouteille_dSortie", note.consumed}, {"TagCategory_id", consumedTagCategory}});
    data.insertRecord("Appreciation", {{"Bouteille_id", id},
                                       {"Appreciation_commentaire", note.comment},
                                       {"Appreciation_note", note.rating},
                                       {"Appreciation_ddm", note.consumed},
                                       {"Appreciation_isEnabled", enabledNote}});
    transaction.commit();
    return id;
}

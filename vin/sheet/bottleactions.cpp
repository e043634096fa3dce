/*
 * Applies the user's changes to bottles in the local database and then in the cave held in memory.
 * Most actions first narrow the ids with present(), write inside one SqlTransaction, commit, and
 * only then touch the Bottle objects, so an exception or an early return before the commit leaves
 * memory as it was. Ids of new notes are kept aside during the transaction for that last step. Two
 * actions also talk to the portal: recolouring asks it before opening the transaction, and removal
 * calls it between the local deletions and the commit.
 */
#include "bottleactions.h"

#include "cellarstorage.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "localdata.h"
#include "sqlvalue.h"
#include "syncstate.h"
#include "taglinks.h"
#include "winerecord.h"

#include <algorithm>

namespace {

constexpr int writtenNote = 2;
constexpr int disabledNote = 0;

// A null that still has the string type, so that an empty comment is stored as NULL and not as an
// empty text.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

Cave::IdSet BottleActions::present(const Cave::IdSet &ids) const
{
    // Works on a copy. Callers dereference m_cave.bottle(id) without a test afterwards, which
    // holds only for ids that went through here.
    Cave::IdSet kept = ids;
    kept.removeIf([this](quint64 id) { return !m_cave.bottle(id); });
    return kept;
}

quint64 BottleActions::insertNote(quint64 bottleId, int rating, const QString &comment, const QDateTime &moment) const
{
    // The Created state marks a note that the portal has not received; removeNote() reads it to
    // choose between deleting and disabling.
    QSqlQuery insert = runSql(m_database,
                              "INSERT INTO Appreciation (Bouteille_id, Appreciation_commentaire, Appreciation_note, "
                              "Appreciation_ddm, Appreciation_isEnabled, syncState) VALUES (?, ?, ?, ?, ?, ?)",
                              {bottleId, comment.isEmpty() ? nullText() : QVariant(comment), rating,
                               storedValue(moment), writtenNote, int(SyncState::Created)});
    return insert.lastInsertId().toULongLong();
}

void BottleActions::consume(const Cave::IdSet &ids, const QDateTime &moment, int rating, const QString &comment)
{
    const Cave::IdSet bottles = present(ids);
    if (bottles.isEmpty())
        return;
    // Rating 0 without a comment writes no note, nor does -1 even with a comment; rating 0 with a
    // comment does.
    const bool withNote = rating >= 0 && (rating > 0 || !comment.isEmpty());

    QHash<quint64, quint64> notes;
    SqlTransaction transaction(m_database);
    LocalData(m_database)
        .updateRecords("Bouteille", bottles,
                       {{"Bouteille_dSortie", moment}, {"Tag_sn", QString()}, {"TagCategory_id", bottleTagCategory}});
    if (withNote) {
        for (const quint64 id : bottles)
            notes.insert(id, insertNote(id, rating, comment, moment));
    }
    transaction.commit();

    for (const quint64 id : bottles) {
        Bottle *bottle = m_cave.bottle(id);
        bottle->setDateOut(moment);
        bottle->setTag(QString());
        if (withNote)
            bottle->addAppreciation(notes.value(id), Appreciation(comment, rating));
    }
}

void BottleActions::restore(const Cave::IdSet &ids)
{
    const Cave::IdSet bottles = present(ids);
    if (bottles.isEmpty())
        return;
    SqlTransaction transaction(m_database);
    LocalData(m_database)
        .updateRecords("Bouteille", bottles,
                       {{"Bouteille_dSortie", QDateTime()}, {"TagCategory_id", bottleTagCategory}});
    transaction.commit();

    // Drops the field from the bottle in memory instead of setting an empty date.
    for (const quint64 id : bottles)
        m_cave.bottle(id)->removeValue(Bottle::dateOut);
}

PortalFailure BottleActions::remove(const Cave::IdSet &ids)
{
    const Cave::IdSet bottles = present(ids);
    if (bottles.isEmpty())
        return std::nullopt;

    LocalData local(m_database);
    SqlTransaction transaction(m_database);
    QList<quint64> known;
    // The states must be read while the rows still exist. A bottle in the Created state is unknown
    // to the portal and is deleted only here.
    for (const quint64 id : bottles) {
        if (local.recordSyncState("Bouteille", id) != SyncState::Created)
            known.append(id);
    }
    // Sorting gives the portal the same list for the same bottles, whatever order the set yields
    // them in.
    std::ranges::sort(known);
    for (const quint64 id : bottles)
        local.deleteBouteille(id);
    // Asked last before the commit: on failure the return leaves the transaction uncommitted, and
    // the local deletions are rolled back with it.
    if (PortalFailure failure = deleteOnPortal("Bouteille", known))
        return failure;
    transaction.commit();

    m_cave.removeBottles(bottles);
    return std::nullopt;
}

Cave::IdSet BottleActions::store(const Cave::IdSet &ids, quint64 storageId, quint64 caveId)
{
    const Cave::IdSet bottles = present(ids);
    if (bottles.isEmpty())
        return {};
    SqlTransaction transaction(m_database);
    LocalData(m_database).updateRecords("Bouteille", bottles, {{"ElementDeRangement_id", storageId}});
    transaction.commit();

    for (const quint64 id : bottles)
        m_cave.bottle(id)->setStorageId(storageId);
    // One element receives the whole set, so the bottles have either all left the given cellar or
    // all stayed in it; in the second case the result is empty.
    return CellarStorage(m_database).cellarOfStorage(storageId) == caveId ? Cave::IdSet() : bottles;
}

void BottleActions::edit(const Cave::IdSet &ids, ficmodif::Type kind, const QVariantList &result)
{
    QVariantHash columns;
    // Each case fills a pair: the columns for the database and the matching change for a bottle in
    // memory. The lambdas refer to the local values above, so they must not outlive this call.
    std::function<void(Bottle &)> show;
    const QVariant first = result.value(0);
    const QVariant second = result.value(1);
    switch (kind) {
    case ficmodif::Garde:
        columns = {{"Bouteille_gardeMin", first.toInt()}, {"Bouteille_gardeMax", second.toInt()}};
        show = [&](Bottle &bottle) {
            bottle.setGardeMin(first.toInt());
            bottle.setGardeMax(second.toInt());
        };
        break;
    case ficmodif::Format:
        // No capacity leaves both columns NULL, as a new bottle without one has them.
        if (second.isNull()) {
            columns = {{"Contenance_name", LocalData::sqlNull()}, {"Contenance_id", LocalData::sqlNull()}};
            show = [](Bottle &bottle) {
                bottle.removeValue(Bottle::contenanceName);
                bottle.removeValue(Bottle::contenanceId);
            };
        } else {
            columns = {{"Contenance_name", first.toString()}, {"Contenance_id", second.toULongLong()}};
            show = [&](Bottle &bottle) {
                bottle.setContenanceName(first.toString());
                bottle.setContenanceId(second.toULongLong());
            };
        }
        break;
    case ficmodif::Mil:
        columns = {{"Vin_millesime", first.toInt()}};
        show = [&](Bottle &bottle) { bottle.setMillesime(first.toInt()); };
        break;
    case ficmodif::Prix:
        columns = {{"Bouteille_prix", first.toFloat()}};
        show = [&](Bottle &bottle) { bottle.setPrice(first.toFloat()); };
        break;
    case ficmodif::Com:
        columns = {{"Bouteille_comment", first.toString()}};
        show = [&](Bottle &bottle) { bottle.setComment(first.toString()); };
        break;
    case ficmodif::DateIn:
        columns = {{"Bouteille_dEntree", first.toDateTime()}};
        show = [&](Bottle &bottle) { bottle.setDateIn(first.toDateTime()); };
        break;
    default:
        throw GenericException(__FILE__, __LINE__, "Not yet implemented");
    }

    // Reached after the switch, so an unsupported kind throws even when no bottle is left to
    // change.
    const Cave::IdSet bottles = present(ids);
    if (bottles.isEmpty())
        return;
    SqlTransaction transaction(m_database);
    LocalData(m_database).updateRecords("Bouteille", bottles, columns);
    transaction.commit();
    for (const quint64 id : bottles)
        show(*m_cave.bottle(id));
}

bool BottleActions::recolour(const Cave::IdSet &ids, const QString &name, quint64 colourId, const QString &rgb)
{
    // Position of the colour in the list that wineKeys() returns; it must follow any change of
    // that order.
    constexpr int colourKey = 1;
    // Bottles that share all keys after the colour change form one group, so 12 bottles of 2 wines
    // cost 2 requests and not 12.
    QMap<QList<quint64>, Cave::IdSet> byWine;
    for (const quint64 id : present(ids)) {
        QList<quint64> keys = wineKeys(*m_cave.bottle(id));
        keys[colourKey] = colourId;
        byWine[keys].insert(id);
    }
    if (byWine.isEmpty())
        return true;

    QList<QPair<Cave::IdSet, quint64>> wines;
    for (const auto &[keys, bottles] : byWine.asKeyValueRange()) {
        // A copy takes the portal's answer, so the bottles in the cave stay untouched if a later
        // wine fails. Taking the smallest id makes the choice of the copied bottle repeatable.
        Bottle probe(*m_cave.bottle(*std::ranges::min_element(bottles)));
        if (!fillBottleFromPortal(keys, &probe) || probe.getVinId() == 0)
            return false;
        wines.append({bottles, probe.getVinId()});
    }

    // Opened only once every wine has an id, so no transaction stays open during the requests and
    // a failed one has nothing to undo.
    SqlTransaction transaction(m_database);
    for (const auto &[bottles, wineId] : std::as_const(wines))
        LocalData(m_database)
            .updateRecords(
                "Bouteille", bottles,
                {{"Couleur_name", name}, {"Couleur_id", colourId}, {"Couleur_rvb", rgb}, {"Vin_id", wineId}});
    transaction.commit();

    for (const auto &[bottles, wineId] : std::as_const(wines)) {
        for (const quint64 id : bottles) {
            Bottle *bottle = m_cave.bottle(id);
            bottle->setRobeName(name);
            bottle->setRobeId(colourId);
            bottle->setRobeRVB(rgb);
            bottle->setVinId(wineId);
        }
    }
    return true;
}

quint64 BottleActions::addNote(const Cave::IdSet &ids, int rating, const QString &comment)
{
    const Cave::IdSet bottles = present(ids);
    if (bottles.isEmpty())
        return 0;
    const QDateTime now = QDateTime::currentDateTime();
    QList<QPair<quint64, quint64>> notes;
    SqlTransaction transaction(m_database);
    for (const quint64 id : bottles)
        notes.append({id, insertNote(id, rating, comment, now)});
    transaction.commit();

    for (const auto &[bottleId, noteId] : std::as_const(notes))
        m_cave.bottle(bottleId)->addAppreciation(noteId, Appreciation(comment, rating));
    // The list cannot be empty here, as an empty set returned earlier.
    return notes.last().first;
}

quint64 BottleActions::removeNote(quint64 noteId)
{
    QSqlQuery note = runSql(
        m_database, "SELECT Bouteille_id AS fkBottle, syncState FROM Appreciation WHERE Appreciation_id = ?", {noteId});
    if (!note.next())
        throw GenericException(__FILE__, __LINE__, tr("No bottle linked to the appreciation"));
    const quint64 bottleId = note.value("fkBottle").toULongLong();
    const bool neverSent = note.value("syncState").toInt() == SyncState::Created;

    SqlTransaction transaction(m_database);
    if (neverSent)
        runSql(m_database, "DELETE FROM Appreciation WHERE Appreciation_id = ?", {noteId});
    else
        runSql(m_database,
               "UPDATE Appreciation SET syncState = ?, Appreciation_ddm = ?, Appreciation_isEnabled = ? "
               "WHERE Appreciation_id = ?",
               {int(SyncState::Modified), storedValue(QDateTime::currentDateTime()), disabledNote, noteId});
    transaction.commit();

    // The cave may not hold the note's bottle; the database is changed all the same and the id is
    // still returned.
    if (Bottle *bottle = m_cave.bottle(bottleId))
        bottle->removeAppreciation(noteId);
    return bottleId;
}

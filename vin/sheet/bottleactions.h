#pragma once

#include "cave.h"
#include "ficmodif.h"
#include "portaldeletion.h"

#include <QCoreApplication>
#include <QSqlDatabase>

/// The changes that the user makes to bottles of a cellar. Each is one transaction, rolled back on any failure, and the
/// bottles in memory change only once it is committed. Ids of bottles that the cellar no longer holds are skipped.
/// Database failures throw SqlException.
class BottleActions
{
    Q_DECLARE_TR_FUNCTIONS(BottleActions)

public:
    BottleActions(const QSqlDatabase &database, Cave &cave) : m_database(database), m_cave(cave) {}

    /// Takes the bottles out at that moment and frees their tags. With a rating of 0 to 10, and either a rating above 0
    /// or a comment, each gets a tasting note of that moment.
    void consume(const Cave::IdSet &ids, const QDateTime &moment, int rating = -1, const QString &comment = {});
    /// Puts consumed bottles back in stock; their tags and notes stay as they are.
    void restore(const Cave::IdSet &ids);

    /// Deletes the bottles here and, for those that it knows, on the portal; all or nothing. The cellar drops them
    /// after the commit.
    [[nodiscard]] PortalFailure remove(const Cave::IdSet &ids);

    /// Puts the bottles into a storage element, and returns those that it takes out of the given cellar.
    Cave::IdSet store(const Cave::IdSet &ids, quint64 storageId, quint64 caveId);

    /// Writes the result of the field editor of that kind to every bottle. Not for the colour: see recolour().
    /// Throws GenericException for a kind that edits no field of a bottle.
    void edit(const Cave::IdSet &ids, ficmodif::Type kind, const QVariantList &result);

    /// Gives the bottles a new colour. The portal names the wine of each set of keys, with the new colour, once per
    /// wine. False when a request fails or names no wine: then nothing has changed.
    [[nodiscard]] bool recolour(const Cave::IdSet &ids, const QString &name, quint64 colourId, const QString &rgb);

    /// Gives each bottle the same new note, and returns the last bottle that got one, or 0.
    quint64 addNote(const Cave::IdSet &ids, int rating, const QString &comment);
    /// A note that the portal never had is deleted; any other is disabled for the next synchronisation to carry.
    /// Returns its bottle. Throws GenericException when there is no such note.
    quint64 removeNote(quint64 noteId);

private:
    Cave::IdSet present(const Cave::IdSet &ids) const;
    /// Inserts a note and returns its id.
    quint64 insertNote(quint64 bottleId, int rating, const QString &comment, const QDateTime &moment) const;

    QSqlDatabase m_database;
    Cave &m_cave;
};

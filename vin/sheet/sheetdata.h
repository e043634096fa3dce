#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>

/// A stored tasting note as the lists show it.
struct NoteRow
{
    quint64 id = 0;
    uint rank = 0;
    QString comment;
    QDateTime moment;
};

// What the bottle sheet reads that the cellar in memory does not hold. Each throws SqlException.

/// The bottle's row with its storage element and supplier; an empty record when there is no such bottle.
QSqlRecord bottleSheetRow(const QSqlDatabase &database, quint64 bottleId);

/// The notes of a bottle that are not deleted, newest first.
QList<NoteRow> bottleNotes(const QSqlDatabase &database, quint64 bottleId);

/// The notes of the bottles of a wine and vintage in one cellar, consumed bottles included, newest first.
QList<NoteRow> wineNotes(const QSqlDatabase &database, quint64 wineId, uint vintage, quint64 caveId);

#pragma once

#include "synctables.h"

#include <QSqlDatabase>

/// The columns of each row that the user changed on this device since the row was last synchronised, so that an
/// update sends those columns only and a download takes the portal's values for the others.
///
/// They are kept in a table of the device's own, SyncChange, which is never sent. The application's connection has
/// temporary triggers that fill it on every UPDATE of a sent column of a row that is not synchronised, whichever
/// statement writes it; the synchronisation works on a connection of its own, which has none, so its writes are never
/// taken for the user's. A row in state Modified with nothing recorded was changed before the table existed, or
/// without the triggers: it goes up whole.
namespace SyncChanges {

using Columns = QHash<quint64, QStringList>;

/// Creates the table when the file lacks it. A file without the synchronised tables is left alone.
void prepare(const QSqlDatabase &database);

/// Has the connection record what its statements change, and forget the rows it deletes. Call it again after the
/// schema has changed; it does nothing when the synchronised tables are not there yet. Returns whether it records.
bool recordOn(const QSqlDatabase &database);

/// Stops a connection from recording while it lives, should it do so, and has it record again afterwards.
class Pause
{
public:
    explicit Pause(const QSqlDatabase &database);
    ~Pause();
    Q_DISABLE_COPY_MOVE(Pause)

private:
    QSqlDatabase m_database;
    bool m_recording;
};

/// The recorded columns of the table's rows, in the order of its sent columns, by row id.
Columns recorded(const QSqlDatabase &database, const SyncTable &table, const QString &rows = "1");

/// Records columns of rows that have changes recorded already; a row without any goes up whole anyway.
void add(const QSqlDatabase &database, const SyncTable &table, const QStringList &columns, const QString &rows);

/// Records columns of one row, whatever it has recorded.
void add(const QSqlDatabase &database, const SyncTable &table, quint64 row, const QStringList &columns);

/// Marks those rows that the portal has as changed in these columns, before the synchronisation changes them on the
/// user's behalf. A row that goes up whole, or is new, needs nothing more.
void markChanged(const QSqlDatabase &database, const SyncTable &table, const QStringList &columns, const QString &rows);

/// Forgets these recorded columns of those rows; no column, nothing.
void forget(const QSqlDatabase &database, const SyncTable &table, const QString &rows, const QStringList &columns);

/// Forgets every recorded column of those rows.
void forgetRows(const QSqlDatabase &database, const SyncTable &table, const QString &rows);

/// Forgets what was recorded of rows that have nothing more to send, or are gone.
void forgetSettled(const QSqlDatabase &database);

/// Makes the records follow rows whose ids change, as listed in the temporary table Move (oldId, newId).
void followMoves(const QSqlDatabase &database, const SyncTable &table);

} // namespace SyncChanges

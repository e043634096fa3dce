#pragma once

#include "remotedata.h"

#include <functional>

/// A column that holds the id of a row of a synchronised table.
struct SyncReference
{
    enum Need { Optional, Required };

    QString column;
    Need need;

    /// The table referred to: the column's name without "_id" or "_ref".
    QString parent() const { return column.section('_', 0, 0); }
};

/// What every phase of the synchronisation needs to know of one table.
struct SyncTable
{
    using Request = std::function<RemoteData::Rows(RemoteData &, const SyncTable &, const QDateTime &since)>;
    using Select = std::function<RemoteData::Rows(RemoteData &, const SyncTable &, const QStringList &conditions)>;

    QString name;
    const char *untranslatedTitle;
    /// The request for the rows changed since a portal time.
    Request download;
    /// The columns of a downloaded row, the id first.
    QStringList columns;
    /// The columns that the portal takes from a device; none for a table that only comes down.
    QStringList sentColumns = {};
    QList<SyncReference> references = {};
    /// The condition on rows that belong to no user, and so only come down.
    QString sharedRows = "FALSE";
    /// The request for the rows that meet conditions, for a table whose download takes them.
    Select select = {};

    QString title() const;
    QString idColumn() const { return name + "_id"; }
    QString stampColumn() const { return name + "_ddm"; }
    QString changedSince(const QDateTime &since) const;
};

/// The synchronised tables, parents first.
const QList<SyncTable> &syncTables();
/// The description of a synchronised table.
const SyncTable &syncTable(const QString &name);

/// The columns that the program reads, by table, which a file of its own version has.
QMap<QString, QStringList> readColumns();

/// The table and column of every local reference to the rows of a table.
QList<QPair<QString, QString>> referencesTo(const SyncTable &table);

/// Ids as the content of an SQL list.
template <typename Ids>
QString sqlIdList(const Ids &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const quint64 id : ids)
        texts << QString::number(id);
    return texts.join(',');
}

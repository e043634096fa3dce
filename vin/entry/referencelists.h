#pragma once

#include "remotedata.h"

#include <QSqlDatabase>

/// A record that a list offers.
struct ListEntry
{
    QString name;
    quint64 id;
};
using ListEntries = QList<ListEntry>;

/// The records of a portal table such as "Couleur", by name. A failure stays in the client's last error.
ListEntries portalEntries(RemoteData &remote, const QString &table, const QStringList &conditions, bool useCache);

/// Every locality, whoever added it, fresh from the portal.
ListEntries allLocalities(RemoteData &remote);

/// The records of that table which the stored bottles refer to, by name. Throws SqlException.
ListEntries storedEntries(const QSqlDatabase &database, const QString &table);

/// The given columns of those records, by id. Throws SqlException.
QHash<quint64, QStringList> storedReferences(const QSqlDatabase &database, const QString &table,
                                             const QStringList &columns);

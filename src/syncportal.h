#pragma once

#include "synctables.h"

#include <QCoreApplication>

/// Row ids by table name.
using IdsByTable = QHash<QString, QSet<quint64>>;

/// The portal as the synchronisation sees it: an answer is complete and of the right shape, or GenericException is
/// thrown.
class SyncPortal
{
    Q_DECLARE_TR_FUNCTIONS(SyncPortal)

public:
    /// The portal's clock, and how many rows of each table had changed by then.
    struct Changes
    {
        QDateTime clock;
        QHash<QString, int> counts;
    };

    /// The portal's stamp on the rows it took, and their ids in the order they were sent.
    struct Receipt
    {
        QDateTime stamp;
        QList<quint64> ids;
    };

    explicit SyncPortal(RemoteData &remote) : m_remote(remote) {}

    QString creationScript(const QString &version);
    QStringList migrationScripts(const QString &from, const QString &to);

    /// Letters and digits that identify the account, even among those of other portals.
    QString accountKey();

    Receipt insert(const SyncTable &table, const QStringList &fields, const QList<QVariantHash> &rows);
    QDateTime update(const SyncTable &table, const QStringList &fields, const QList<QVariantHash> &rows);

    Changes changesSince(const QDateTime &since);
    RemoteData::Rows download(const SyncTable &table, const QDateTime &since, int expectedCount);
    /// The portal's rows of those ids, each of which it must have.
    RemoteData::Rows downloadRows(const SyncTable &table, const QList<quint64> &ids);

    QHash<QString, int> rowCounts();
    /// The ids of all the user's rows, at one moment.
    IdsByTable listIds();

private:
    QStringList accountRow(const QStringList &fields);
    void requireSuccess() const;
    static void requireComplete(bool complete);
    static quint64 number(const QString &text);

    RemoteData &m_remote;
};

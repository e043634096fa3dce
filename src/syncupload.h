#pragma once

#include "syncportal.h"
#include "syncstate.h"

#include <QSqlDatabase>

/// Sends the unsent rows of one table, a batch at a time. No transaction is open while the portal is asked.
class SyncUpload
{
public:
    SyncUpload(const QSqlDatabase &database, SyncPortal &portal, const SyncTable &table);

    /// Sends the rows in state Created, each after its parents, and gives them their portal ids. Returns their number.
    int sendNew();

    /// Sends the rows in state Modified, except those deleted on the portal. Returns their number.
    int sendUpdated(const QSet<quint64> &gone);

    /// Sends these rows as they are now, whatever their state, as changes of rows that the portal has.
    int sendAgain(const QSet<quint64> &ids);

    /// The sizes in bytes of the rows that the portal cannot take, which stay unsent. The others went without them.
    const QList<qsizetype> &tooLarge() const { return m_tooLarge; }

private:
    struct Batch
    {
        QList<quint64> ids;
        QList<QVariantHash> rows;
        /// Differs later when another connection has written to the file.
        QVariant fileVersion;
    };

    /// Sends what matches, in batches; `sent`, when given, gathers what went, which no later batch takes again.
    int sendAsUpdates(const QString &condition, QList<quint64> *sent = nullptr);
    /// The next rows to send, in order of id, as many as one request takes.
    Batch nextBatch(const QString &condition, const QStringList &fields, bool inserting);
    /// Every row that matches, in order of id.
    Batch read(const QString &condition) const;
    QSqlQuery select(const QString &condition, int limit) const;
    QVariantHash rowOf(const QSqlQuery &query) const;
    QString isSendable(SyncState::Value state) const;
    QVariant fileVersion() const;
    void acknowledge(const Batch &batch, const QDateTime &stamp);

    QSqlDatabase m_database;
    SyncPortal &m_portal;
    const SyncTable &m_table;
    /// The columns read: the id, the key and the sent columns.
    const QStringList m_columns;
    QList<quint64> m_tooLargeIds;
    QList<qsizetype> m_tooLarge;
};

#pragma once

#include "syncportal.h"
#include "syncstate.h"

#include <QSqlDatabase>

/// Sends the unsent rows of one table, a batch at a time. No transaction is open while the portal is asked.
class SyncUpload
{
public:
    SyncUpload(const QSqlDatabase &database, SyncPortal &portal, const SyncTable &table);

    /// Sends the rows in state Created, whole, each after its parents, and gives them their portal ids. A copy that
    /// the portal answers with the id of another copy of the same thing gives way to it: the columns that the user
    /// changed on it go onto that one, to be sent by sendUpdated(). Returns their number.
    int sendNew();

    /// Sends the rows in state Modified, except those deleted on the portal: the columns that the user changed, or
    /// every column when those are not known. Returns their number.
    int sendUpdated(const QSet<quint64> &gone);

    /// Sends these columns of these rows as they are now, whatever their state, as changes of rows that the portal
    /// has.
    int sendAgain(const QSet<quint64> &ids, const QStringList &columns);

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

    /// Sends these columns of what matches, in batches; `sent` gathers what went, which no later batch takes again.
    int sendAsUpdates(const QString &condition, const QStringList &columns, QList<quint64> &sent);
    /// The next rows to send, in order of id, as many as one request takes.
    Batch nextBatch(const QString &condition, const QStringList &fields, bool inserting);
    /// Every row that matches, in order of id.
    Batch read(const QString &condition) const;
    QSqlQuery select(const QString &condition, int limit) const;
    QVariantHash rowOf(const QSqlQuery &query) const;
    QString isSendable(SyncState::Value state) const;
    QVariant fileVersion() const;
    /// Marks the rows as synchronised and forgets the recorded changes of the sent columns, except for those that were
    /// edited while the request was under way and the copies in `keep`.
    void acknowledge(const Batch &batch, const QDateTime &stamp, const QStringList &sentColumns,
                     const QSet<quint64> &keep = {});

    QSqlDatabase m_database;
    SyncPortal &m_portal;
    const SyncTable &m_table;
    /// The columns read: the id, the key and the sent columns.
    const QStringList m_columns;
    QList<quint64> m_tooLargeIds;
    QList<qsizetype> m_tooLarge;
};

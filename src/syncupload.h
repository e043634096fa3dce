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

private:
    struct Batch
    {
        QList<quint64> ids;
        QList<QVariantHash> rows;
        /// Differs later when another connection has written to the file.
        QVariant fileVersion;
    };

    Batch read(const QString &condition) const;
    QString isSendable(SyncState::Value state) const;
    QVariant fileVersion() const;
    void acknowledge(const Batch &batch, const QDateTime &stamp);

    QSqlDatabase m_database;
    SyncPortal &m_portal;
    const SyncTable &m_table;
};

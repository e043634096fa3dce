#include "syncupload.h"

#include "checkedsql.h"
#include "syncids.h"

namespace {

constexpr int batchSize = 2500;

// The portal recognises a row that it has already taken by this random value, so a lost reply doubles nothing.
constexpr char keyColumn[] = "syncKey";

} // namespace

SyncUpload::SyncUpload(const QSqlDatabase &database, SyncPortal &portal, const SyncTable &table)
    : m_database(database), m_portal(portal), m_table(table)
{}

int SyncUpload::sendNew()
{
    const QStringList fields = m_table.sentColumns + QStringList{keyColumn};
    int count = 0;
    for (Batch batch; !(batch = read(isSendable(SyncState::Created))).ids.isEmpty();) {
        const SyncPortal::Receipt receipt = m_portal.insert(m_table, fields, batch.rows);
        IdMap newIds;
        for (qsizetype i = 0; i < batch.ids.size(); ++i)
            newIds[batch.ids[i]] = receipt.ids[i];

        SqlTransaction transaction(m_database);
        acknowledge(batch, receipt.stamp);
        renumberIds(m_database, m_table, newIds);
        transaction.commit();
        count += int(batch.ids.size());
    }
    return count;
}

int SyncUpload::sendUpdated(const QSet<quint64> &gone)
{
    const QStringList fields = m_table.sentColumns + QStringList{m_table.idColumn()};
    const QString condition =
        QString("%1 AND NOT (%2) AND %3 NOT IN (%4)")
            .arg(isSendable(SyncState::Modified), m_table.sharedRows, m_table.idColumn(), sqlIdList(gone));
    int count = 0;
    for (Batch batch; !(batch = read(condition)).ids.isEmpty();) {
        const QDateTime stamp = m_portal.update(m_table, fields, batch.rows);
        SqlTransaction transaction(m_database);
        acknowledge(batch, stamp);
        transaction.commit();
        count += int(batch.ids.size());
    }
    return count;
}

SyncUpload::Batch SyncUpload::read(const QString &condition) const
{
    const QStringList columns = QStringList{m_table.idColumn(), keyColumn} + m_table.sentColumns;
    Batch batch{{}, {}, fileVersion()};
    QSqlQuery rows = runSql(m_database,
                            QString("SELECT %1 FROM `%2` AS own WHERE %3 ORDER BY 1 LIMIT ?")
                                .arg(columns.join(", "), m_table.name, condition),
                            {batchSize});
    while (rows.next()) {
        QVariantHash row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns[i], rows.value(i));
        batch.ids << rows.value(0).toULongLong();
        batch.rows << row;
    }
    return batch;
}

/// A row can go when the portal knows every row that it refers to.
QString SyncUpload::isSendable(SyncState::Value state) const
{
    QStringList conditions{QString("syncState = %1").arg(state)};
    for (const SyncReference &reference : m_table.references) {
        const QString known = QString("EXISTS (SELECT 1 FROM `%1` WHERE %1_id = own.%2 AND syncState <> %3)")
                                  .arg(reference.parent(), reference.column, QString::number(SyncState::Created));
        conditions << (reference.need == SyncReference::Required ? known : reference.column + " IS NULL OR " + known);
    }
    return buildWhereClause(conditions);
}

QVariant SyncUpload::fileVersion() const
{
    return sqlValue(m_database, "PRAGMA data_version");
}

/// Marks the rows as synchronised, except those that were edited while the request was under way.
void SyncUpload::acknowledge(const Batch &batch, const QDateTime &stamp)
{
    const QString inBatch = QString("%1 IN (%2)").arg(m_table.idColumn(), sqlIdList(batch.ids));
    QList<quint64> edited;
    if (fileVersion() != batch.fileVersion) {
        const Batch current = read(inBatch);
        for (qsizetype i = 0; i < current.ids.size(); ++i) {
            const auto sent = std::ranges::lower_bound(batch.ids, current.ids[i]) - batch.ids.begin();
            if (current.rows[i] != batch.rows[sent])
                edited << current.ids[i];
        }
    }
    runSql(m_database,
           QString("UPDATE `%1` SET syncState = IIF(%1_id IN (%2), ?, ?), %3 = NULL, %1_ddm = ? WHERE %4")
               .arg(m_table.name, sqlIdList(edited), keyColumn, inBatch),
           {SyncState::Modified, SyncState::Synchronised, Flux::formatDateTime(stamp)});
}

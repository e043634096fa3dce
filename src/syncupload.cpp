#include "syncupload.h"

#include "checkedsql.h"
#include "syncchanges.h"
#include "syncdownload.h"
#include "syncids.h"

namespace {

constexpr int batchRows = 2500;
/// Well below what the portal takes, so that a request goes up in good time on a slow line too.
constexpr qsizetype batchBytes = qsizetype(4) << 20;

// The portal recognises a row that it has already taken by this random value, so a lost reply doubles nothing.
constexpr char keyColumn[] = "syncKey";

} // namespace

SyncUpload::SyncUpload(const QSqlDatabase &database, SyncPortal &portal, const SyncTable &table)
    : m_database(database), m_portal(portal), m_table(table),
      m_columns(QStringList{table.idColumn(), keyColumn} + table.sentColumns)
{}

int SyncUpload::sendNew()
{
    const QStringList fields = m_table.sentColumns + QStringList{keyColumn};
    int count = 0;
    const QString condition = isSendable(SyncState::Created);
    for (Batch batch; !(batch = nextBatch(condition, fields, true)).ids.isEmpty();) {
        const SyncPortal::Receipt receipt = m_portal.insert(m_table, fields, batch.rows);
        IdMap newIds;
        // A key "FAMILY:COPY" names one of the copies that devices made of one thing; the portal keeps the first
        // that reached it, and may have answered with its id. What the portal holds under those ids comes down.
        QSet<quint64> copies;
        QList<quint64> portalCopies;
        for (qsizetype i = 0; i < batch.ids.size(); ++i) {
            newIds[batch.ids[i]] = receipt.ids[i];
            if (batch.rows[i].value(keyColumn).toString().contains(':')) {
                copies << batch.ids[i];
                portalCopies << receipt.ids[i];
            }
        }
        const RemoteData::Rows kept = portalCopies.isEmpty() || !m_table.select
                                          ? RemoteData::Rows()
                                          : m_portal.downloadRows(m_table, portalCopies);

        SqlTransaction transaction(m_database);
        // A copy keeps what the user changed on it, to be sent onto whichever copy the portal kept.
        acknowledge(batch, receipt.stamp, m_table.sentColumns, copies);
        const IdMap moves = renumberIds(m_database, m_table, newIds);
        if (!kept.isEmpty())
            storeDownloadedRows(m_database, m_table, kept);
        transaction.commit();
        for (quint64 &id : m_tooLargeIds)
            id = moves.value(id, id);
        count += int(batch.ids.size());
    }
    return count;
}

int SyncUpload::sendUpdated(const QSet<quint64> &gone)
{
    const QString condition =
        QString("%1 AND NOT (%2) AND %3 NOT IN (%4)")
            .arg(isSendable(SyncState::Modified), m_table.sharedRows, m_table.idColumn(), sqlIdList(gone));
    // Rows with the same changed columns share requests; those whose changes are not known go whole.
    QMap<QStringList, QList<quint64>> byColumns;
    for (const auto &[row, columns] : SyncChanges::recorded(m_database, m_table, condition).asKeyValueRange())
        byColumns[columns.isEmpty() ? m_table.sentColumns : columns] << row;

    QList<quint64> sent;
    int count = sendAsUpdates(QString("%1 AND %2 NOT IN (SELECT SyncChange_row FROM SyncChange"
                                      " WHERE SyncChange_table = '%3')")
                                  .arg(condition, m_table.idColumn(), m_table.name),
                              m_table.sentColumns, sent);
    for (const auto &[columns, rows] : byColumns.asKeyValueRange()) {
        count += sendAsUpdates(QString("%1 AND %2 IN (%3)").arg(condition, m_table.idColumn(), sqlIdList(rows)),
                               columns, sent);
    }
    return count;
}

int SyncUpload::sendAgain(const QSet<quint64> &ids, const QStringList &columns)
{
    // Each batch leaves out what went before it, since these rows may be in any state once sent.
    QList<quint64> sent;
    return sendAsUpdates(QString("%1 IN (%2)").arg(m_table.idColumn(), sqlIdList(ids)), columns, sent);
}

int SyncUpload::sendAsUpdates(const QString &condition, const QStringList &columns, QList<quint64> &sent)
{
    const QStringList fields = columns + QStringList{m_table.idColumn()};
    const auto unsent = [&] {
        return QString("%1 AND %2 NOT IN (%3)").arg(condition, m_table.idColumn(), sqlIdList(sent));
    };
    int count = 0;
    for (Batch batch; !(batch = nextBatch(unsent(), fields, false)).ids.isEmpty();) {
        const QDateTime stamp = m_portal.update(m_table, fields, batch.rows);
        SqlTransaction transaction(m_database);
        acknowledge(batch, stamp, columns);
        transaction.commit();
        sent += batch.ids;
        count += int(batch.ids.size());
    }
    return count;
}

SyncUpload::Batch SyncUpload::nextBatch(const QString &condition, const QStringList &fields, bool inserting)
{
    const qsizetype separatorBytes = qstrlen(Flux::rowSeparator);
    Batch batch{{}, {}, fileVersion()};
    qsizetype bytes = 0;
    const QString unsent =
        QString("%1 AND %2 NOT IN (%3)").arg(condition, m_table.idColumn(), sqlIdList(m_tooLargeIds));
    for (QSqlQuery rows = select(unsent, batchRows); rows.next();) {
        const QVariantHash row = rowOf(rows);
        const qsizetype size = RemoteData::uploadedRowSize(fields, row, inserting);
        if (size > RemoteData::MaxValueBytes) {
            m_tooLargeIds << rows.value(0).toULongLong();
            m_tooLarge << size;
            continue;
        }
        // A row larger than a batch goes alone.
        if (!batch.ids.isEmpty() && bytes + separatorBytes + size > batchBytes)
            break;
        bytes += (batch.ids.isEmpty() ? 0 : separatorBytes) + size;
        batch.ids << rows.value(0).toULongLong();
        batch.rows << row;
    }
    return batch;
}

SyncUpload::Batch SyncUpload::read(const QString &condition) const
{
    Batch batch{{}, {}, fileVersion()};
    for (QSqlQuery rows = select(condition, -1); rows.next();) {
        batch.ids << rows.value(0).toULongLong();
        batch.rows << rowOf(rows);
    }
    return batch;
}

QSqlQuery SyncUpload::select(const QString &condition, int limit) const
{
    return runSql(m_database,
                  QString("SELECT %1 FROM `%2` AS own WHERE %3 ORDER BY 1 LIMIT ?")
                      .arg(m_columns.join(", "), m_table.name, condition),
                  {limit});
}

QVariantHash SyncUpload::rowOf(const QSqlQuery &query) const
{
    QVariantHash row;
    row.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        row.insert(m_columns[i], query.value(i));
    return row;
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

void SyncUpload::acknowledge(const Batch &batch, const QDateTime &stamp, const QStringList &sentColumns,
                             const QSet<quint64> &keep)
{
    const auto inList = [this](const auto &ids) {
        return QString("%1 IN (%2)").arg(m_table.idColumn(), sqlIdList(ids));
    };
    // A row edited meanwhile keeps the record of the columns that now differ from what went.
    QList<quint64> edited;
    QHash<quint64, QStringList> editedColumns;
    if (fileVersion() != batch.fileVersion) {
        const Batch current = read(inList(batch.ids));
        for (qsizetype i = 0; i < current.ids.size(); ++i) {
            const auto sent = std::ranges::lower_bound(batch.ids, current.ids[i]) - batch.ids.begin();
            if (current.rows[i] == batch.rows[sent])
                continue;
            edited << current.ids[i];
            for (const QString &column : sentColumns) {
                if (current.rows[i].value(column) != batch.rows[sent].value(column))
                    editedColumns[current.ids[i]] << column;
            }
        }
    }
    QList<quint64> settled;
    for (const quint64 id : batch.ids) {
        if (!keep.contains(id) && !edited.contains(id))
            settled << id;
    }
    SyncChanges::forget(m_database, m_table, inList(settled), sentColumns);
    for (const quint64 id : std::as_const(edited)) {
        if (keep.contains(id))
            continue;
        QStringList unchanged = sentColumns;
        for (const QString &column : editedColumns.value(id))
            unchanged.removeAll(column);
        SyncChanges::forget(m_database, m_table, inList(QList<quint64>{id}), unchanged);
    }
    runSql(m_database,
           QString("UPDATE `%1` SET syncState = IIF(%1_id IN (%2) OR %1_id IN (SELECT SyncChange_row FROM SyncChange"
                   " WHERE SyncChange_table = '%1'), ?, ?), %3 = NULL, %1_ddm = ? WHERE %4")
               .arg(m_table.name, sqlIdList(edited), keyColumn, inList(batch.ids)),
           {SyncState::Modified, SyncState::Synchronised, Flux::formatDateTime(stamp)});
}

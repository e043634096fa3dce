#include "syncdownload.h"

#include "checkedsql.h"
#include "syncchanges.h"
#include "syncids.h"
#include "syncstate.h"

namespace {

QVariant localValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

/// Whether the portal's text is all that the wire could carry of the local value, as "c?ur" is of "cœur".
bool isEcho(const QString &text, const QVariant &local)
{
    if (local.typeId() == QMetaType::Double && !local.isNull())
        return !text.isEmpty() && text.toDouble() == local.toDouble();
    const QString localText = local.isNull() ? QString() : local.toString();
    return text == localText || text == Flux::wireValue(localText);
}

/// The prepared statements that write the downloaded rows of one table.
class RowWriter
{
public:
    /// Reads the local rows of those ids at once: statements one at a time would cost more than all the rest.
    RowWriter(const QSqlDatabase &database, const SyncTable &table, const QSet<quint64> &ids)
        : m_table(table), m_changed(SyncChanges::recorded(
                              database, table,
                              QString("syncState = %1 AND %2 IN (%3)")
                                  .arg(QString::number(SyncState::Modified), table.idColumn(), sqlIdList(ids))))
    {
        const QString columns = table.columns.join(", ");
        const QString values = QStringList(table.columns.size(), "?").join(", ");
        const QString isOverwritable =
            QString("syncState = %1 OR %2").arg(SyncState::Synchronised).arg(table.sharedRows);
        QSqlQuery local = runSql(database, QString("SELECT %2, %3 FROM `%1` WHERE %1_id IN (%4)")
                                               .arg(table.name, columns, isOverwritable, sqlIdList(ids)));
        const int width = int(table.columns.size()) + 1;
        while (local.next()) {
            QVariantList row;
            row.reserve(width);
            for (int i = 0; i < width; ++i)
                row << local.value(i);
            m_local.insert(row.first().toULongLong(), row);
        }
        m_insert = prepareSql(database, QString("INSERT INTO `%1` (%2) VALUES (%3)").arg(table.name, columns, values));
        m_update =
            prepareSql(database, QString("UPDATE `%1` SET (%2) = (%3), syncState = %4 WHERE %1_id = ?")
                                     .arg(table.name, columns, values, QString::number(SyncState::Synchronised)));
        m_merge = prepareSql(database,
                             QString("UPDATE `%1` SET (%2) = (%3) WHERE %1_id = ?").arg(table.name, columns, values));
    }

    /// Returns whether anything changed.
    bool write(const QStringList &row)
    {
        const quint64 id = row.first().toULongLong();
        if (const auto local = m_local.constFind(id); local != m_local.cend())
            return update(row, *local);

        QVariantList values;
        values.reserve(row.size() + 1);
        for (const QString &text : row)
            values << localValue(text);
        execSql(m_insert, values);
        m_local.insert(id, values << true);
        return true;
    }

private:
    /// A row with changes to send keeps the columns that the user changed, and stays to be sent.
    bool update(const QStringList &row, const QVariantList &local)
    {
        const bool isOverwritable = local.at(row.size()).toBool();
        const auto changed = m_changed.constFind(row.first().toULongLong());
        const bool merges = !isOverwritable && changed != m_changed.cend() && !changed->isEmpty();
        if (!isOverwritable && !merges)
            return false;
        bool differs = false;
        QVariantList values;
        values.reserve(row.size() + 1);
        for (int i = 0; i < row.size(); ++i) {
            const QString &column = m_table.columns[i];
            const bool kept = merges && (changed->contains(column) || column == m_table.stampColumn());
            const bool same = kept || isEcho(row[i], local.at(i));
            values << (same ? local.at(i) : localValue(row[i]));
            differs |= !same;
        }
        if (differs)
            execSql(merges ? m_merge : m_update, values << row.first().toLongLong());
        return differs;
    }

    const SyncTable &m_table;
    /// The columns that the user changed on rows with changes to send.
    const SyncChanges::Columns m_changed;
    /// The local rows by id, each followed by whether a download may overwrite it.
    QHash<quint64, QVariantList> m_local;
    QSqlQuery m_insert;
    QSqlQuery m_update;
    QSqlQuery m_merge;
};

} // namespace

int storeDownloadedRows(const QSqlDatabase &database, const SyncTable &table, const RemoteData::Rows &rows)
{
    QSet<quint64> ids;
    for (const QStringList &row : rows)
        ids << row.first().toULongLong();

    SqlTransaction transaction(database);
    vacateIds(database, table, ids);
    RowWriter writer(database, table, ids);
    int count = 0;
    for (const QStringList &row : rows)
        count += writer.write(row);
    reserveReferencedIds(database);
    transaction.commit();
    return count;
}

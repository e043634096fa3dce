#include "syncdownload.h"

#include "checkedsql.h"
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
    bool update(const QStringList &row, const QVariantList &local)
    {
        const bool isOverwritable = local.at(row.size()).toBool();
        bool differs = false;
        QVariantList values;
        values.reserve(row.size() + 1);
        for (int i = 0; i < row.size(); ++i) {
            const bool same = isEcho(row[i], local.at(i));
            values << (same ? local.at(i) : localValue(row[i]));
            differs |= !same;
        }
        if (isOverwritable && differs)
            execSql(m_update, values << row.first().toLongLong());
        return isOverwritable && differs;
    }

    /// The local rows by id, each followed by whether a download may overwrite it.
    QHash<quint64, QVariantList> m_local;
    QSqlQuery m_insert;
    QSqlQuery m_update;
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

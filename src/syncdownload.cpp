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
    RowWriter(const QSqlDatabase &database, const SyncTable &table)
    {
        const QString columns = table.columns.join(", ");
        const QString values = QStringList(table.columns.size(), "?").join(", ");
        const QString isOverwritable =
            QString("syncState = %1 OR %2").arg(SyncState::Synchronised).arg(table.sharedRows);
        m_select = prepareSql(
            database, QString("SELECT %2, %3 FROM `%1` WHERE %1_id = ?").arg(table.name, columns, isOverwritable));
        m_insert = prepareSql(database, QString("INSERT INTO `%1` (%2) VALUES (%3)").arg(table.name, columns, values));
        m_update =
            prepareSql(database, QString("UPDATE `%1` SET (%2) = (%3), syncState = %4 WHERE %1_id = ?")
                                     .arg(table.name, columns, values, QString::number(SyncState::Synchronised)));
    }

    /// Returns whether anything changed.
    bool write(const QStringList &row)
    {
        execSql(m_select, {row.first().toLongLong()});
        if (m_select.next())
            return update(row);
        QVariantList values;
        values.reserve(row.size());
        for (const QString &text : row)
            values << localValue(text);
        execSql(m_insert, values);
        return true;
    }

private:
    bool update(const QStringList &row)
    {
        const bool isOverwritable = m_select.value(int(row.size())).toBool();
        bool differs = false;
        QVariantList values;
        values.reserve(row.size() + 1);
        for (int i = 0; i < row.size(); ++i) {
            const QVariant local = m_select.value(i);
            const bool same = isEcho(row[i], local);
            values << (same ? local : localValue(row[i]));
            differs |= !same;
        }
        m_select.finish();
        if (isOverwritable && differs)
            execSql(m_update, values << row.first().toLongLong());
        return isOverwritable && differs;
    }

    QSqlQuery m_select;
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
    RowWriter writer(database, table);
    int count = 0;
    for (const QStringList &row : rows)
        count += writer.write(row);
    reserveReferencedIds(database);
    transaction.commit();
    return count;
}

/*
 * Turns ids into rows of one table. record() answers from the cache and queries on a miss, while
 * forEachRow() fills the cache as it walks. Both go through run(), which binds, executes and logs
 * errors. A subclass has to call forget() after a write, or the old row may still be served.
 */
#include "recordfactory.h"

#include "orderdatabase.h"
#include "sqlvalue.h"

#include <QSqlError>

namespace {
// Each record has QCache's default cost of 1, so this is the number of rows kept.
constexpr int cachedRecords = 100;
}

RecordFactory::RecordFactory(Database *database, QString table)
    : QObject(database), m_database(database), m_table(std::move(table)), m_records(cachedRecords)
{}

std::optional<QSqlQuery> RecordFactory::run(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(m_database->database());
    if (query.prepare(statement)) {
        for (const QVariant &value : values)
            query.addBindValue(storedValue(value));
        if (query.exec())
            return query;
    }
    if (query.lastError().isValid())
        qCritical("%s", qPrintable(query.lastError().text()));
    return std::nullopt;
}

const QSqlRecord *RecordFactory::record(quint64 id) const
{
    if (!m_records.contains(id)) {
        auto query = run(QStringLiteral("SELECT * FROM `%1` WHERE %1_id = ?").arg(m_table), {id});
        // A missing row is not cached, so asking again queries again.
        if (query && query->next())
            m_records.insert(id, new QSqlRecord(query->record()));
    }
    return m_records.object(id);
}

bool RecordFactory::forEachRow(const QString &condition, const std::function<void(quint64)> &callback) const
{
    auto query = run(QStringLiteral("SELECT * FROM `%1` WHERE %2").arg(m_table, condition));
    if (!query)
        return false;
    while (query->next()) {
        const quint64 id = query->value(m_table + "_id").toULongLong();
        // Done before the callback, so that reading this id there needs no second query.
        m_records.insert(id, new QSqlRecord(query->record()));
        callback(id);
    }
    return true;
}

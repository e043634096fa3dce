#pragma once

#include <QCache>
#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>

class Database;

/// Reads the rows of one table through a small cache; SQL errors are reported, never thrown.
class RecordFactory : public QObject
{
public:
    Database *database() const { return m_database; }
    void clearCache() { m_records.clear(); }

protected:
    RecordFactory(Database *database, QString table);

    /// Runs a statement with positional values; nothing comes back when it fails.
    std::optional<QSqlQuery> run(const QString &statement, const QVariantList &values = {}) const;
    /// Null when there is no such row. Valid until the next call.
    const QSqlRecord *record(quint64 id) const;
    void forget(quint64 id) { m_records.remove(id); }
    /// Caches each row that meets the condition and hands its id to the callback.
    bool forEachRow(const QString &condition, const std::function<void(quint64)> &callback) const;

private:
    Database *m_database;
    QString m_table;
    mutable QCache<quint64, QSqlRecord> m_records;
};

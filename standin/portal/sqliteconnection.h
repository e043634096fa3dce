#pragma once

#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace portal {

using Id = qint64;

/// One prepared statement and the row it stands on. Failures throw Refusal.
class Statement
{
public:
    /// Refuses a text that holds more than one statement.
    Statement(sqlite3 *connection, const QString &sql);

    /// Starts again with these values for the "?" placeholders. An invalid variant is NULL.
    Statement &bind(const QVariantList &values);

    /// Moves to the next row; false after the last one.
    bool next();

    void run(const QVariantList &values);

    /// The first column of the first row, or an invalid variant when it is NULL or there is no row.
    QVariant value(const QVariantList &values);

    int columnCount() const;
    bool isNull(int column) const;
    Id number(int column) const;
    QByteArrayView utf8(int column) const;
    QString text(int column) const { return QString::fromUtf8(utf8(column)); }
    QVariant variant(int column) const;

private:
    sqlite3 *m_connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> m_statement;
};

/// An open SQLite file. The portal uses the library directly because it needs its authorizer.
class Connection
{
public:
    enum Mode { ReadOnly, ReadWrite };

    Connection(const QString &path, Mode mode);

    sqlite3 *handle() const { return m_connection.get(); }

    void runScript(const QByteArray &script);
    Statement prepare(const QString &sql) { return {handle(), sql}; }
    Statement select(const QString &sql, const QVariantList &values = {});
    void run(const QString &sql, const QVariantList &values = {}) { prepare(sql).run(values); }
    QVariant value(const QString &sql, const QVariantList &values = {}) { return prepare(sql).value(values); }

    /// Adds a row, given by column name, and returns its id.
    Id insert(const QString &table, const QVariantMap &row);

    /// The id of the first row that has the given values, or 0.
    Id find(const QString &table, const QVariantMap &row);
    Id findOrInsert(const QString &table, const QVariantMap &row);

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> m_connection;
};

/// A list of that many "?".
QString placeholders(qsizetype count);

} // namespace portal

/*
 * Turns SQLite's C calls into objects that own their handles and report failures as Refusal. A
 * Connection opens the file and prepares statements; values are bound, next() steps to a row, and
 * the column getters read the row the statement stands on, so they need a next() that returned
 * true. The row helpers build their SQL from maps of column names and take the same path, with the
 * values bound and not written into the text.
 */
#include "sqliteconnection.h"

#include "refusal.h"
#include "wiretime.h"

#include <QFile>

#include <sqlite3.h>

namespace portal {
namespace {

constexpr int busyTimeoutMs = 30000;

// The message belongs to the connection's latest call, so this has to run before another call on
// the same connection replaces it.
void check(sqlite3 *connection, int status)
{
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
        throw Refusal(Refusal::StorageFailure, QString::fromUtf8(sqlite3_errmsg(connection)));
}

// Types without a case of their own go in as their string form: a bool is stored as the text
// "true", not as 1.
int bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, index);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy at once; `bytes` is gone when this
        // function returns, long before the statement runs.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

} // namespace

Statement::Statement(sqlite3 *connection, const QString &sql)
    : m_connection(connection), m_statement(nullptr, sqlite3_finalize)
{
    const QByteArray text = sql.trimmed().toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *rest = nullptr;
    const int status = sqlite3_prepare_v2(connection, text.constData(), -1, &statement, &rest);
    m_statement.reset(statement);
    check(connection, status);
    // SQLite compiles the first statement and points `rest` behind it. For "SELECT 1; SELECT 2"
    // that is not the end of the text. A text that is empty or only a comment gives no statement
    // at all. Trimming first keeps a final line break from counting as a second statement.
    if (!statement || rest != text.constEnd())
        throw Refusal(Refusal::Malformed, "Exactly one statement is expected");
}

Statement &Statement::bind(const QVariantList &values)
{
    // SQLite refuses to bind to a statement that has been stepped and not reset. The status is
    // ignored because it only repeats the failure of the last step. A reset keeps old bindings, so
    // a shorter list leaves the later placeholders as they were.
    sqlite3_reset(m_statement.get());
    int index = 0;
    for (const QVariant &value : values)
        check(m_connection, bindValue(m_statement.get(), ++index, value));
    return *this;
}

bool Statement::next()
{
    const int status = sqlite3_step(m_statement.get());
    check(m_connection, status);
    return status == SQLITE_ROW;
}

void Statement::run(const QVariantList &values)
{
    value(values);
}

QVariant Statement::value(const QVariantList &values)
{
    QVariant result = bind(values).next() ? variant(0) : QVariant();
    // The column had to be read first, since a reset drops the row. Without the reset, a query
    // left on its first row would keep its read transaction open.
    check(m_connection, sqlite3_reset(m_statement.get()));
    return result;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement.get());
}

bool Statement::isNull(int column) const
{
    // Ask this before reading the column in another form: after a conversion, SQLite no longer
    // defines the type it reports.
    return sqlite3_column_type(m_statement.get(), column) == SQLITE_NULL;
}

Id Statement::number(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

QByteArrayView Statement::utf8(int column) const
{
    // The text is fetched before its size because fetching may convert the value, and the size
    // must be that of the converted bytes. The view points into SQLite's memory and ends with the
    // next step, reset or conversion.
    const unsigned char *text = sqlite3_column_text(m_statement.get(), column);
    return {text, sqlite3_column_bytes(m_statement.get(), column)};
}

QVariant Statement::variant(int column) const
{
    switch (sqlite3_column_type(m_statement.get(), column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return number(column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement.get(), column);
    case SQLITE_BLOB:
        return utf8(column).toByteArray();
    default:
        return text(column);
    }
}

Connection::Connection(const QString &path, Mode mode) : m_connection(nullptr, sqlite3_close_v2)
{
    const int access = mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3 *connection = nullptr;
    const int status = sqlite3_open_v2(QFile::encodeName(path), &connection, access | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails. Owning it before the check lets
    // the message be read from it and still gets it closed.
    m_connection.reset(connection);
    check(connection, status);
    sqlite3_busy_timeout(connection, busyTimeoutMs);
    addWireTimeFunction(connection);
}

void Connection::runScript(const QByteArray &script)
{
    // Unlike a Statement, this takes many statements. It stops at the first that fails, and those
    // before it stay in effect unless the script opened a transaction.
    check(handle(), sqlite3_exec(handle(), script.constData(), nullptr, nullptr, nullptr));
}

Statement Connection::select(const QString &sql, const QVariantList &values)
{
    Statement statement = prepare(sql);
    statement.bind(values);
    return statement;
}

Id Connection::insert(const QString &table, const QVariantMap &row)
{
    // keys() and values() of a map come in the same key order, which is what pairs each column
    // with its value.
    run(QString("INSERT INTO `%1` (%2) VALUES (%3)").arg(table, row.keys().join(", "), placeholders(row.size())),
        row.values());
    return sqlite3_last_insert_rowid(handle());
}

Id Connection::find(const QString &table, const QVariantMap &row)
{
    // IS, unlike =, also matches NULL with NULL. MIN yields one row even without a match, holding
    // NULL, which becomes 0. The id column must be named after the table, as Vin_id in Vin, and
    // `row` must not be empty.
    const QString sql = QString("SELECT MIN(%1_id) FROM `%1` WHERE %2 IS ?").arg(table, row.keys().join(" IS ? AND "));
    return value(sql, row.values()).toLongLong();
}

Id Connection::findOrInsert(const QString &table, const QVariantMap &row)
{
    const Id id = find(table, row);
    return id != 0 ? id : insert(table, row);
}

QString placeholders(qsizetype count)
{
    return QStringList(count, "?").join(", ");
}

} // namespace portal

/*
 * Turns the failures that Qt's SQL classes report by return value into SqlException, carrying the
 * place of the caller. The helpers build on each other: runSql() prepares and executes, and
 * sqlValue() reads one value from what runSql() returns, so the CallSite is handed down to keep
 * naming the outermost caller. SqlTransaction uses them too, except for rolling back, which
 * answers with a bool because the destructor needs it.
 */
#include "checkedsql.h"

#include "exceptions.h"

#include <QSqlError>

#include <limits>

namespace {

template <typename Source>
bool check(bool succeeded, const char *file, int line, const Source &source)
{
    if (!succeeded)
        throw SqlException(file, line, source);
    return true;
}

/// The driver binds unsigned 64-bit numbers as text, which equals no number outside an INTEGER column.
QVariant bindable(const QVariant &value)
{
    // A number above the signed maximum would turn negative, so it stays as it is, and a null
    // stays null instead of becoming 0.
    if (value.typeId() == QMetaType::ULongLong && !value.isNull()
        && value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
        return value.toLongLong();
    return value;
}

} // namespace

bool checkedExec(const char *file, int line, QSqlQuery &query)
{
    return check(query.exec(), file, line, query);
}

bool checkedTransaction(const char *file, int line, QSqlDatabase &database)
{
    return check(database.transaction(), file, line, database);
}

bool checkedCommit(const char *file, int line, QSqlDatabase &database)
{
    // The driver's own commit drops SQLite's code, the one thing that tells a full disk from a fault of the program.
    QSqlQuery commit(database);
    return check(commit.exec("COMMIT"), file, line, commit);
}

bool checkedRollback(const char *file, int line, QSqlDatabase &database)
{
    return check(database.rollback(), file, line, database);
}

QSqlQuery prepareSql(const QSqlDatabase &database, const QString &statement, CallSite site)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    check(query.prepare(statement), site.file, site.line, query);
    return query;
}

void execSql(QSqlQuery &query, const QVariantList &values, CallSite site)
{
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, bindable(values[index]));
    checkedExec(site.file, site.line, query);
}

QSqlQuery runSql(const QSqlDatabase &database, const QString &statement, const QVariantList &values, CallSite site)
{
    QSqlQuery query = prepareSql(database, statement, site);
    execSql(query, values, site);
    return query;
}

QVariant sqlValue(const QSqlDatabase &database, const QString &statement, const QVariantList &values, CallSite site)
{
    QSqlQuery query = runSql(database, statement, values, site);
    // A fresh result stands before its first row, so next() must come before value().
    return query.next() ? query.value(0) : QVariant();
}

// A refused transaction() is taken to mean that one is already open. m_nested is computed from
// m_database, which therefore has to stay declared before it.
SqlTransaction::SqlTransaction(const QSqlDatabase &database, CallSite site)
    : m_database(database), m_nested(!m_database.transaction())
{
    if (m_nested)
        runSql(m_database, "SAVEPOINT nested", {}, site);
}

SqlTransaction::~SqlTransaction()
{
    // A destructor must not throw, so a failed rollback is dropped here.
    if (!m_ended)
        (void)rollback();
}

bool SqlTransaction::rollback()
{
    // Set before the attempt, so that the destructor does not roll back again, even after a
    // failure.
    m_ended = true;
    if (!m_nested)
        return m_database.rollback();
    QSqlQuery query(m_database);
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it, and is
    // tried even when the first statement failed. With savepoints inside each other, the shared
    // name means the innermost.
    const bool rolledBack = query.exec("ROLLBACK TO nested");
    return query.exec("RELEASE nested") && rolledBack;
}

void SqlTransaction::commit(CallSite site)
{
    if (m_nested)
        runSql(m_database, "RELEASE nested", {}, site);
    else
        checkedCommit(site.file, site.line, m_database);
    // Reached only on success: when the commit throws, the flag stays false and the destructor
    // rolls back.
    m_ended = true;
}

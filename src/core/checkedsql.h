#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

/// The place of a call, filled in by the compiler when it is a default argument.
struct CallSite
{
    const char *file;
    int line;

    static CallSite here(const char *file = __builtin_FILE(), int line = __builtin_LINE()) { return {file, line}; }
};

// Each returns true, or throws SqlException with the given place when the wrapped call fails.
bool checkedExec(const char *file, int line, QSqlQuery &query);
bool checkedTransaction(const char *file, int line, QSqlDatabase &database);
bool checkedCommit(const char *file, int line, QSqlDatabase &database);
bool checkedRollback(const char *file, int line, QSqlDatabase &database);

/// Prepares a forward-only statement, to be run many times with execSql(). Throws SqlException.
QSqlQuery prepareSql(const QSqlDatabase &database, const QString &statement, CallSite site = CallSite::here());

/// Runs a prepared statement with the values of its "?" placeholders. Throws SqlException.
void execSql(QSqlQuery &query, const QVariantList &values, CallSite site = CallSite::here());

/// Prepares and runs a statement once, and returns the query for its rows. Throws SqlException.
QSqlQuery runSql(const QSqlDatabase &database, const QString &statement, const QVariantList &values = {},
                 CallSite site = CallSite::here());

/// The first column of a statement's first row, or an invalid variant when it has no row. Throws SqlException.
QVariant sqlValue(const QSqlDatabase &database, const QString &statement, const QVariantList &values = {},
                  CallSite site = CallSite::here());

/// A transaction that rolls back unless it is committed. Inside another transaction it is a savepoint.
class SqlTransaction
{
public:
    explicit SqlTransaction(const QSqlDatabase &database, CallSite site = CallSite::here());
    ~SqlTransaction();
    Q_DISABLE_COPY_MOVE(SqlTransaction)

    void commit(CallSite site = CallSite::here());
    /// Ends the transaction now; false when the database refused to roll back.
    [[nodiscard]] bool rollback();

private:
    QSqlDatabase m_database;
    bool m_nested;
    bool m_ended = false;
};

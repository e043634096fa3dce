/*
 * Opens a read-only connection, lays temporary views over the users' tables, and only then locks
 * it with limits, a progress handler and an authorizer. Each query then has its words checked, its
 * user and deadline set, and is prepared. SQLite calls back into this object while it prepares and
 * steps, so user and deadline belong to the latest query: finish one statement before asking for
 * the next.
 */
#include "guardedreader.h"

#include "portaltables.h"
#include "refusal.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace portal {
namespace {

constexpr int timeLimitMs = 5000;
constexpr int stepsBetweenTimeChecks = 1000;
constexpr int maxStatementBytes = 1 << 20;
constexpr int maxValueBytes = 16 << 20;

// None of these fails on a particular value, which would betray a row that the view has not filtered out yet.
bool isAdmittedFunction(const char *name)
{
    // LIKE as an operator also reaches the authorizer as the function "like". The bodies of the
    // views are checked too, which is why "caller" and "wiretime" must be here.
    static const QSet<QByteArray> admitted{"caller", "coalesce", "count", "group_concat", "ifnull", "length",  "like",
                                           "lower",  "max",      "min",   "trim",         "upper",  "wiretime"};
    return admitted.contains(QByteArray(name).toLower());
}

void callerFunction(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_int64(context, *static_cast<const Id *>(sqlite3_user_data(context)));
}

int hasExpired(void *deadline)
{
    // A nonzero result makes SQLite interrupt the running statement.
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired();
}

} // namespace

GuardedReader::GuardedReader(const QString &databasePath) : m_connection(databasePath, Connection::ReadOnly)
{
    sqlite3 *handle = m_connection.handle();
    // SQLite keeps the address of m_user, so views made once serve each caller in turn. The
    // deterministic flag holds only while m_user stays unchanged during a statement.
    sqlite3_create_function(handle, "caller", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &m_user, callerFunction, nullptr,
                            nullptr);
    // Must precede the authorizer, which would deny both CREATE and the reading of the schema.
    createViews();

    sqlite3_drop_modules(handle, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, maxStatementBytes);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, maxValueBytes);
    sqlite3_progress_handler(handle, stepsBetweenTimeChecks, hasExpired, &m_deadline);
    sqlite3_set_authorizer(handle, authorize, this);
}

void GuardedReader::createViews()
{
    m_sharedTables = {"winesheet"};
    m_views = {"account"};
    m_connection.run("CREATE TEMP VIEW Account AS SELECT SystemUser_key AS Account_key,"
                     " wiretime(Clock_now) AS Account_now FROM SystemUser, Clock WHERE SystemUser_id = caller()");
    for (const Table &table : tables()) {
        (table.belongsToUsers() ? m_views : m_sharedTables) << table.name.toLower();
        if (table.belongsToUsers()) {
            // The stamps show as they go out, so that a condition on them reads them as the device does.
            QStringList columns;
            for (Statement names =
                     m_connection.select(QString("SELECT name FROM pragma_table_info('%1', 'main')").arg(table.name));
                 names.next();) {
                const QString name = names.text(0);
                // In a table named Cave, the column Cave_ddm becomes "wiretime(Cave_ddm) AS
                // Cave_ddm"; other columns pass unchanged.
                columns << (name == table.name + "_ddm" ? QString("wiretime(%1) AS %1").arg(name) : name);
            }
            // An unqualified name finds the temporary view before the table of the same name. The
            // body says "main." to reach the table itself.
            m_connection.run(QString("CREATE TEMP VIEW `%1` AS SELECT %2 FROM main.`%1` WHERE %3")
                                 .arg(table.name, columns.join(", "), table.visibleTo("caller()")));
        }
    }

    // Whatever the schema holds beyond the shared tables and the views stays hidden, so a new
    // table is refused until tables() lists it.
    m_hiddenNames = {"main"};
    for (Statement names = m_connection.select("SELECT lower(tbl_name) FROM sqlite_master"); names.next();)
        m_hiddenNames << names.text(0);
    m_hiddenNames -= m_sharedTables + m_views;
}

Statement GuardedReader::select(Id user, const QString &sql)
{
    refuseHiddenNames(sql);
    m_user = user;
    m_deadline.setRemainingTime(timeLimitMs);
    return m_connection.prepare(sql);
}

void GuardedReader::refuseHiddenNames(const QString &sql) const
{
    // Words inside string literals count as well: '%main%' is refused, while '%domaine%' is
    // another word and passes.
    static const QRegularExpression word("[A-Za-z0-9_]+");
    for (const QRegularExpressionMatch &match : word.globalMatch(sql)) {
        const QString name = match.captured().toLower();
        if (m_hiddenNames.contains(name) || name.startsWith("sqlite_") || name.startsWith("pragma_"))
            throw Refusal(Refusal::Forbidden, "A query may not name " + name.left(40));
    }
}

bool GuardedReader::mayRead(const QString &table, const QString &schema, bool throughView) const
{
    // Reading a column of the view Cave is reported with the schema "temp" and passes by the last
    // test; the view's own read of main.Cave passes as throughView.
    return throughView || m_sharedTables.contains(table) || (m_views.contains(table) && schema != "main");
}

int GuardedReader::authorize(void *self, int action, const char *first, const char *second, const char *schema,
                             const char *view)
{
    const auto *reader = static_cast<const GuardedReader *>(self);
    bool admitted = action == SQLITE_SELECT;
    if (action == SQLITE_FUNCTION) {
        admitted = isAdmittedFunction(second);
    } else if (action == SQLITE_READ) {
        // A table of which no column is used is reported without the view that it was reached through.
        const bool throughView = reader->m_views.contains(QString(view).toLower()) || qstrlen(second) == 0;
        admitted = reader->mayRead(QString(first).toLower(), schema, throughView);
    }
    return admitted ? SQLITE_OK : SQLITE_DENY;
}

} // namespace portal

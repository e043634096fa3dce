/*
 * Records which columns of a row were changed locally, so that an upload can be limited to them.
 * Temporary triggers set up by recordOn() write a table, row and column entry to SyncChange;
 * recorded() reads the entries, the add functions and markChanged() write them directly, and the
 * forget functions delete them. The triggers last as long as their connection while SyncChange
 * stays in the database, so recordOn() has to run on each new connection. The rows arguments are
 * SQL conditions placed in the statements, where own is the alias of the table.
 */
#include "syncchanges.h"

#include "checkedsql.h"
#include "syncstate.h"

namespace SyncChanges {
namespace {

// The triggers are found again by this prefix alone, in isRecording() and in Pause, so new ones
// have to start with it too.
constexpr char triggerPrefix[] = "SyncChange_";

QSet<QString> existingTables(const QSqlDatabase &database)
{
    QSet<QString> names;
    for (QSqlQuery rows = runSql(database, "SELECT name FROM main.sqlite_master WHERE type = 'table'"); rows.next();)
        names << rows.value(0).toString();
    return names;
}

bool isRecording(const QSqlDatabase &database)
{
    // sqlite_temp_master belongs to a single connection, so the answer says nothing about other
    // connections to the same file.
    return sqlValue(database, "SELECT EXISTS (SELECT 1 FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE ?)",
                    {QString(triggerPrefix) + '%'})
        .toBool();
}

QString ofTable(const SyncTable &table)
{
    return QString("SyncChange_table = '%1'").arg(table.name);
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << '\'' + name + '\'';
    return quoted.join(", ");
}

} // namespace

void prepare(const QSqlDatabase &database)
{
    // A database that lacks the Bouteille table is left untouched, and recordOn() refuses it by
    // the same test.
    if (!existingTables(database).contains("Bouteille"))
        return;
    // The key spans all three columns, so a column is listed once per row however often it
    // changes. The INSERT OR IGNORE statements rely on this.
    runSql(database, "CREATE TABLE IF NOT EXISTS main.SyncChange (SyncChange_table TEXT NOT NULL,"
                     " SyncChange_row INTEGER NOT NULL, SyncChange_column TEXT NOT NULL,"
                     " PRIMARY KEY (SyncChange_table, SyncChange_row, SyncChange_column)) WITHOUT ROWID");
}

bool recordOn(const QSqlDatabase &database)
{
    const QSet<QString> tables = existingTables(database);
    if (!tables.contains("Bouteille"))
        return false;
    // The triggers insert into SyncChange, so the table has to exist before the first of them
    // fires.
    prepare(database);
    // One trigger a column: only "UPDATE OF" tells which columns a statement sets, also to the value they had. A row
    // that was waiting to be sent with nothing recorded, as an earlier release left it, goes up whole: a record of
    // this change alone would keep the earlier ones from the portal.
    const QString changed = "CREATE TEMP TRIGGER IF NOT EXISTS `%1%2_%3` AFTER UPDATE OF %3 ON `%2`"
                            " WHEN NEW.syncState <> %4 AND (OLD.syncState <> %5 OR EXISTS (SELECT 1 FROM SyncChange"
                            " WHERE SyncChange_table = '%2' AND SyncChange_row = OLD.%2_id)) BEGIN"
                            " INSERT OR IGNORE INTO SyncChange VALUES ('%2', NEW.%2_id, '%3'); END";
    // A deleted row has nothing left to send. Its entries would otherwise pass to a later row that
    // is given the same id.
    const QString deleted = "CREATE TEMP TRIGGER IF NOT EXISTS `%1%2` AFTER DELETE ON `%2` BEGIN"
                            " DELETE FROM SyncChange WHERE SyncChange_table = '%2' AND SyncChange_row = OLD.%2_id; END";
    for (const SyncTable &table : syncTables()) {
        if (table.sentColumns.isEmpty() || !tables.contains(table.name))
            continue;
        // A trigger needs the new syncState to differ from Synchronised. An update of a
        // synchronised row therefore has to set the column and syncState in one statement; setting
        // the column first and the state afterwards would leave the column unrecorded.
        for (const QString &column : table.sentColumns)
            runSql(database, changed.arg(triggerPrefix, table.name, column, QString::number(SyncState::Synchronised),
                                         QString::number(SyncState::Modified)));
        runSql(database, deleted.arg(triggerPrefix, table.name));
    }
    return true;
}

// Whether recording was on is remembered, so a Pause inside another one finds no triggers, does
// nothing and does not switch recording on again while the outer one lasts.
Pause::Pause(const QSqlDatabase &database) : m_database(database), m_recording(isRecording(database))
{
    if (!m_recording)
        return;
    // The names are collected first, so that the query has ended before the first DROP changes the
    // schema it reads.
    QStringList names;
    for (QSqlQuery rows = runSql(database, "SELECT name FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE ?",
                                 {QString(triggerPrefix) + '%'});
         rows.next();)
        names << rows.value(0).toString();
    for (const QString &name : std::as_const(names))
        runSql(database, QString("DROP TRIGGER IF EXISTS temp.`%1`").arg(name));
}

Pause::~Pause()
{
    if (!m_recording)
        return;
    // An exception that left the destructor would end the program.
    try {
        recordOn(m_database);
    } catch (const std::exception &) {
        // The schema is not what it was; the connection's next opening records again.
    }
}

Columns recorded(const QSqlDatabase &database, const SyncTable &table, const QString &rows)
{
    QHash<quint64, QSet<QString>> found;
    for (QSqlQuery records =
             runSql(database, QString("SELECT SyncChange_row, SyncChange_column FROM SyncChange"
                                      " WHERE %1 AND SyncChange_row IN (SELECT %2 FROM `%3` AS own WHERE %4)")
                                  .arg(ofTable(table), table.idColumn(), table.name, rows));
         records.next();)
        found[records.value(0).toULongLong()] << records.value(1).toString();

    // The entries come as a set, so a second pass puts them in the order of sentColumns: with a,
    // b, c there and c and a recorded, the row gets a, c. Names that are not in sentColumns are
    // dropped. A row without any entry does not appear in the result.
    Columns columns;
    for (const auto &[row, names] : found.asKeyValueRange()) {
        QStringList &ordered = columns[row];
        for (const QString &column : table.sentColumns) {
            if (names.contains(column))
                ordered << column;
        }
    }
    return columns;
}

void add(const QSqlDatabase &database, const SyncTable &table, const QStringList &columns, const QString &rows)
{
    // Only modified rows that already have entries are extended. A modified row with none is to be
    // sent whole, and a first entry would narrow it to the given columns.
    const QString statement =
        QString("INSERT OR IGNORE INTO SyncChange SELECT '%1', %2, ? FROM `%1` AS own"
                " WHERE (%3) AND syncState = %4 AND %2 IN"
                " (SELECT SyncChange_row FROM SyncChange WHERE %5)")
            .arg(table.name, table.idColumn(), rows, QString::number(SyncState::Modified), ofTable(table));
    for (const QString &column : columns)
        runSql(database, statement, {column});
}

// Unlike the overload above, this one looks neither at the state of the row nor at earlier
// entries, so the caller has to know that recording these columns alone is right.
void add(const QSqlDatabase &database, const SyncTable &table, quint64 row, const QStringList &columns)
{
    for (const QString &column : columns)
        runSql(database, "INSERT OR IGNORE INTO SyncChange VALUES (?, ?, ?)", {table.name, row, column});
}

// Treats the matching rows by their state. A modified row with entries gets the new columns added,
// a synchronised one gets its first entries and becomes Modified, and a modified one without
// entries stays as it is, to be sent whole.
void markChanged(const QSqlDatabase &database, const SyncTable &table, const QStringList &columns, const QString &rows)
{
    add(database, table, columns, rows);
    // The ids are collected before the state changes, because afterwards these rows would look
    // like those that were modified earlier.
    QList<quint64> synchronised;
    for (QSqlQuery found = runSql(
             database,
             QString("SELECT %1 FROM `%2` AS own WHERE (%3) AND syncState = ?").arg(table.idColumn(), table.name, rows),
             {SyncState::Synchronised});
         found.next();)
        synchronised << found.value(0).toULongLong();
    for (const quint64 row : std::as_const(synchronised))
        add(database, table, row, columns);
    runSql(database,
           QString("UPDATE `%1` SET syncState = ? WHERE %2 IN (%3)")
               .arg(table.name, table.idColumn(), sqlIdList(synchronised)),
           {SyncState::Modified});
}

namespace {

// The rows are looked up in the table itself, so entries of a row that is already gone are not
// reached from here; forgetSettled() removes those.
void forgetWhere(const QSqlDatabase &database, const SyncTable &table, const QString &rows, const QString &columns)
{
    runSql(database,
           QString("DELETE FROM SyncChange WHERE %1 AND %2 AND SyncChange_row IN (SELECT %3 FROM `%4` AS own WHERE %5)")
               .arg(ofTable(table), columns, table.idColumn(), table.name, rows));
}

} // namespace

void forget(const QSqlDatabase &database, const SyncTable &table, const QString &rows, const QStringList &columns)
{
    // An empty list forgets nothing. To drop the entries of every column there is forgetRows().
    if (!columns.isEmpty())
        forgetWhere(database, table, rows, QString("SyncChange_column IN (%1)").arg(quotedList(columns)));
}

void forgetRows(const QSqlDatabase &database, const SyncTable &table, const QString &rows)
{
    // The condition 1 is true for any entry, so the columns are not filtered.
    forgetWhere(database, table, rows, "1");
}

void forgetSettled(const QSqlDatabase &database)
{
    for (const SyncTable &table : syncTables()) {
        if (table.sentColumns.isEmpty())
            continue;
        // NOT IN covers two cases at once: rows that are synchronised again and rows that no
        // longer exist in the table.
        runSql(database,
               QString("DELETE FROM SyncChange WHERE %1 AND SyncChange_row NOT IN"
                       " (SELECT %2 FROM `%3` WHERE syncState <> %4)")
                   .arg(ofTable(table), table.idColumn(), table.name, QString::number(SyncState::Synchronised)));
    }
}

// Needs a Move table with oldId and newId, and row ids above 0, since the second statement takes
// any negative id as a moved one. With the moves 5 to 7 and 7 to 9, the entries first become -7
// and -9, then 7 and 9; done directly, those of 5 could mix with those of 7.
void followMoves(const QSqlDatabase &database, const SyncTable &table)
{
    // By way of the negative ids, since a row's new id may be another one's old id.
    runSql(database, QString("UPDATE OR REPLACE SyncChange SET SyncChange_row ="
                             " -(SELECT newId FROM Move WHERE oldId = SyncChange_row)"
                             " WHERE %1 AND SyncChange_row IN (SELECT oldId FROM Move)")
                         .arg(ofTable(table)));
    // If the new id already has an entry for the same column, OR REPLACE keeps one of the two
    // where a plain UPDATE would fail on the primary key.
    runSql(database, QString("UPDATE OR REPLACE SyncChange SET SyncChange_row = -SyncChange_row"
                             " WHERE %1 AND SyncChange_row < 0")
                         .arg(ofTable(table)));
}

} // namespace SyncChanges

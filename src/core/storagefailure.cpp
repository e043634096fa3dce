/*
 * Names what is wrong with the local database file, either from the code of an SQL failure that
 * has happened or by examining an open database with reading queries. storageProblem goes from the
 * file system to the page check, then to tables, version and columns, and hands an SqlException
 * met on the way to storageFailureOf. storageFailureText turns the resulting kind into a
 * translated sentence. The functions keep no state between calls, and the version shown for a
 * newer file must come from the caller.
 */
#include "storagefailure.h"

#include "checkedsql.h"
#include "exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVersionNumber>

namespace {

// SQLite's primary result codes. Qt reports extended ones at times, which keep them in their low byte.
enum : int {
    sqlitePermission = 3,
    sqliteBusy = 5,
    sqliteLocked = 6,
    sqliteReadOnly = 8,
    sqliteInputOutput = 10,
    sqliteCorrupt = 11,
    sqliteFull = 13,
    sqliteCannotOpen = 14,
    sqliteNotADatabase = 26,
};
constexpr int primaryCodeMask = 0xff;

/// The tables that every database of this program has once it is created, whatever its version.
const QStringList ownTables{"Version", "SystemUser", "SyncAccount", "Bouteille"};
/// The tables that the program reads and writes, which a database of its own version has all of.
const QStringList currentTables{
    "Version",     "SystemUser",   "SyncAccount", "TypeRangement",      "EvenementType",
    "Caviste",     "Fournisseur",  "Cave",        "ElementDeRangement", "Bouteille",
    "ElementCase", "Appreciation", "Evenement",   "Transaction",        "BouteilleTransaction"};

/// Whether the database has every one of those tables.
bool hasTables(const QSqlDatabase &database, const QStringList &tables)
{
    // The names are joined straight into the SQL, so the lists must hold plain names without
    // quotes. Each name must appear once only, since a repeated one would raise the list's size
    // but not the count.
    const QString count =
        QString("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('%1')").arg(tables.join("', '"));
    return sqlValue(database, count).toInt() == tables.size();
}

/// Whether each of those tables has each of its columns.
bool hasColumns(const QSqlDatabase &database, const QMap<QString, QStringList> &columns)
{
    // A table that does not exist gives no rows here, so it fails at its first expected column
    // instead of raising an SQL error. An empty map passes.
    for (const auto &[table, names] : columns.asKeyValueRange()) {
        QSet<QString> found;
        for (QSqlQuery rows = runSql(database, "SELECT lower(name) FROM pragma_table_info(?)", {table}); rows.next();)
            found << rows.value(0).toString();
        // Both sides are lowered because SQLite ignores the case of column names. Columns beyond
        // the expected ones are accepted.
        for (const QString &name : names) {
            if (!found.contains(name.toLower()))
                return false;
        }
    }
    return true;
}

} // namespace

StorageFailure storageFailureOf(const SqlException &failure)
{
    // An extended code such as 2570 is 0x0A0A, whose low byte 10 is an input/output error, so it
    // gives Full just as a plain 10 does.
    switch (failure.number() & primaryCodeMask) {
    case sqlitePermission:
    case sqliteReadOnly:
    case sqliteCannotOpen:
        return StorageFailure::ReadOnly;
    case sqliteInputOutput:
    case sqliteFull:
        return StorageFailure::Full;
    case sqliteCorrupt:
    case sqliteNotADatabase:
        return StorageFailure::Damaged;
    case sqliteBusy:
    case sqliteLocked:
        return StorageFailure::InUse;
    default:
        return StorageFailure::None;
    }
}

bool storageWritable(const QString &path)
{
    const QFileInfo file(path);
    // SQLite creates its journal beside the database, so a writable file in a closed folder is not
    // enough. A missing file needs the folder alone.
    return QFileInfo(file.path()).isWritable() && (!file.exists() || file.isWritable());
}

QString newerFileVersion(const QSqlDatabase &database)
{
    const QVersionNumber own = QVersionNumber::fromString(TAVERNOL_VERSION);
    // Starting from the program's own version leaves the text empty unless a row is later. With an
    // own version of 9.0 and rows 8.2, 9.1 and 10.0, the result is "10.0".
    QVersionNumber newest = own;
    QString text;
    // Compared as numbers: as text, 10.0 would come before 9.0.
    for (QSqlQuery rows = runSql(database, "SELECT Version_desc FROM Version"); rows.next();) {
        const QString version = rows.value(0).toString().trimmed();
        // Text that does not begin with a number parses to a null version, which is not greater
        // than the newest, so its row is passed over.
        if (const QVersionNumber number = QVersionNumber::fromString(version); number > newest) {
            newest = number;
            text = version;
        }
    }
    return text;
}

StorageFailure storageProblem(const QSqlDatabase &database, const QMap<QString, QStringList> &currentColumns)
{
    const QFileInfo file(database.databaseName());
    // Worked out first but returned last: a read-only file can still be read, and damage or a
    // newer version found in it is reported in preference.
    const StorageFailure unwritable =
        storageWritable(file.filePath()) ? StorageFailure::None : StorageFailure::ReadOnly;
    if (!file.exists() || file.size() == 0)
        return unwritable;
    try {
        // Reads every page, which a truncated or damaged file fails: a few milliseconds for a large cellar.
        if (sqlValue(database, "PRAGMA quick_check(1)").toString() != "ok")
            return StorageFailure::Damaged;
        // A valid file without any schema entry counts as new, so it skips the table checks
        // instead of failing them.
        if (sqlValue(database, "SELECT COUNT(*) FROM sqlite_master").toInt() > 0) {
            if (!hasTables(database, ownTables))
                return StorageFailure::Damaged;
            // What a later version made of the file is for that version to read, and this one leaves it alone.
            if (!newerFileVersion(database).isEmpty())
                return StorageFailure::Newer;
            // An older file gets what it lacks from the next synchronisation; one of this version lacks nothing.
            if (sqlValue(database, "SELECT MAX(Version_desc) FROM Version").toString() == TAVERNOL_VERSION
                && (!hasTables(database, currentTables) || !hasColumns(database, currentColumns)))
                return StorageFailure::Damaged;
        }
    } catch (const SqlException &failure) {
        // A locked file gives InUse here, and one that is no database gives Damaged. A failure
        // that storageFailureOf cannot place is reported as Damaged too, so that a failed check
        // never passes for a sound file.
        const StorageFailure kind = storageFailureOf(failure);
        return kind == StorageFailure::None ? StorageFailure::Damaged : kind;
    }
    return unwritable;
}

QString storageFailureText(StorageFailure failure, const QString &path, const QString &version)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (failure) {
    case StorageFailure::None:
        break;
    case StorageFailure::ReadOnly:
        return QCoreApplication::translate(
                   "StorageFailure",
                   "Tavernol cannot write to %1: the file, or its folder, is read-only. Nothing can be saved until you "
                   "allow writing there; what was saved before is kept as it is.")
            .arg(file);
    case StorageFailure::Full:
        return QCoreApplication::translate(
                   "StorageFailure",
                   "Tavernol cannot write to %1: the disk is full, or refuses to write. Your last change was not "
                   "saved; what was saved before is kept as it is. Free some space, then try again.")
            .arg(file);
    case StorageFailure::Damaged:
        return QCoreApplication::translate(
                   "StorageFailure",
                   "The file %1 is damaged, or is not a Tavernol database. Tavernol leaves it as it is. Move it "
                   "elsewhere or put back a copy, then start Tavernol again: once you sign in, what was synchronised "
                   "comes back from the portal.")
            .arg(file);
    // Neither storageFailureOf nor storageProblem returns this kind, so it has to come from the
    // caller. The path is still that of the database file, and its parent is what the sentence
    // names.
    case StorageFailure::NotAFolder:
        return QCoreApplication::translate(
                   "StorageFailure",
                   "Tavernol cannot keep your cellar in %1: that is a file, not a folder. Tavernol leaves it as it "
                   "is. Move or rename that file, then start Tavernol again.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).path()));
    case StorageFailure::InUse:
        return QCoreApplication::translate(
                   "StorageFailure",
                   "Another program, such as a second Tavernol or a backup tool, is using the file %1, and Tavernol "
                   "cannot use it meanwhile. Nothing was changed in it, and what was saved before is kept. Close "
                   "that program, then try again.")
            .arg(file);
    case StorageFailure::Newer:
        // The three values go in at once, so a path that itself contains "%2" is kept as it is,
        // where chained calls would put the version into it.
        return QCoreApplication::translate(
                   "StorageFailure",
                   "The file %1 was written by Tavernol %2, a newer version than this one (%3), which cannot use "
                   "it. Tavernol leaves it as it is. Install Tavernol %2 or later to open it.")
            .arg(file, version, TAVERNOL_VERSION);
    }
    return {};
}

QString storageFailureTextOr(const SqlException &failure, const QString &path, const QString &otherwise)
{
    // The version is left out because storageFailureOf never answers Newer, the one kind whose
    // sentence uses it.
    const QString text = storageFailureText(storageFailureOf(failure), path);
    return text.isEmpty() ? otherwise : text;
}

QString storageFailureTitle()
{
    return QCoreApplication::translate("StorageFailure", "Your cellar's file");
}

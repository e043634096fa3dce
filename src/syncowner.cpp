#include "syncowner.h"

#include "checkedsql.h"
#include "exceptions.h"
#include "scopedconnection.h"
#include "syncchanges.h"
#include "syncids.h"
#include "syncschema.h"

#include <QFile>
#include <QScopeGuard>

#include <unistd.h>

namespace {

QStringList accountTables()
{
    QStringList names{"SyncAccount", "Evenement", "SyncChange"};
    for (const SyncTable &table : syncTables())
        names << table.name;
    return names;
}

bool flushAndRename(const QString &from, const QString &to)
{
    QFile file(from);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0
           && std::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
}

} // namespace

void SyncOwner::claim()
{
    const QString key = m_portal.accountKey();
    const QString owner = sqlValue(m_database, "SELECT SyncAccount_key FROM SyncAccount").toString();
    if (owner == key)
        return;
    if (!owner.isEmpty())
        setAside(owner);

    if (QFile::exists(asidePath(key))) {
        restore(asidePath(key));
        return;
    }
    SqlTransaction transaction(m_database);
    if (!owner.isEmpty())
        removeAccountRows();
    runSql(m_database, "INSERT INTO SyncAccount (SyncAccount_key) VALUES (?)", {key});
    transaction.commit();
}

QString SyncOwner::asidePath(const QString &key) const
{
    return m_database.databaseName() + '-' + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

void SyncOwner::setAside(const QString &key)
{
    const QString draft = asidePath(key) + ".part";
    QFile::remove(draft);
    // SQLite would make the file open to all that the umask allows, yet it holds another account's cellar. It fills
    // an empty file as well, and keeps its mode.
    if (QFile file(draft); !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw GenericException(__FILE__, __LINE__, tr("The data of the previous account cannot be set aside"));
    // A copy that a full disk cut short is no copy: the rows stay in the database until one is whole.
    auto removeDraft = qScopeGuard([&draft] { QFile::remove(draft); });
    runSql(m_database, "VACUUM INTO ?", {draft});
    if (!flushAndRename(draft, asidePath(key)))
        throw GenericException(__FILE__, __LINE__, tr("The data of the previous account cannot be set aside"));
    removeDraft.dismiss();
}

void SyncOwner::restore(const QString &path)
{
    {
        const ScopedConnection aside(path);
        SyncSchema schema(aside.database(), m_portal);
        const QString currentVersion = SyncSchema(m_database, m_portal).version();
        if (schema.version() != currentVersion)
            schema.migrate(schema.version(), currentVersion);
        // Set aside by a release that recorded no changed columns.
        SyncChanges::prepare(aside.database());
    }
    {
        runSql(m_database, "ATTACH ? AS aside", {path});
        const auto detach = qScopeGuard([this] { QSqlQuery(m_database).exec("DETACH aside"); });
        SqlTransaction transaction(m_database);
        removeAccountRows();
        for (const QString &table : accountTables()) {
            // A migrated table may have its columns in another order than a new one.
            const QString columns =
                sqlValue(m_database, "SELECT group_concat(name) FROM pragma_table_info(?, 'main')", {table}).toString();
            runSql(m_database, QString("INSERT INTO main.`%1` (%2) SELECT %2 FROM aside.`%1`").arg(table, columns));
        }
        reserveReferencedIds(m_database);
        transaction.commit();
    }
    QFile::remove(path);
}

void SyncOwner::removeAccountRows()
{
    // Not "accountTables() << ...": a loop over what that returns would read a list already destroyed.
    const QStringList tables = accountTables() << "SystemUser";
    for (const QString &table : tables)
        runSql(m_database, QString("DELETE FROM main.`%1`").arg(table));
}

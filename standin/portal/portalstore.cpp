#include "portalstore.h"

#include "referencedata.h"
#include "refusal.h"

#include <sodium.h>
#include <sqlite3.h>

namespace portal {
namespace {

constexpr char databaseName[] = "portal.db";

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

QString preparedDatabasePath(const QString &directory)
{
    // Only the folders above it are made as the umask has them.
    const QString folder = QDir::cleanPath(QDir(directory).absolutePath());
    if (!QDir().mkpath(QFileInfo(folder).path()) || !makePrivateFolder(folder))
        throw Refusal(Refusal::StorageFailure, "Cannot create the folder " + directory);
    // Made here, as SQLite would make it open to all that the umask allows; SQLite gives the journal and the shared
    // memory beside it the database's own mode.
    const QString path = QDir(directory).absoluteFilePath(databaseName);
    if (QFile file(path); !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !file.exists())
        throw Refusal(Refusal::StorageFailure, "Cannot create the file " + path);
    return path;
}

} // namespace

bool makePrivateFolder(const QString &path)
{
    // Created closed, rather than closed once made: the umask would leave it open meanwhile.
    return QDir().mkdir(path, ownerOnly | QFile::ExeOwner) || QFileInfo(path).isDir();
}

Store::Store(const QString &directory) : Connection(preparedDatabasePath(directory), ReadWrite), m_directory(directory)
{
    if (sodium_init() < 0)
        throw Refusal(Refusal::StorageFailure, "The cryptographic library cannot start");
    runScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");

    Change change(*this);
    if (value("SELECT COUNT(*) FROM sqlite_master").toInt() == 0) {
        runScript(resource("portal-schema.sql"));
        addReferenceData(*this);
    }
    change.commit();
}

void Store::updateStatistics()
{
    runScript("ANALYZE");
}

QString Store::databasePath() const
{
    return m_directory.absoluteFilePath(databaseName);
}

Change::Change(Connection &connection) : m_connection(connection)
{
    m_connection.runScript("BEGIN IMMEDIATE");
}

Change::~Change()
{
    if (!m_committed)
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

QString Change::stamp()
{
    m_connection.run("UPDATE Clock SET Clock_now = datetime('now') WHERE Clock_now < datetime('now')");
    return m_connection.value("SELECT Clock_now FROM Clock").toString();
}

void Change::commit()
{
    m_connection.runScript("COMMIT");
    m_committed = true;
}

QByteArray resource(const QString &name)
{
    QFile file(":/portal/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(Refusal::StorageFailure, "The program lacks its file " + name);
    return file.readAll();
}

QString randomToken()
{
    QByteArray bytes(16, 0);
    randombytes_buf(bytes.data(), bytes.size());
    return QString::fromLatin1(bytes.toHex());
}

} // namespace portal

/*
 * Brings a local database to a given version by running the portal's scripts. create() and
 * migrate() differ only in the scripts they fetch; both go through runScripts(), which executes
 * them statement by statement in one transaction and commits once version() reads back the
 * requested version.
 */
#include "syncschema.h"

#include "checkedsql.h"
#include "exceptions.h"

#include <QRegularExpression>

bool SyncSchema::isEmpty() const
{
    return sqlValue(m_database, "SELECT COUNT(*) FROM sqlite_master").toInt() == 0;
}

QString SyncSchema::version() const
{
    // The emptiness test comes first because a file without tables has no Version table to query;
    // its version is a null string.
    return isEmpty() ? QString() : sqlValue(m_database, "SELECT MAX(Version_desc) FROM Version").toString();
}

void SyncSchema::create(const QString &version)
{
    runScripts({m_portal.creationScript(version)}, version);
}

void SyncSchema::migrate(const QString &from, const QString &to)
{
    runScripts(m_portal.migrationScripts(from, to), to);
}

void SyncSchema::runScripts(const QStringList &scripts, const QString &resultingVersion)
{
    SqlTransaction transaction(m_database);
    for (const QString &script : scripts) {
        for (const QString &statement : script.split(';'))
            runStatement(statement);
    }
    // This reads the version inside the transaction, so scripts that end at another version throw
    // before the commit.
    if (version() != resultingVersion) {
        throw GenericException(__FILE__, __LINE__,
                               tr("The portal's script does not lead to version %1").arg(resultingVersion));
    }
    transaction.commit();
}

void SyncSchema::runStatement(const QString &statement)
{
    static const QRegularExpression leadingComments(R"(\A(?:\s|--[^\n]*|/\*.*?\*/)*+)",
                                                    QRegularExpression::DotMatchesEverythingOption);
    // These stay within this database and this transaction, unlike ATTACH, VACUUM, PRAGMA or COMMIT.
    static const QRegularExpression admitted(R"(\A(?:ALTER|CREATE|DELETE|DROP|INSERT|REPLACE|UPDATE)\b)",
                                             QRegularExpression::CaseInsensitiveOption);

    // Comments go first because the admitted keyword must open the text. The blank rest after a
    // script's last semicolon becomes empty here and is skipped.
    const QString code = statement.sliced(leadingComments.match(statement).capturedLength());
    if (code.isEmpty())
        return;
    if (!admitted.match(code).hasMatch()) {
        throw GenericException(__FILE__, __LINE__,
                               tr("The portal's script holds a forbidden statement: %1").arg(code.left(40)));
    }
    runSql(m_database, code);
}

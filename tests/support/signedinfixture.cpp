/*
 * Fills the portal with an account and its cellar, drops the local database, signs the application
 * in and synchronises once. The user is added before the cellar is filled because the class
 * declares m_userId first.
 */
#include "signedinfixture.h"

#include "application.h"
#include "checkedsql.h"
#include "paths.h"
#include "synchro.h"

#include <QFile>

SignedInFixture::SignedInFixture(int bottles) : m_userId(addUser(login)), m_cellarId(fill(login, bottles))
{
    removeLocalDatabase();
    Application::instance()->remoteData()->setUser(profile(login));
    if (!synchronize())
        qFatal("The first synchronisation failed");
    clearRequests();
}

quint64 SignedInFixture::rootId() const
{
    // The element of the cellar with the lowest id is taken as its root.
    return value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement WHERE Cave_id = ?", {m_cellarId})
        .toULongLong();
}

bool SignedInFixture::synchronize() const
{
    Application *application = Application::instance();
    const bool done =
        CSynchro(application->database()).synchronize(application->remoteData(), TAVERNOL_VERSION, TAVERNOL_VERSION);
    // As the home page does after every run.
    application->recordChanges();
    return done;
}

QVariant SignedInFixture::localValue(const QString &statement, const QVariantList &values) const
{
    return sqlValue(Application::instance()->database(), statement, values);
}

int SignedInFixture::localCount(const QString &table, const QString &condition) const
{
    // Table and condition are pasted into the statement as they are; the default condition "1"
    // counts every row.
    return localValue(QString("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table, condition)).toInt();
}

void SignedInFixture::removeLocalDatabase()
{
    // The cellars are forgotten and the database closed before its file is deleted.
    Application::instance()->caves().clear();
    Application::instance()->database().close();
    QFile::remove(databaseFilePath());
}

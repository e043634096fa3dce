#include "signout.h"

#include "application.h"
#include "exceptions.h"
#include "paths.h"
#include "remotedata.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace SignOut {

RecoveryOutcome sendRecoveryCopy(RemoteData &remote)
{
    QFile file(databaseFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return RecoveryOutcome::CannotRead;
    return remote.sendLocalData(&file) ? RecoveryOutcome::Sent : RecoveryOutcome::NotSent;
}

QString forgetUser(RemoteData &remote)
{
    const QString login = remote.user().login;
    QFile::remove(logFilePath(login));
    QFile::remove(logFilePath(login + ".deleted"));

    QString failure;
    // Opening the connection would create an empty file.
    if (QFile::exists(databaseFilePath())) {
        try {
            QSqlQuery query(Application::instance()->database());
            if (!query.exec("DELETE FROM SystemUser"))
                failure = query.lastError().text();
        } catch (const GenericException &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    remote.setUser({});
    return failure;
}

} // namespace SignOut

#include "signout.h"

#include "application.h"
#include "exceptions.h"
#include "paths.h"
#include "remotedata.h"
#include "storagefailure.h"

#include "checkedsql.h"
#include <QFile>

#include <QCoreApplication>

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
    // Opening the connection would create an empty file.
    if (QFile::exists(databaseFilePath())) {
        try {
            runSql(Application::instance()->database(), "DELETE FROM SystemUser");
        } catch (const SqlException &failure) {
            const QString reason = storageFailureTextOr(failure, databaseFilePath(),
                                                        QCoreApplication::translate("SignOut", "Try again later."));
            return QCoreApplication::translate("SignOut",
                                               "You are still signed in as %1: your profile could not be removed "
                                               "from this computer, and Tavernol would sign you in again at its next "
                                               "start. %2")
                .arg(remote.user().login, reason);
        }
    }
    const QString login = remote.user().login;
    QFile::remove(logFilePath(login));
    QFile::remove(logFilePath(login + ".deleted"));
    remote.setUser({});
    return {};
}

} // namespace SignOut

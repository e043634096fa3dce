#include "loginflow.h"

#include "application.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "flux.h"
#include "paths.h"
#include "synchro.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

std::optional<LoginFlow::Outcome> LoginFlow::checkForm(const QString &login, const QString &password)
{
    if (login.isEmpty())
        return Outcome{QCoreApplication::translate("CavesWidget", "Missing login"), LoginField, {}};
    if (password.isEmpty())
        return Outcome{QCoreApplication::translate("CavesWidget", "Missing password"), PasswordField, {}};
    return std::nullopt;
}

LoginFlow::Outcome LoginFlow::signIn(const QString &login, const QString &password)
{
    if (std::optional<Outcome> refusal = checkForm(login, password))
        return *refusal;
    if (!m_remote.isAlive(RemoteData::AliveTimeout))
        return {QCoreApplication::translate("CavesWidget", "Unable to connect"), LoginField, {}};

    FluxError error;
    UserProfile answer;
    try {
        answer = RemoteData::getEncryptedPassword(login, password, portalArchitecture, error);
    } catch (const NetworkException &failure) {
        return {failure.userText(), LoginField, {}};
    }
    if (!error.first.isEmpty() || answer.password.isEmpty() || answer.id == 0) {
        const QString reason = error.second.isEmpty() && error.first.isEmpty()
                                   ? QCoreApplication::translate("CavesWidget", "Unable to connect")
                                   : RemoteData::signInErrorText(error);
        return {reason, LoginField, {}};
    }

    if (QFileInfo(databaseFilePath()).size() > 1) {
        updateStoredPassword(Application::instance()->database(), answer.id, answer.password);
    }
    UserProfile profile{answer.id, login, answer.password, QLocale::languageToString(QLocale::system().language())};
    return {{}, NoField, profile};
}

void LoginFlow::updateStoredPassword(const QSqlDatabase &database, quint64 userId, const QString &password)
{
    runSql(database, "UPDATE SystemUser SET SystemUser_pwd = ? WHERE SystemUser_id = ?", {password, userId});
}

StartupChoice chooseStartup(const QSqlDatabase &database, RemoteData &remote)
{
    if (!CSynchro(database).loadProfile(&remote) || remote.hasError())
        return StartupChoice::Login;
    return remote.isAlive(RemoteData::AliveTimeout) ? StartupChoice::Synchronise : StartupChoice::WorkOffline;
}

QString signInPageLink(const QString &text)
{
    const QString link = "<html><body><p align=\"center\" style=\"margin:0px;\"><a href=\"%1\" style=\"color:#0000ff; "
                         "font-size:8pt; text-decoration:underline;\">%2</a></p></body></html>";
    return link.arg(Flux::publicPageUrl("/fr/identification/").toString().toHtmlEscaped(), text.toHtmlEscaped());
}

#pragma once

#include "remotedata.h"

#include <QSqlDatabase>

/// The steps of signing in from the login page, from the typed texts to the profile that the first synchronisation
/// stores.
class LoginFlow
{
public:
    /// Which field the user is sent back to.
    enum Field { NoField, LoginField, PasswordField };

    struct Outcome
    {
        /// Empty on success; else why the login failed, to be shown as it stands.
        QString error;
        Field focus = NoField;
        /// The profile to sign in with, on success.
        UserProfile profile;

        bool succeeded() const { return profile.id != 0; }
    };

    explicit LoginFlow(RemoteData &remote) : m_remote(remote) {}

    /// The refusal of a form with a missing login or password.
    static std::optional<Outcome> checkForm(const QString &login, const QString &password);

    /// Asks the portal. A network failure is a failure like any other, with its text. On success the stored
    /// profile, if there is a database, gets the portal's form of the password. Throws SqlException.
    Outcome signIn(const QString &login, const QString &password);

    /// Writes the portal's form of the password into the stored profile. Throws SqlException.
    static void updateStoredPassword(const QSqlDatabase &database, quint64 userId, const QString &password);

private:
    RemoteData &m_remote;
};

/// What the start-up shows first.
enum class StartupChoice { Synchronise, WorkOffline, Login };

/// With a stored profile and a portal that answers, a synchronisation; with a profile only, the local cellars; else
/// the login page. Hands the stored profile to the client. Throws SqlException when the database cannot be opened.
StartupChoice chooseStartup(const QSqlDatabase &database, RemoteData &remote);

#pragma once

#include "sqliteconnection.h"

#include <QCache>

namespace portal {

/// The users, the tokens that their devices keep in place of the password, and the open sessions.
class Accounts
{
public:
    struct Device
    {
        Id user;
        QString token;
    };

    explicit Accounts(Connection &database);

    Id add(const QString &login, const QString &password);
    Id userId(const QString &login);

    /// Checks a typed password and gives the device a token of its own.
    Device admitDevice(const QString &login, const QString &password);

    /// Returns the id of a new session. Sessions end with the process; clients then open another.
    QString openSession(const QString &login, const QString &token);

    /// The user of a session, or 0.
    Id sessionUser(const QString &session) const;

private:
    Connection &m_database;
    QCache<QString, Id> m_sessions;
};

} // namespace portal

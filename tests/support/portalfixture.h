#pragma once

#include "faultproxy.h"
#include "remotedata.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

/// Runs the real portal on new data and makes it the configured one. Requests reach it through the FaultProxy:
///
///     PortalFixture portal;
///     portal.addUser("alice");
///     remote.setUser(portal.profile("alice"));
///     portal.inject("deleteRecords", Fault::error("No"));
class PortalFixture : public FaultProxy
{
public:
    /// The password of every account.
    static constexpr char password[] = "s3cret";

    PortalFixture();
    ~PortalFixture() override;

    /// Kills the portal; its data stays. Like start(), it makes the client forget whether the portal answers.
    void stop();
    /// Kills the portal as a crash would: the client still trusts its last answer on whether the portal answers.
    void kill();
    void start();

    /// Sends the client straight to the portal until the next start(), for measurements.
    void bypassProxy();

    QString dataDirectory() const { return m_data.path(); }

    // The portal's commands. Those that add something return its id.
    quint64 addUser(const QString &login) const;
    quint64 fill(const QString &login, int bottles) const;
    quint64 addCellarman(const QString &login, const QString &name) const;
    void setOrder(quint64 order, int status, quint64 bottle = 0) const;

    /// Runs any command, and returns what it printed or nothing when it failed.
    std::optional<QByteArray> command(const QStringList &arguments, const QByteArray &input = {}) const;
    /// What the portal printed when it refused the command, with status 1; nothing when it carried it out. Another
    /// status comes first in the text.
    QString refusal(const QStringList &arguments) const;

    /// Checks the password as the login page does, and returns the profile of a new device.
    UserProfile profile(const QString &login) const;
    /// Adds the account and signs the application's portal client in with it; returns its id, 0 when that failed.
    quint64 signInHere(const QString &login) const;

    /// The portal's own database, in which tables and columns have their local names. A bottle has only the id of
    /// its wine; the view WineSheet describes the wines.
    QSqlDatabase database() const;
    QVariant value(const QString &statement, const QVariantList &values = {}) const;
    int count(const QString &table, const QString &condition = "1") const;

private:
    quint64 checkedCommand(const QStringList &arguments, const QByteArray &input = {}) const;

    QTemporaryDir m_data;
    QProcess m_server;
    QString m_serverHost;
};

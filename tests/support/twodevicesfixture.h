#pragma once

#include "portalfixture.h"
#include "scopedconnection.h"

#include <memory>

/// One device: a database file of its own and a portal client of its own, signed in as one account. Its connection
/// is that of the screens, which records the columns that they change; each run has a connection of its own.
class Device
{
public:
    Device(const QString &path, const UserProfile &user);

    const QSqlDatabase &database() const { return m_connection->database(); }
    RemoteData &remote() { return m_remote; }

    /// Deletes the database file, as on a device that has never synchronised.
    void startAfresh();

    /// A whole synchronisation on the calling thread; false when it failed.
    bool synchronize();
    QString lastError() const { return m_error; }

    QVariant value(const QString &statement, const QVariantList &values = {}) const;
    int count(const QString &table, const QString &condition = "1") const;
    /// Inserts a row as the screens do, unsent, and returns its id.
    quint64 add(const QString &table, const QVariantHash &values) const;
    /// Changes a row as the screens do.
    void change(const QString &table, quint64 id, const QVariantHash &values) const;
    void run(const QString &statement, const QVariantList &values = {}) const;

    /// The rows of a synchronised table that both sides keep, one text per row, sorted.
    QStringList rows(const QString &table) const;

private:
    std::unique_ptr<ScopedConnection> m_connection;
    RemoteData m_remote;
    QString m_error;
};

/// One portal, an account "alice" with a sample cellar, and two devices on which she has synchronised once.
class TwoDevicesFixture : public PortalFixture
{
public:
    static constexpr char login[] = "alice";

    explicit TwoDevicesFixture(int bottles = 20);

    quint64 userId() const { return m_userId; }
    Device &first() { return *m_first; }
    Device &second() { return *m_second; }

    /// Like Device::rows(), for the account's rows on the portal.
    QStringList rows(const QString &table) const;
    /// The tables that rows() compares.
    static const QStringList &comparedTables();

    /// Synchronises the second device, and the first one too when asked, then checks that every row is once on the
    /// portal and as it is there on both devices, and that nothing is left to send.
    void compareEverywhere(bool synchroniseFirst = false);

    /// The rows of `table` as rows() gives them, from any connection, for one user or all.
    static QStringList rowsOf(const QSqlDatabase &database, const QString &table, const QString &condition = "1");
    /// The rows of every compared table, table after table, from any connection.
    static QStringList allRowsOf(const QSqlDatabase &database);

private:
    QTemporaryDir m_files;
    quint64 m_userId;
    std::unique_ptr<Device> m_first;
    std::unique_ptr<Device> m_second;
};

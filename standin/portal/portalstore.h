#pragma once

#include "sqliteconnection.h"

#include <QDir>

namespace portal {

/// Makes the folder, which only the portal's own user may open, unless it is there. False when it cannot be made.
bool makePrivateFolder(const QString &path);

/// The portal's data folder and the database in it, which is created with its reference data on first use.
class Store : public Connection
{
public:
    explicit Store(const QString &directory);

    const QDir &directory() const { return m_directory; }
    QString databasePath() const;

    /// Counts the rows for the query planner. Without counts it takes a user's rows for a handful, and then reads
    /// the whole wine catalogue once for each of them.
    void updateStatistics();

private:
    QDir m_directory;
};

/// A transaction that holds the write lock and rolls back unless it is committed. Commits are on disk when they return.
class Change
{
public:
    explicit Change(Connection &connection);
    ~Change();
    Q_DISABLE_COPY_MOVE(Change)

    /// Advances the portal's clock and returns it, in UTC. It never runs backwards, and since it is read under the
    /// write lock, no later change can carry an earlier stamp.
    QString stamp();

    void commit();

private:
    Connection &m_connection;
    bool m_committed = false;
};

/// The content of one of the portal's embedded files.
QByteArray resource(const QString &name);

/// 128 random bits in hexadecimal.
QString randomToken();

} // namespace portal

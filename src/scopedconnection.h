#pragma once

#include <QSqlDatabase>

/// A connection to an SQLite file for the current thread, open for as long as the object lives.
class ScopedConnection
{
public:
    /// Throws SqlException.
    explicit ScopedConnection(const QString &path);
    Q_DISABLE_COPY_MOVE(ScopedConnection)

    const QSqlDatabase &database() const { return m_database; }

private:
    /// Unregisters the connection once the handle below it is gone, also when the constructor throws.
    struct Name
    {
        QString text;
        ~Name() { QSqlDatabase::removeDatabase(text); }
    };

    Name m_name;
    QSqlDatabase m_database;
};

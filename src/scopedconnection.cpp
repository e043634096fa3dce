/*
 * Opens an SQLite file under a random connection name, so that connections do not clash, and
 * throws if opening fails.
 */
#include "scopedconnection.h"

#include "exceptions.h"

#include <QUuid>

ScopedConnection::ScopedConnection(const QString &path)
    : m_name{QUuid::createUuid().toString()}, m_database(QSqlDatabase::addDatabase("QSQLITE", m_name.text))
{
    m_database.setDatabaseName(path);
    if (!m_database.open())
        throw SqlException(__FILE__, __LINE__, m_database);
}

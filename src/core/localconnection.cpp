/*
 * Looks up the registered connection without opening it, so a failed open throws SqlException.
 */
#include "localconnection.h"

#include "exceptions.h"

QSqlDatabase localConnection()
{
    QSqlDatabase connection = QSqlDatabase::database(localConnectionName, false);
    if (!connection.isOpen() && !connection.open())
        throw SqlException(__FILE__, __LINE__, connection);
    return connection;
}

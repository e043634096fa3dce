/*
 * Holds the connection the factories use and empties their row caches when it changes, since an id
 * may mean another row there.
 */
#include "orderdatabase.h"

#include "cellarman.h"
#include "transaction.h"

Database::Database(QObject *parent)
    : QObject(parent), m_cellarmanFactory(new CellarmanFactory(this)),
      m_transactionFactory(new TransactionFactory(this))
{}

void Database::setDatabase(const QSqlDatabase &database)
{
    m_database = database;
    m_cellarmanFactory->clearCache();
    m_transactionFactory->clearCache();
}

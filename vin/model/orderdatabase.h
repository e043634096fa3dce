#pragma once

#include <QObject>
#include <QSqlDatabase>

class CellarmanFactory;
class TransactionFactory;

/// The connection that cellarmen and orders are read from, and the owner of their factories.
class Database : public QObject
{
    Q_OBJECT

public:
    explicit Database(QObject *parent = nullptr);

    QSqlDatabase database() const { return m_database; }
    /// Also forgets every cached row.
    void setDatabase(const QSqlDatabase &database);

    CellarmanFactory *cellarmanFactory() const { return m_cellarmanFactory; }
    TransactionFactory *transactionFactory() const { return m_transactionFactory; }

private:
    QSqlDatabase m_database;
    CellarmanFactory *m_cellarmanFactory;
    TransactionFactory *m_transactionFactory;
};

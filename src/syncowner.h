#pragma once

#include "syncportal.h"

#include <QSqlDatabase>

/// Makes a database hold the rows of the signed-in account.
///
/// Another account's rows are set aside in a file next to it, and come back when that account does. It is the content
/// that moves, not the file, because other connections keep the file open.
class SyncOwner
{
    Q_DECLARE_TR_FUNCTIONS(SyncOwner)

public:
    SyncOwner(const QSqlDatabase &database, SyncPortal &portal) : m_database(database), m_portal(portal) {}

    void claim();

private:
    QString asidePath(const QString &key) const;
    void setAside(const QString &key);
    void restore(const QString &path);
    void removeAccountRows();

    QSqlDatabase m_database;
    SyncPortal &m_portal;
};

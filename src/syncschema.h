#pragma once

#include "syncportal.h"

#include <QSqlDatabase>

/// Creates and migrates a local database with the portal's scripts, each time in one transaction.
class SyncSchema
{
    Q_DECLARE_TR_FUNCTIONS(SyncSchema)

public:
    SyncSchema(const QSqlDatabase &database, SyncPortal &portal) : m_database(database), m_portal(portal) {}

    bool isEmpty() const;
    QString version() const;

    void create(const QString &version);
    void migrate(const QString &from, const QString &to);

private:
    void runScripts(const QStringList &scripts, const QString &resultingVersion);
    void runStatement(const QString &statement);

    QSqlDatabase m_database;
    SyncPortal &m_portal;
};

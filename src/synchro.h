#pragma once

#include "storagefailure.h"

#include <QObject>
#include <QSqlDatabase>

#include <functional>

class RemoteData;
class SyncPortal;
struct SyncTable;
struct UserProfile;

/// The two-way synchronisation of one local database with the portal.
///
/// Nothing that a run knows lives only in memory, and every step is a transaction of its own, so a run that is cut
/// anywhere is finished by the next one.
class CSynchro : public QObject
{
    Q_OBJECT

public:
    explicit CSynchro(const QSqlDatabase &database);

    /// Hands the stored profile to the client. False when there is none, or the database cannot be read.
    bool loadProfile(RemoteData *remote);

    /// One whole run for the client's user: schema, uploads, downloads, deletions, and then the profile is stored.
    /// A failure is reported as the last message(). A row too large for the portal fails the run only at its end.
    bool synchronize(RemoteData *remote, const QString &fromVersion, const QString &toVersion);

    /// Why the last operation failed.
    QString lastError() const { return m_error; }
    /// What the last run found wrong with the file, if that is why it failed.
    StorageFailure storageFailure() const { return m_storageFailure; }
    /// Rows of the last run that the portal cannot take: no run sends them until their text is shortened.
    int tooLargeRows() const { return m_tooLargeRows; }

signals:
    void message(const QString &text);
    void setNbEtapes(int count);
    void nextEtape();

private:
    void prepareDatabase(SyncPortal &portal, const QString &fromVersion, const QString &toVersion);
    void upload(SyncPortal &portal, quint64 userId);
    void download(SyncPortal &portal);
    void removeDeprecated(SyncPortal &portal, quint64 userId);
    /// Brings the withdrawn bottles in line with the cellarman's progress, and sends them at once.
    void settleOrders(SyncPortal &portal);
    void storeProfile(const UserProfile &user);

    /// Runs a step for each table and reports the number of rows that it returns.
    void runPhase(const QString &title, const std::function<int(const SyncTable &)> &step);
    int countRows(const SyncTable &table, const QString &condition) const;

    QSqlDatabase m_database;
    QString m_error;
    /// The title of the table that the current phase works on, if any.
    QString m_tableAtWork;
    StorageFailure m_storageFailure = StorageFailure::None;
    /// Rows of the last run that the portal cannot take.
    int m_tooLargeRows = 0;
};

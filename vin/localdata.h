#pragma once

#include "syncstate.h"

#include <QSet>
#include <QSqlDatabase>
#include <QVariantHash>

#include <optional>

/// Reads and writes the local tables, keeping each row's syncState and modification stamp.
///
/// Values go by column name. A null text is stored as an empty one, a null integer as 0 and a null date-time as NULL;
/// sqlNull() is stored as NULL; any other null throws. Nothing here opens a transaction. Failures throw SqlException
/// unless said otherwise.
class LocalData
{
public:
    explicit LocalData(const QSqlDatabase &database) : m_database(database) {}

    /// A value that is stored as NULL, whatever the column.
    static QVariant sqlNull() { return QVariant::fromValue(nullptr); }

    // The bottles that are present in a cellar, by keeping state.
    int countBottlesToKeep(quint64 cellarId) const;
    int countBottlesOptimized(quint64 cellarId) const;
    int countBottlesToConsume(quint64 cellarId) const;

    // These three never throw: they answer 0 or nothing.
    quint64 systemUserId() const;
    QString systemUserLogin() const;
    QVariantHash providerInfo(quint64 supplierId) const;

    /// The newest version of the tables that is recorded, if any.
    std::optional<QString> schemaVersion() const;

    void insertRecord(const QString &table, const QVariantHash &values);
    quint64 insertRecordReturningId(const QString &table, const QVariantHash &values);
    /// Throws "Record not found" for a missing row, unless the values give the syncState.
    void updateRecord(const QString &table, quint64 id, const QVariantHash &values);
    /// updateRecord() for many rows, with one prepared statement.
    void updateRecords(const QString &table, const QSet<quint64> &ids, const QVariantHash &values);
    /// Throws "Record not found" for a missing row.
    int recordSyncState(const QString &table, quint64 id) const;
    /// Deletes the row and those that belong to it. A missing row is only logged.
    void deleteRecord(const QString &table, quint64 id);

    /// Moves the bottles of a storage element to another one, then deletes the first. Throws when they are the same.
    void replaceStorage(quint64 oldStorageId, quint64 newStorageId);

    void insertElementCase(const QVariantHash &values);
    void insertBouteilleTransaction(const QVariantHash &values);
    quint64 insertElementDeRangement(const QVariantHash &values);
    void updateBouteille(quint64 id, const QVariantHash &values);
    void updateElementDeRangement(quint64 id, const QVariantHash &values);
    /// A new name also goes to the cellar's root storage element.
    void updateCave(quint64 id, const QVariantHash &values);
    void deleteElementCase(quint64 id);
    void deleteBouteille(quint64 id);
    void deleteCave(quint64 id);

private:
    int countPresentBottles(quint64 cellarId, const QString &condition) const;
    QVariant systemUserValue(const QString &column) const;
    void renameRootElement(quint64 cellarId, const QString &name);
    void logMissingRecord(const QString &table, quint64 id) const;

    QSqlDatabase m_database;
};

#include "localdata.h"

#include "checkedsql.h"
#include "exceptions.h"
#include "filelogger.h"
#include "paths.h"
#include "sqlvalue.h"

#include <QDateTime>
#include <QSqlRecord>

namespace {

/// The tables whose rows are deleted with a row of the given one.
QStringList tableChildren(const QString &table)
{
    static const QHash<QString, QStringList> children = {
        {"cave", {"elementderangement"}},
        {"elementderangement", {"bouteille", "elementcase"}},
        {"bouteille", {"evenement", "appreciation"}},
    };
    return children.value(table.toLower());
}

QVariant boundValue(const QVariant &value)
{
    if (!isNullValue(value))
        return storedValue(value);

    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return 0;
    case QMetaType::QString:
        return QStringLiteral("");
    case QMetaType::QDateTime:
    case QMetaType::Nullptr:
        return {};
    default:
        throw GenericException(__FILE__, __LINE__, "Unsupported case");
    }
}

/// The columns of a write, the stamp included, and the values to bind in the same order.
struct Columns
{
    Columns(const QString &table, QVariantHash row)
    {
        if (!row.contains(table + "_ddm"))
            row.insert(table + "_ddm", QDateTime::currentDateTime());
        for (const auto &[name, value] : row.asKeyValueRange()) {
            names.append(name);
            values.append(boundValue(value));
        }
    }

    QStringList names;
    QVariantList values;
};

} // namespace

int LocalData::countBottlesToKeep(quint64 cellarId) const
{
    return countPresentBottles(cellarId, "Vin_millesime > 0 AND age < Bouteille_gardeMin");
}

int LocalData::countBottlesOptimized(quint64 cellarId) const
{
    return countPresentBottles(cellarId, "Vin_millesime > 0 AND Bouteille_gardeMax > 0 "
                                         "AND age BETWEEN Bouteille_gardeMin AND Bouteille_gardeMax");
}

int LocalData::countBottlesToConsume(quint64 cellarId) const
{
    return countPresentBottles(cellarId, "Vin_millesime = 0 OR (age >= Bouteille_gardeMin AND (Bouteille_gardeMax = 0 "
                                         "OR Bouteille_gardeMin > Bouteille_gardeMax OR age > Bouteille_gardeMax))");
}

int LocalData::countPresentBottles(quint64 cellarId, const QString &condition) const
{
    const QString statement = "SELECT COUNT(*) FROM ("
                              "SELECT *, strftime('%Y', 'now') - Vin_millesime AS age FROM Bouteille "
                              "WHERE Bouteille_dSortie IS NULL AND ElementDeRangement_id IN "
                              "(SELECT ElementDeRangement_id FROM ElementDeRangement WHERE Cave_id = ?)) WHERE ";
    return sqlValue(m_database, statement + condition, {cellarId}).toInt();
}

quint64 LocalData::systemUserId() const
{
    return systemUserValue("SystemUser_id").toULongLong();
}

QString LocalData::systemUserLogin() const
{
    return systemUserValue("SystemUser_login").toString();
}

std::optional<QString> LocalData::schemaVersion() const
{
    const QVariant version =
        sqlValue(m_database, "SELECT Version_desc FROM Version ORDER BY Version_desc DESC LIMIT 1");
    return version.isValid() ? std::optional(version.toString()) : std::nullopt;
}

QVariant LocalData::systemUserValue(const QString &column) const
{
    QSqlQuery query(m_database);
    const bool found = query.exec(QStringLiteral("SELECT %1 FROM SystemUser LIMIT 1").arg(column)) && query.next();
    return found ? query.value(0) : QVariant();
}

QVariantHash LocalData::providerInfo(quint64 supplierId) const
{
    QSqlQuery query(m_database);
    query.prepare("SELECT Company_name AS name, Company_desc AS `desc`, Company_sDesc AS shortDesc, "
                  "Company_phone AS phone, Company_fax AS fax, Company_website AS webSite, Company_email AS eMail, "
                  "Company_address AS address, Company_address2 AS address2, Company_zip AS zip, "
                  "Company_city AS city, Country_desc AS countryDesc, Country_sDesc AS countryShortDesc "
                  "FROM Fournisseur WHERE Fournisseur_id = ?");
    query.addBindValue(supplierId);
    if (!query.exec() || !query.next())
        return {};

    QVariantHash info;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        if (!record.isNull(i))
            info.insert(record.fieldName(i), record.value(i));
    }
    return info;
}

void LocalData::insertRecord(const QString &table, const QVariantHash &values)
{
    insertRecordReturningId(table, values);
}

quint64 LocalData::insertRecordReturningId(const QString &table, const QVariantHash &values)
{
    QVariantHash row = {{"syncState", int(SyncState::Created)}};
    row.insert(values);
    const Columns columns(table, row);
    const QString placeholders = QStringList(columns.names.size(), "?").join(", ");
    const QString statement =
        QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)").arg(table, columns.names.join(", "), placeholders);
    return runSql(m_database, statement, columns.values).lastInsertId().toULongLong();
}

void LocalData::updateRecord(const QString &table, quint64 id, const QVariantHash &values)
{
    updateRecords(table, {id}, values);
}

void LocalData::updateRecords(const QString &table, const QSet<quint64> &ids, const QVariantHash &values)
{
    const bool marksChange = !values.contains("syncState");
    const Columns columns(table, values);
    QString assignments = columns.names.join(" = ?, ") + " = ?";
    if (marksChange)
        assignments += QStringLiteral(", ") + SyncState::markChanged;

    QSqlQuery query =
        prepareSql(m_database, QStringLiteral("UPDATE `%1` SET %2 WHERE %1_id = ?").arg(table, assignments));
    for (const quint64 id : ids) {
        execSql(query, columns.values + QVariantList{id});
        if (marksChange && query.numRowsAffected() == 0)
            throw GenericException(__FILE__, __LINE__, "Record not found");
    }
}

int LocalData::recordSyncState(const QString &table, quint64 id) const
{
    QSqlQuery query = runSql(m_database, QStringLiteral("SELECT syncState FROM `%1` WHERE %1_id = ?").arg(table), {id});
    if (!query.next())
        throw GenericException(__FILE__, __LINE__, "Record not found");
    return query.value(0).toInt();
}

void LocalData::deleteRecord(const QString &table, quint64 id)
{
    for (const QString &childTable : tableChildren(table)) {
        QList<quint64> childIds;
        QSqlQuery children =
            runSql(m_database, QStringLiteral("SELECT %1_id FROM `%1` WHERE %2_id = ?").arg(childTable, table), {id});
        while (children.next())
            childIds.append(children.value(0).toULongLong());
        for (const quint64 childId : childIds)
            deleteRecord(childTable, childId);
    }

    if (runSql(m_database, QStringLiteral("DELETE FROM `%1` WHERE %1_id = ?").arg(table), {id}).numRowsAffected() == 0)
        logMissingRecord(table, id);
}

void LocalData::logMissingRecord(const QString &table, quint64 id) const
{
    // Opened for each entry, which is rare, so that it is always the log of the current user.
    FileLogger deletionLog(logFilePath(systemUserLogin() + ".deleted"));
    deletionLog.setEncoder(scrambleLine);
    LogSite(__FILE__, __LINE__, &deletionLog)
        .warning("Innexistant record have not been deleted. Table: %s - ID: %llu", qPrintable(table), id);
}

void LocalData::replaceStorage(quint64 oldStorageId, quint64 newStorageId)
{
    // The bottles would be deleted with the element.
    if (oldStorageId == newStorageId)
        throw GenericException(__FILE__, __LINE__, "A storage element can not replace itself");

    const QString statement = "UPDATE Bouteille SET ElementDeRangement_id = ?, Bouteille_ddm = ?, %1 "
                              "WHERE ElementDeRangement_id = ?";
    runSql(m_database, statement.arg(SyncState::markChanged), {newStorageId, currentStamp(), oldStorageId});
    deleteRecord("ElementDeRangement", oldStorageId);
}

void LocalData::insertElementCase(const QVariantHash &values)
{
    insertRecord("ElementCase", values);
}

void LocalData::insertBouteilleTransaction(const QVariantHash &values)
{
    insertRecord("BouteilleTransaction", values);
}

quint64 LocalData::insertElementDeRangement(const QVariantHash &values)
{
    return insertRecordReturningId("ElementDeRangement", values);
}

void LocalData::updateBouteille(quint64 id, const QVariantHash &values)
{
    updateRecord("Bouteille", id, values);
}

void LocalData::updateElementDeRangement(quint64 id, const QVariantHash &values)
{
    updateRecord("ElementDeRangement", id, values);
}

void LocalData::updateCave(quint64 id, const QVariantHash &values)
{
    for (const auto &[column, value] : values.asKeyValueRange()) {
        if (column.toLower() == u"cave_name" && !isNullValue(value))
            renameRootElement(id, value.toString());
    }
    updateRecord("Cave", id, values);
}

void LocalData::renameRootElement(quint64 cellarId, const QString &name)
{
    QSqlQuery root = runSql(m_database,
                            "SELECT ElementDeRangement_id FROM ElementDeRangement "
                            "WHERE ElementDeRangement_ref IS NULL AND Cave_id = ?",
                            {cellarId});
    if (!root.next())
        throw SqlException(__FILE__, __LINE__, root);
    updateElementDeRangement(root.value(0).toULongLong(), {{"ElementDeRangement_desc", name}});
}

void LocalData::deleteElementCase(quint64 id)
{
    deleteRecord("ElementCase", id);
}

void LocalData::deleteBouteille(quint64 id)
{
    deleteRecord("Bouteille", id);
}

void LocalData::deleteCave(quint64 id)
{
    deleteRecord("Cave", id);
}

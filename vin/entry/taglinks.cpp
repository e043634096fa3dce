/*
 * Keeps a tag's link the same in three places: the Bouteille rows, the tag on the reader and the
 * bottles of the cellars in memory. link() changes the rows in an open transaction, writes the tag
 * and commits only when that has worked; memory follows last. unlink() keeps this order but does
 * not touch the tag. The cellars are held by reference, so their map must outlive the object.
 */
#include "taglinks.h"

#include "cartethread.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "sqlvalue.h"
#include "storagefailure.h"
#include "syncstate.h"

#include <optional>

namespace {

/// The user is told the number of the step that failed.
enum TagStep { NoFailure, ReadRecord, WriteRecord, WriteHeader };

// The tag is read again first, so that one exchanged on the reader since its serial was presented
// is refused before anything is written to it.
TagStep writeTag(const QString &serial, quint64 wineId, quint64 userId)
{
    tagreader *handle = readerThread.reader().handle();
    if (tag_read_record(handle) != TAG_OK || QString::number(tag_uid(handle)) != serial)
        return ReadRecord;
    if (tag_write_record(handle, quint32(wineId), quint32(userId)) != TAG_OK)
        return WriteRecord;
    return tag_write_header(handle) == TAG_OK ? NoFailure : WriteHeader;
}

} // namespace

bool TagLinks::isInUse(const QString &serial) const
{
    return sqlValue(m_database, "SELECT 1 FROM Bouteille WHERE Tag_sn = ? AND Bouteille_dSortie IS NULL", {serial})
        .isValid();
}

QString TagLinks::link(quint64 bottleId, const QString &serial, quint64 userId)
{
    // Declared outside the try block because it must stay open while the tag is written, and
    // because the handler tells by it whether opening the transaction failed.
    std::optional<SqlTransaction> transaction;
    Cave::IdSet formerCarriers;
    quint64 wineId = 0;
    try {
        transaction.emplace(m_database);
        // Read before the rows are cleared, since afterwards the serial no longer finds them.
        formerCarriers = carriers(serial);
        storeTag(formerCarriers, {});
        // Comes after the clearing, so that a bottle which already carried this serial gets it
        // back.
        storeTag({bottleId}, serial);
        wineId = bottleWineId(bottleId);
    } catch (const SqlException &failure) {
        return storageFailureTextOr(failure, m_database.databaseName(),
                                    transaction ? QString::fromUtf8(failure.text())
                                                : tr("Database transaction failure"));
    }
    // NoFailure is 0 and passes; a failed header write, for instance, is reported as "Tag writing
    // failure (3)".
    if (const TagStep failed = writeTag(serial, wineId, userId)) {
        return (failed == ReadRecord ? tr("Tag reading failure (%1)") : tr("Tag writing failure (%1)")).arg(failed);
    }
    transaction->commit();

    showTag(formerCarriers, {});
    showTag({bottleId}, serial);
    return {};
}

void TagLinks::unlink(const Cave::IdSet &ids)
{
    SqlTransaction transaction(m_database);
    storeTag(ids, {});
    transaction.commit();
    showTag(ids, {});
}

Cave::IdSet TagLinks::carriers(const QString &serial) const
{
    Cave::IdSet ids;
    for (QSqlQuery query = runSql(m_database, "SELECT Bouteille_id FROM Bouteille WHERE Tag_sn = ?", {serial});
         query.next();)
        ids.insert(query.value(0).toULongLong());
    return ids;
}

quint64 TagLinks::bottleWineId(quint64 id) const
{
    return sqlValue(m_database, "SELECT Vin_id FROM Bouteille WHERE Bouteille_id = ?", {id}).toULongLong();
}

/// Not through LocalData, which cannot store the NULL of a bottle without a tag.
void TagLinks::storeTag(const Cave::IdSet &ids, const QVariant &serial)
{
    QSqlQuery update = prepareSql(m_database, QString("UPDATE Bouteille SET Tag_sn = ?, TagCategory_id = ?, "
                                                      "Bouteille_ddm = ?, %1 WHERE Bouteille_id = ?")
                                                  .arg(SyncState::markChanged));
    const QVariant now = storedValue(QDateTime::currentDateTime());
    // One prepared statement and one time serve all the ids. The values must follow the order of
    // the question marks, and an invalid QVariant as serial stores NULL.
    for (const quint64 id : ids)
        execSql(update, {serial, bottleTagCategory, now, id});
}

void TagLinks::showTag(const Cave::IdSet &ids, const QString &serial)
{
    for (const Cave &cave : std::as_const(m_caves)) {
        for (const quint64 id : ids) {
            if (Bottle *bottle = cave.bottle(id))
                bottle->setTag(serial);
        }
    }
}

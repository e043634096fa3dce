#include "syncorphans.h"

#include "checkedsql.h"
#include "syncchanges.h"
#include "syncstate.h"

SyncOrphans::SyncOrphans(const QSqlDatabase &database, const IdsByTable &listed, quint64 userId)
    : m_database(database), m_userId(userId)
{
    for (const SyncTable &table : syncTables()) {
        QSet<quint64> known;
        QSqlQuery rows = runSql(database, QString("SELECT %1_id FROM `%1` WHERE syncState <> ?").arg(table.name),
                                {SyncState::Created});
        while (rows.next())
            known << rows.value(0).toULongLong();
        m_gone[table.name] = known - listed[table.name];
        if (!known.contains(listed[table.name]))
            m_incomplete << table.name;
    }
}

void SyncOrphans::rescue()
{
    SqlTransaction transaction(m_database);
    rescueElements();
    rescueBottles();
    for (const SyncTable &table : syncTables()) {
        for (const SyncReference &reference : table.references) {
            const QString orphans =
                QString("%1 NOT NULL AND %2").arg(reference.column, isOrphan(table.name, reference));
            SyncChanges::add(m_database, table, {reference.column}, orphans);
            runSql(m_database,
                   QString("UPDATE `%1` SET %2 = NULL WHERE %3").arg(table.name, reference.column, orphans));
        }
    }
    transaction.commit();
}

void SyncOrphans::removeGone()
{
    SqlTransaction transaction(m_database);
    rescue();
    const QString remove = "DELETE FROM `%1` WHERE %2_id IN (%3)";
    for (const SyncTable &table : syncTables())
        runSql(m_database, remove.arg(table.name, table.name, sqlIdList(gone(table))));
    runSql(m_database, remove.arg("Evenement", "Bouteille", sqlIdList(m_gone["Bouteille"])));
    transaction.commit();
}

QString SyncOrphans::livingIds(const QString &table) const
{
    return QString("(SELECT %1_id FROM `%1` WHERE %1_id NOT IN (%2))").arg(table, sqlIdList(m_gone[table]));
}

QString SyncOrphans::isUnsent(const QString &table) const
{
    return QString("syncState <> %1 AND %2_id NOT IN (%3)")
        .arg(QString::number(SyncState::Synchronised), table, sqlIdList(m_gone[table]));
}

QString SyncOrphans::isOrphan(const QString &table, const SyncReference &reference) const
{
    const QString isMissing = reference.need == SyncReference::Required ? "%1 IS NULL OR" : "%1 NOT NULL AND";
    return QString("%1 AND (%2 %3 NOT IN %4)")
        .arg(isUnsent(table), isMissing.arg(reference.column), reference.column, livingIds(reference.parent()));
}

QString SyncOrphans::rootOf(const QString &cellar) const
{
    return QString("(SELECT MIN(root.ElementDeRangement_id) FROM ElementDeRangement AS root WHERE root.Cave_id = %1"
                   " AND root.ElementDeRangement_ref IS NULL AND root.ElementDeRangement_id IN %2)")
        .arg(cellar, livingIds("ElementDeRangement"));
}

bool SyncOrphans::any(const QString &table, const QString &condition) const
{
    return sqlValue(m_database, QString("SELECT 1 FROM `%1` WHERE %2 LIMIT 1").arg(table, condition)).isValid();
}

void SyncOrphans::rescueElements()
{
    const QString withoutCellar = isOrphan("ElementDeRangement", {"Cave_id", SyncReference::Required});
    if (any("ElementDeRangement", withoutCellar)) {
        const Shelter home = shelter();
        SyncChanges::add(m_database, syncTable("ElementDeRangement"), {"Cave_id", "ElementDeRangement_ref"},
                         withoutCellar);
        runSql(m_database,
               "UPDATE ElementDeRangement SET Cave_id = ?, ElementDeRangement_ref = IFNULL(ElementDeRangement_ref, ?)"
               " WHERE "
                   + withoutCellar,
               {home.cellar, home.root});
    }
    const QString withoutParent = isOrphan("ElementDeRangement", {"ElementDeRangement_ref", SyncReference::Optional});
    SyncChanges::add(m_database, syncTable("ElementDeRangement"), {"ElementDeRangement_ref"}, withoutParent);
    runSql(m_database, QString("UPDATE ElementDeRangement SET ElementDeRangement_ref = %1 WHERE %2")
                           .arg(rootOf("ElementDeRangement.Cave_id"), withoutParent));
}

void SyncOrphans::rescueBottles()
{
    const QString withoutElement = isOrphan("Bouteille", {"ElementDeRangement_id", SyncReference::Required});
    const QString cellar = "(SELECT Cave_id FROM ElementDeRangement AS former"
                           " WHERE former.ElementDeRangement_id = Bouteille.ElementDeRangement_id)";
    SyncChanges::add(m_database, syncTable("Bouteille"), {"ElementDeRangement_id"}, withoutElement);
    const QString move = "UPDATE Bouteille SET ElementDeRangement_id = %1 WHERE " + withoutElement;
    runSql(m_database, move.arg(rootOf(cellar)));
    if (any("Bouteille", withoutElement))
        runSql(m_database, move.arg(shelter().root.toString()));
}

SyncOrphans::Shelter SyncOrphans::shelter()
{
    const QString name = tr("Recovered bottles");
    QVariant cellar = sqlValue(
        m_database, "SELECT Cave_id FROM Cave WHERE Cave_name = ? AND Cave_id IN " + livingIds("Cave"), {name});
    if (!cellar.isValid()) {
        cellar = runSql(m_database, "INSERT INTO Cave (Cave_name, SystemUser_id, syncState) VALUES (?, ?, ?)",
                        {name, m_userId, SyncState::Created})
                     .lastInsertId();
    }
    QVariant root = sqlValue(m_database, "SELECT " + rootOf("?"), {cellar});
    if (root.isNull()) {
        root = runSql(m_database,
                      "INSERT INTO ElementDeRangement (ElementDeRangement_desc, Cave_id, syncState) VALUES (?, ?, ?)",
                      {name, cellar, SyncState::Created})
                   .lastInsertId();
    }
    return {cellar, root};
}

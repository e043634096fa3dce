/*
 * Builds a fresh database from the portal's schema script and adds linked rows to it through one
 * generic insert(). The ids returned tie the rows together: a storage element needs its parent
 * first, a bottle its storage, a note its bottle. The fixture keeps no state of its own; all of it
 * is in the Application singleton, so constructing another fixture discards the rows of the one
 * before.
 */
#include "databasefixture.h"

#include "application.h"
#include "checkedsql.h"
#include "paths.h"
#include "sqlvalue.h"
#include "testing.h"

#include <QFile>

DatabaseFixture::DatabaseFixture()
{
    // Cached cellars would outlive the rows they stand for, and the connection is closed before
    // its file is deleted from under it.
    Application::instance()->caves().clear();
    database().close();
    QFile::remove(databaseFilePath());

    SqlTransaction transaction(database());
    const QString script = QString::fromUtf8(readFile(sourcePath("standin/portal/local-schema.sql")));
    // Splits at every semicolon, so the script may not have one inside a text, a comment or a
    // trigger. Trimming makes the last piece empty, and it is skipped instead of run as a
    // statement.
    for (const QString &statement : script.trimmed().split(u';', Qt::SkipEmptyParts))
        runSql(database(), statement);
    insert("SystemUser", {{"SystemUser_id", userId}, {"SystemUser_login", "alice"}});
    transaction.commit();
    Application::instance()->recordChanges();
}

QSqlDatabase &DatabaseFixture::database() const
{
    return Application::instance()->database();
}

quint64 DatabaseFixture::insert(const QString &table, const QVariantHash &values) const
{
    // The loop and keys() below walk the unchanged hash in the same order, so each value meets its
    // column. Two columns give "(?, ?)"; at least one is needed, as SQLite refuses an empty column
    // list.
    QVariantList bound;
    for (const QVariant &value : values)
        bound.append(storedValue(value));
    const QString statement = QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                                  .arg(table, values.keys().join(", "), QStringList(values.size(), "?").join(", "));
    return runSql(database(), statement, bound).lastInsertId().toULongLong();
}

TestCellar DatabaseFixture::addCellar(const QString &name, QVariantHash values) const
{
    // Inserting a map replaces equal keys, so the name and the owner given here win over those in
    // values.
    values.insert({{"Cave_name", name}, {"SystemUser_id", userId}});
    const quint64 id = insert("Cave", values);
    Application::instance()->caves().insert(id, Cave(name));
    return {id,
            insert("ElementDeRangement",
                   {{"Cave_id", id}, {"ElementDeRangement_desc", name}, {"syncState", values.value("syncState", 0)}})};
}

quint64 DatabaseFixture::addStorage(quint64 parentId, const QString &name, QVariantHash values) const
{
    // The cellar is read from the parent, which keeps a whole tree in one cellar.
    values.insert({{"Cave_id", value("ElementDeRangement", parentId, "Cave_id")},
                   {"ElementDeRangement_ref", parentId},
                   {"ElementDeRangement_desc", name}});
    return insert("ElementDeRangement", values);
}

quint64 DatabaseFixture::addBottle(quint64 storageId, const QVariantHash &values) const
{
    QVariantHash row = {
        {"ElementDeRangement_id", storageId},
        {"Bouteille_dEntree", "2020-03-01 10:00:00"},
        {"Bouteille_prix", 12.5},
        {"Vin_id", 1},
        {"Vin_millesime", 2015},
        {"Appellation_id", 1},
        {"Appellation_name", "Margaux"},
        {"DomaineChateau_id", 1},
        {"DomaineChateau_name", "Château des Aulnes"},
        {"Provenance_name", "Bordeaux"},
        {"Provenance_fullName", "France>Bordeaux"},
        {"Couleur_id", 1},
        {"Couleur_name", "Rouge"},
        {"Couleur_rvb", "A10000"},
        {"Contenance_id", 1},
        {"Contenance_name", "Bouteille"},
        {"Contenance_litre", 0.75},
    };
    // Here the caller's columns win. Ids and names are separate columns, so passing only another
    // Appellation_id leaves the name "Margaux".
    row.insert(values);
    return insert("Bouteille", row);
}

quint64 DatabaseFixture::addNote(quint64 bottleId, int rank, const QString &comment) const
{
    return insert("Appreciation",
                  {{"Bouteille_id", bottleId}, {"Appreciation_note", rank}, {"Appreciation_commentaire", comment}});
}

QVariant DatabaseFixture::value(const QString &table, quint64 id, const QString &column) const
{
    // Relies on the key being named after its table: "Cave" gives "WHERE Cave_id = ?".
    return sqlValue(database(), QStringLiteral("SELECT %2 FROM `%1` WHERE %1_id = ?").arg(table, column), {id});
}

int DatabaseFixture::count(const QString &table, const QString &condition) const
{
    // The condition is pasted in as SQL; the default "1" is true for every row.
    return sqlValue(database(), QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table, condition)).toInt();
}

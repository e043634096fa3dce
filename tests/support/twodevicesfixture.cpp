/*
 * Gives a test one portal account and two devices on it, each device with a database file and a
 * portal client of its own. The fixture's constructor creates and fills the account on the portal,
 * then runs a first synchronisation on both devices, so a test starts from three copies that
 * should agree. Device writes rows through a connection that stays open, while a run opens a
 * second one on the same file. Rows are compared as sorted texts built from a fixed list of
 * columns, for the portal and the devices alike.
 */
#include "twodevicesfixture.h"

#include "checkedsql.h"
#include "syncchanges.h"
#include "synchro.h"
#include "syncstate.h"

#include <QFile>
#include <QTest>

namespace {

/// The columns that the device and the portal must agree on, the id first.
const QHash<QString, QStringList> &comparedColumns()
{
    // Columns that the comparison must ignore stay out of this list, such as syncState and the
    // _ddm stamps, which each side keeps in its own way. A column added here is compared in every
    // test that calls compareEverywhere().
    static const QHash<QString, QStringList> columns{
        {"Fournisseur", {"Fournisseur_id", "Company_name", "Company_city"}},
        {"Cave", {"Cave_id", "Cave_name", "Caviste_id"}},
        {"ElementDeRangement",
         {"ElementDeRangement_id", "ElementDeRangement_ref", "ElementDeRangement_desc", "Cave_id"}},
        {"Bouteille",
         {"Bouteille_id", "ElementDeRangement_id", "Fournisseur_id", "Vin_id", "Vin_millesime", "Bouteille_dSortie",
          "Tag_sn", "Bouteille_comment"}},
        {"ElementCase", {"ElementCase_id", "ElementDeRangement_id", "Bouteille_id", "ElementCase_x", "ElementCase_y"}},
        {"Appreciation", {"Appreciation_id", "Bouteille_id", "Appreciation_commentaire", "Appreciation_note"}},
        {"Transaction",
         {"Transaction_id", "Caviste_id", "Transaction_type", "Transaction_sourceStatus", "Transaction_destStatus",
          "Transaction_address"}},
        {"BouteilleTransaction",
         {"BouteilleTransaction_id", "Transaction_id", "Bouteille_id", "BouteilleTransaction_sourceStatus",
          "BouteilleTransaction_destStatus"}},
    };
    return columns;
}

} // namespace

Device::Device(const QString &path, const UserProfile &user) : m_connection(std::make_unique<ScopedConnection>(path))
{
    m_remote.setUser(user);
}

void Device::startAfresh()
{
    // The path has to be read first: database() goes through m_connection, which the next line
    // empties.
    const QString path = database().databaseName();
    m_connection.reset();
    QFile::remove(path);
    m_connection = std::make_unique<ScopedConnection>(path);
}

bool Device::synchronize()
{
    // As the application does: the run on a connection of its own, and the screens' connection records what they
    // change, once the tables are there.
    bool done = false;
    {
        // The inner block closes the run's connection before recordOn() works on the other one.
        // The result and the error text are copied out because the CSynchro ends with the block
        // too.
        const ScopedConnection connection(database().databaseName());
        CSynchro synchro(connection.database());
        done = synchro.synchronize(&m_remote, TAVERNOL_VERSION, TAVERNOL_VERSION);
        m_error = synchro.lastError();
    }
    // Runs after a failure as well. After startAfresh() the file has no tables until a run has
    // created them, so the recording cannot be set up earlier.
    SyncChanges::recordOn(database());
    return done;
}

QVariant Device::value(const QString &statement, const QVariantList &values) const
{
    return sqlValue(database(), statement, values);
}

int Device::count(const QString &table, const QString &condition) const
{
    return value(QString("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table, condition)).toInt();
}

quint64 Device::add(const QString &table, const QVariantHash &values) const
{
    QVariantHash row = values;
    // insert() replaces a value under the same key, so the new row is marked as created whatever
    // the caller passed for syncState.
    row.insert("syncState", SyncState::Created);
    row.insert(table + "_ddm", QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"));
    QVariantList bound;
    // The values are bound in the hash's iteration order, and keys() below gives the names in that
    // same order because the hash is not modified in between. An insertion between the two could
    // pair values with the wrong columns.
    for (const QVariant &value : std::as_const(row))
        bound << value;
    const QString statement = QString("INSERT INTO `%1` (%2) VALUES (%3)")
                                  .arg(table, row.keys().join(", "), QStringList(row.size(), "?").join(", "));
    return runSql(database(), statement, bound).lastInsertId().toULongLong();
}

void Device::change(const QString &table, quint64 id, const QVariantHash &values) const
{
    // The caller's columns follow these two assignments, which contain no placeholder, so the
    // bound values keep matching the question marks; the id is bound last, for the WHERE clause.
    QStringList assignments{SyncState::markChanged, table + "_ddm = datetime('now', 'localtime')"};
    QVariantList bound;
    for (const auto &[column, value] : values.asKeyValueRange()) {
        assignments << column + " = ?";
        bound << value;
    }
    runSql(database(), QString("UPDATE `%1` SET %2 WHERE %1_id = ?").arg(table, assignments.join(", ")), bound << id);
}

void Device::run(const QString &statement, const QVariantList &values) const
{
    runSql(database(), statement, values);
}

QStringList Device::rows(const QString &table) const
{
    return TwoDevicesFixture::rowsOf(database(), table);
}

TwoDevicesFixture::TwoDevicesFixture(int bottles) : m_userId(addUser(login))
{
    fill(login, bottles);
    for (auto *device : {&m_first, &m_second}) {
        *device = std::make_unique<Device>(m_files.filePath(device == &m_first ? "first" : "second"), profile(login));
        if (!(*device)->synchronize())
            qFatal("The first synchronisation failed: %s", qPrintable((*device)->lastError()));
    }
    // Forgets the requests of the two first runs, so that a test that looks at the requests finds
    // its own.
    clearRequests();
}

QStringList TwoDevicesFixture::rows(const QString &table) const
{
    // The suppliers that belong to no one come down to every device.
    const QString own = QString("SystemUser_id = %1").arg(m_userId);
    return rowsOf(database(), table, table == "Fournisseur" ? own + " OR SystemUser_id IS NULL" : own);
}

const QStringList &TwoDevicesFixture::comparedTables()
{
    static const QStringList names{"Fournisseur", "Cave",         "ElementDeRangement", "Bouteille",
                                   "ElementCase", "Appreciation", "Transaction",        "BouteilleTransaction"};
    return names;
}

void TwoDevicesFixture::compareEverywhere(bool synchroniseFirst)
{
    // The first device goes before the second, which can then fetch what the first one sent. The
    // first is not run again afterwards, so anything that the second still had to upload shows up
    // as a difference on the first.
    if (synchroniseFirst)
        QVERIFY2(first().synchronize(), qPrintable(first().lastError()));
    QVERIFY2(second().synchronize(), qPrintable(second().lastError()));
    for (const QString &table : comparedTables()) {
        const QStringList onPortal = rows(table);
        QCOMPARE(first().rows(table), onPortal);
        QCOMPARE(second().rows(table), onPortal);
        QCOMPARE(first().count(table, "syncState <> 0"), 0);
    }
}

QStringList TwoDevicesFixture::allRowsOf(const QSqlDatabase &database)
{
    QStringList rows;
    for (const QString &table : comparedTables())
        rows << rowsOf(database, table);
    return rows;
}

QStringList TwoDevicesFixture::rowsOf(const QSqlDatabase &database, const QString &table, const QString &condition)
{
    QStringList texts;
    for (const QString &column : comparedColumns()[table])
        // The wire carries an empty text and NULL alike, so either side may keep either.
        texts << QString("IFNULL(CAST(NULLIF(%1, '') AS TEXT), 'NULL')").arg(column);
    QStringList found;
    for (QSqlQuery rows = runSql(
             database, QString("SELECT %1 FROM `%2` WHERE %3").arg(texts.join(" || ' | ' || "), table, condition));
         rows.next();)
        found << rows.value(0).toString();
    // Sorted as text, so a row starting with "10" comes before one starting with "9". That does no
    // harm, as both sides of a comparison are sorted the same way.
    found.sort();
    return found;
}

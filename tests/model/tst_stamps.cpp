/*
 * Runs a chain of real writes on a synchronised database and checks after each one the
 * modification stamps of all tables. Before a write, existing stamps are set to one old value;
 * afterwards, whatever differs from it was written by that step and must have the expected form.
 * The steps depend on one another: they run in list order and share the cave, the storage element,
 * the order and the bottles. A failure names the step that caused it.
 */
#include "application.h"
#include "batchconsumption.h"
#include "bottleactions.h"
#include "cellarloader.h"
#include "cellaroverview.h"
#include "cellarstorage.h"
#include "checkedsql.h"
#include "localdata.h"
#include "newbottles.h"
#include "orderdatabase.h"
#include "orderreception.h"
#include "orderwriter.h"
#include "signedinfixture.h"
#include "taglinks.h"
#include "testing.h"
#include "transaction.h"

#include <QSqlRecord>

/// Every kind of write leaves the modification stamps of the whole file in the one form that the portal and the
/// synchronisation read: local "yyyy-MM-dd hh:mm:ss" (or the same layout in UTC where the order classes write).
class StampsTest : public QObject
{
    Q_OBJECT

    static constexpr char before[] = "2000-01-01 00:00:00";

    // Returns the application's own connection by reference, so the checks see the same data as
    // the classes under test.
    static QSqlDatabase &db() { return Application::instance()->database(); }

    /// Every stamp column of the file, as "table.column".
    static QStringList stampColumns()
    {
        QStringList columns;
        // Reads the tables from SQLite's own catalogue instead of a fixed list, so a table added
        // to the schema is checked without a change here.
        QSqlQuery tables = runSql(db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            const QSqlRecord record = db().record(table);
            for (int i = 0; i < record.count(); ++i) {
                // The case is ignored because column names in the schema need not be spelt alike;
                // a column missed here would go unchecked.
                if (record.fieldName(i).endsWith("_ddm", Qt::CaseInsensitive))
                    columns << table + '.' + record.fieldName(i);
            }
        }
        return columns;
    }

    // Leaves NULL as it is: such a row has not been stamped yet, and a stamp that appears there
    // later counts as new, because newStamps looks at any value that is not NULL and not the old
    // one.
    static void ageEveryStamp(const QStringList &columns)
    {
        for (const QString &column : columns) {
            const QStringList parts = column.split('.');
            // Names of tables and columns cannot be bound as parameters, so they are put into the
            // text between backquotes, which a table called Transaction needs, being a keyword.
            // The value itself is bound.
            runSql(db(), QString("UPDATE `%1` SET `%2` = ? WHERE `%2` IS NOT NULL").arg(parts[0], parts[1]), {before});
        }
    }

    /// The stamps that differ from the aged one, by column; those that are not well formed are also in `odd`.
    static int newStamps(const QStringList &columns, QStringList &odd)
    {
        int found = 0;
        for (const QString &column : columns) {
            const QStringList parts = column.split('.');
            QSqlQuery stamps = runSql(
                db(), QString("SELECT `%2` FROM `%1` WHERE `%2` IS NOT NULL AND `%2` != ?").arg(parts[0], parts[1]),
                {before});
            while (stamps.next()) {
                ++found;
                const QString stamp = stamps.value(0).toString();
                // Parsing has to consume the whole text: "2024-05-06 07:08:09" passes, whereas
                // "2024-05-06T07:08:09" or a stamp with milliseconds is reported together with its
                // column.
                if (!QDateTime::fromString(stamp, "yyyy-MM-dd hh:mm:ss").isValid())
                    odd << column + " = " + stamp;
            }
        }
        return found;
    }

private slots:
    // Signs in and synchronises first, so that the rows have the portal's ids and a synchronised
    // state, then loads the cellar into memory and works through the list of writes.
    void everyWriteStampsAlike()
    {
        SignedInFixture portal(20);
        const quint64 cellarmanId = portal.addCellarman(SignedInFixture::login, "Les Chais");
        QVERIFY(portal.synchronize());
        const quint64 cellarId = portal.cellarId();
        const quint64 rootId = portal.rootId();

        // The cave is the one held by the application, not a copy: the bottle actions and the tag
        // links must work on the same object.
        Cave &cave = *Application::instance()->caves().insert(cellarId, Cave("Ma cave"));
        for (const Bottle &bottle : readCellarBottles(db(), cellarId))
            cave.addBottle(bottle.getId(), bottle);
        QList<quint64> bottles;
        QSqlQuery present = runSql(db(), "SELECT Bouteille_id FROM Bouteille WHERE Bouteille_dSortie IS NULL "
                                         "ORDER BY Bouteille_id");
        while (present.next())
            bottles << present.value(0).toULongLong();
        // The steps below use the bottles 0 to 7, mostly a fresh one for each kind of write, so
        // fewer than eight would read past the end of the list.
        QVERIFY(bottles.size() >= 8);

        BottleActions actions(db(), cave);
        CellarStorage storage(db());
        Database orders;
        orders.setDatabase(db());
        // Filled in by the step that creates the storage element, or the order, and read by later
        // ones; the lambdas hold references, so they see the value of the moment they run.
        quint64 rack = 0;
        quint64 order = 0;

        // The order matters: the element must exist before it is renamed, filled, enlarged and
        // deleted. The first entry does nothing, since its synchronisation has already run above;
        // it is there to have those stamps checked.
        const QList<std::pair<const char *, std::function<void()>>> writes = {
            {"the first synchronisation", [] {}},
            {"a storage element with a grid",
             [&] {
                 rack = storage.insertStorageChild(rootId, "Rack", {2, 3});
             }},
            {"its new name", [&] { storage.renameStorageElement(rack, "Rack B"); }},
            {"the cellar's new name", [&] { storage.renameCellar(cellarId, "Cave B"); }},
            {"bottles stored in it",
             [&] {
                 // Gives the element two bottles, so that its deletion further down has something
                 // to move.
                 actions.store({bottles[0], bottles[1]}, rack, cellarId);
             }},
            {"a bottle in a cell",
             [&] {
                 // The cell lies within the grid of 2 by 3 with which the element was created.
                 storage.setCaseBottle(bottles[0], rack, {1, 2});
             }},
            {"a larger grid",
             [&] {
                 QVERIFY(!storage.resizeGrid(rack, {2, 3}, {3, 3}));
             }},
            {"its deletion, which moves its bottles", [&] { QVERIFY(!storage.deleteStorageElement(rack)); }},
            {"a consumption with a note",
             [&] { actions.consume({bottles[2]}, QDateTime::currentDateTime(), 7, "Fine"); }},
            {"a restoration", [&] { actions.restore({bottles[2]}); }},
            {"an edited price", [&] { actions.edit({bottles[3]}, ficmodif::Prix, {8.5f}); }},
            {"a new note", [&] { actions.addNote({bottles[3]}, 5, "Later"); }},
            {"a freed tag", [&] { TagLinks(db(), Application::instance()->caves()).unlink({bottles[4]}); }},
            {"new bottles", [&] { insertBottleRows(db(), 2, *cave.bottle(bottles[5])); }},
            {"a consumption by tag",
             [&] {
                 // Sets the tag with plain SQL, which writes no stamp; the stamp found after this
                 // step therefore comes from the consumption.
                 runSql(db(), "UPDATE Bouteille SET Tag_sn = '4242' WHERE Bouteille_id = ?", {bottles[6]});
                 QCOMPARE(BatchConsumption(db()).consume("4242", {QDateTime::currentDateTime(), 6, "Good"}),
                          bottles[6]);
             }},
            {"a new cellar", [&] { CellarOverview(db()).addCellar("Cave C", portal.userId()); }},
            {"a deposit order",
             [&] {
                 OrderRequest request;
                 request.cellarmanId = cellarmanId;
                 request.type = Transaction::Deposit;
                 // Keeps the id of the new order, which the next step needs to refuse it.
                 order = OrderWriter(orders).write(request, {bottles[7]});
             }},
            {"a refused order",
             [&] {
                 Transaction handle = orders.transactionFactory()->transaction(order);
                 OrderReception(db()).refuse(handle);
             }},
            {"a bottle out of the order", [&] { OrderWriter::restoreBottle(db(), bottles[7]); }},
            {"a copy of a bottle from an order",
             [&] { OrderReception(db()).copyBottleToCellar(cellarId, bottles[7]); }},
            {"the synchronisation of all that", [&] { QVERIFY(portal.synchronize()); }},
            {"a synchronised note disabled",
             [&] {
                 // The synchronisation has given the note the portal's id.
                 actions.removeNote(sqlValue(db(),
                                             "SELECT MAX(Appreciation_id) FROM Appreciation WHERE Bouteille_id = ?",
                                             {bottles[3]})
                                        .toULongLong());
             }},
        };

        // Collected after the first synchronisation and used for all the steps.
        const QStringList columns = stampColumns();
        // Guards the search by suffix itself: if it missed the bottles' stamp, their writes would
        // go unchecked.
        QVERIFY(columns.contains("Bouteille.Bouteille_ddm"));
        for (const auto &[name, write] : writes) {
            // The stamps of the first synchronisation already exist; ageing them here would erase
            // just what this round has to check.
            if (std::string_view(name) != writes.first().first)
                ageEveryStamp(columns);
            write();
            // A failed QVERIFY or QCOMPARE inside a lambda leaves only the lambda, so without this
            // test the loop would go on with half-finished data. QFAIL adds the name of the step.
            if (QTest::currentTestFailed())
                QFAIL(name);
            QStringList odd;
            // A write that leaves no new stamp is a failure too: the check of the form below would
            // pass on an empty result.
            QVERIFY2(newStamps(columns, odd) > 0, name);
            QVERIFY2(odd.isEmpty(), qPrintable(QString("%1: %2").arg(name, odd.join(", "))));
        }
    }
};

TAVERNOL_TEST(StampsTest)
#include "tst_stamps.moc"

/*
 * Runs LocalData against a database that a test makes for itself with DatabaseFixture. Rows are
 * prepared through the fixture, changed through LocalData or the order classes, and read back with
 * plain SQL, so that a result does not rest on the code under test. Much of it concerns the
 * synchronisation state of a row: 0 for synchronised, 1 for created here, 2 for changed here, with
 * the changed columns listed in SyncChange. The remaining tests cover cascades, null values, the
 * log of failed deletions and lookups without a result.
 */
#include "checkedsql.h"
#include "databasefixture.h"
#include "exceptions.h"
#include "filelogger.h"
#include "localdata.h"
#include "orderdatabase.h"
#include "paths.h"
#include "testing.h"
#include "transaction.h"

class LocalDataTest : public QObject
{
    Q_OBJECT

private slots:
    // The three numbers of a row are the bottles to keep, at their best and to consume. From 3 to
    // 5 years, both ends belong to the best period: ages 3 and 5 give 0, 1, 0, while 2 gives 1, 0,
    // 0 and 6 gives 0, 0, 1.
    void countsByKeepingState_data()
    {
        QTest::addColumn<QVariant>("vintage");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("keepOptimizedConsume");
        // Ages count from the current year in UTC, so the rows stay valid from one year to the
        // next.
        const auto aged = [](int age) { return QVariant(QDateTime::currentDateTimeUtc().date().year() - age); };

        QTest::newRow("below the minimum") << aged(2) << 3 << 5 << QList{1, 0, 0};
        QTest::newRow("at the minimum") << aged(3) << 3 << 5 << QList{0, 1, 0};
        QTest::newRow("at the maximum") << aged(5) << 3 << 5 << QList{0, 1, 0};
        QTest::newRow("past the maximum") << aged(6) << 3 << 5 << QList{0, 0, 1};
        // Without a maximum there is no best period: a bottle that has reached its minimum goes
        // straight to those to consume. Reversed bounds, in the next row, behave alike.
        QTest::newRow("no maximum") << aged(3) << 3 << 0 << QList{0, 0, 1};
        QTest::newRow("reversed bounds") << aged(5) << 5 << 3 << QList{0, 0, 1};
        // The age is -1, below even a minimum of 0, so the bottle is to be kept.
        QTest::newRow("future vintage") << aged(-1) << 0 << 0 << QList{1, 0, 0};
        // A vintage of 0 yields an age of some two thousand years, past the maximum, whereas a
        // NULL vintage makes the comparisons NULL and the bottle drops out of all three counts.
        QTest::newRow("no vintage") << QVariant(0) << 3 << 5 << QList{0, 0, 1};
        QTest::newRow("NULL vintage") << QVariant() << 3 << 5 << QList{0, 0, 0};
    }

    // Stores the same bottle three times, and only the first may count. It lies in a rack below
    // the root, which shows that the whole cellar is searched; the second belongs to another
    // cellar, and the third has been taken out.
    void countsByKeepingState()
    {
        QFETCH(QVariant, vintage);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Home");
        QVariantHash row = {
            {"Vin_millesime", vintage}, {"Bouteille_gardeMin", minimum}, {"Bouteille_gardeMax", maximum}};
        db.addBottle(db.addStorage(cellar.rootId, "Rack"), row);
        db.addBottle(db.addCellar("Other").rootId, row);
        row.insert("Bouteille_dSortie", "2021-01-01 12:00:00");
        db.addBottle(cellar.rootId, row);

        const LocalData data(db.database());
        const QList counts = {data.countBottlesToKeep(cellar.id), data.countBottlesOptimized(cellar.id),
                              data.countBottlesToConsume(cellar.id)};
        QTEST(counts, "keepOptimizedConsume");
    }

    // An update marks a synchronised row as changed, but a row that was created here stays at 1:
    // the portal does not know it yet, so it still has to be sent as a new one.
    void keepsSyncStatesAndStamps()
    {
        const DatabaseFixture db;
        LocalData data(db.database());
        const quint64 created = data.insertRecordReturningId("Bouteille", {{"Vin_id", 4}});
        const quint64 known = db.addBottle(1);
        QCOMPARE(data.recordSyncState("Bouteille", created), 1);

        data.updateRecords("Bouteille", {created, known}, {{"Vin_id", 5}});
        QCOMPARE(data.recordSyncState("Bouteille", created), 1);
        QCOMPARE(data.recordSyncState("Bouteille", known), 2);
        // SQLite's datetime() returns its argument in the form "yyyy-MM-dd hh:mm:ss", so equality
        // holds only for a stamp already written that way. A NULL stamp would fail the comparison
        // too.
        QCOMPARE(db.count("Bouteille", "Vin_id = 5 AND Bouteille_ddm = datetime(Bouteille_ddm)"), 2);

        // A state and a stamp given by the caller win over the automatic ones; otherwise data
        // received from the portal would at once look like a local change.
        data.updateBouteille(known, {{"syncState", 0}, {"Bouteille_ddm", QDateTime({2001, 2, 3}, {4, 5, 6})}});
        QCOMPARE(data.recordSyncState("Bouteille", known), 0);
        QCOMPARE(db.value("Bouteille", known, "Bouteille_ddm").toString(), "2001-02-03 04:05:06");

        // An id without a row is an error, not an update of zero rows that passes unnoticed.
        QVERIFY_THROWS_EXCEPTION(GenericException, data.updateBouteille(99, {{"Vin_id", 5}}));
        QVERIFY_THROWS_EXCEPTION(GenericException, data.recordSyncState("Bouteille", 99));
        QVERIFY_THROWS_EXCEPTION(SqlException, data.updateBouteille(known, {{"NoSuchColumn", 5}}));
    }

    // Follows SyncChange through the writes of bottles, storage and orders. The rows start out
    // synchronised except where the test sets another state, because the record of columns depends
    // on the state before the write.
    void recordsTheColumnsThatEachWriteChanges()
    {
        const DatabaseFixture db;
        LocalData data(db.database());
        const TestCellar cellar = db.addCellar("Cave");
        const quint64 rack = db.addStorage(cellar.rootId, "Casier");
        const quint64 known = db.addBottle(rack);
        const quint64 other = db.addBottle(cellar.rootId);
        // Lists the recorded columns of one row, separated by spaces. The inner query sorts them,
        // so the expected text does not depend on the order of the writes. Without a record
        // group_concat gives NULL, which becomes an empty string here.
        const auto recorded = [&db](const QString &table, quint64 id) {
            return sqlValue(db.database(),
                            "SELECT group_concat(SyncChange_column, ' ') FROM (SELECT SyncChange_column FROM SyncChange"
                            " WHERE SyncChange_table = ? AND SyncChange_row = ? ORDER BY 1)",
                            {table, id})
                .toString();
        };

        // A column written with the value it had counts too: the user chose it.
        data.updateBouteille(known, {{"Bouteille_comment", "Carafer"}, {"Bouteille_prix", 12.5}});
        // Moving the bottles out of a storage element that is replaced counts as a change of their
        // location, hence the third column in the list.
        data.replaceStorage(rack, cellar.rootId);
        QCOMPARE(recorded("Bouteille", known), "Bouteille_comment Bouteille_prix ElementDeRangement_id");
        // The synchronisation's own writes say that the row is synchronised.
        data.updateBouteille(other, {{"Bouteille_comment", "Du portail"}, {"syncState", 0}});
        QCOMPARE(recorded("Bouteille", other), "");
        // A row that an earlier release changed and did not send has no record and goes up whole, also once it is
        // changed again here: a record of the later change alone would leave the earlier one on this computer.
        const quint64 earlier = db.addBottle(rack);
        // Plain SQL goes around LocalData, so the row gets state 2 without any entry in
        // SyncChange.
        runSql(db.database(), "UPDATE Bouteille SET syncState = 2 WHERE Bouteille_id = ?", {earlier});
        data.updateBouteille(earlier, {{"Bouteille_prix", 8.0}});
        QCOMPARE(recorded("Bouteille", earlier), "");

        Database orders;
        orders.setDatabase(db.database());
        Transaction order;
        order.setType(Transaction::Withdrawal);
        QVERIFY(order.create(orders.transactionFactory()));
        QVERIFY(order.addBottle(other));
        // Puts the order and its line in the synchronised state, so that the next two changes are
        // recorded column by column. The order has a single bottle, which is why the line's id can
        // be read below without a condition.
        runSql(db.database(), "UPDATE `Transaction` SET syncState = 0");
        runSql(db.database(), "UPDATE BouteilleTransaction SET syncState = 0");
        QVERIFY(order.setComment("Pour Noël"));
        QVERIFY(order.setBottleSourceStatus(other, Transaction::Accepted));
        QCOMPARE(recorded("Transaction", order.id()), "Transaction_comment");
        QCOMPARE(
            recorded("BouteilleTransaction",
                     sqlValue(db.database(), "SELECT BouteilleTransaction_id FROM BouteilleTransaction").toULongLong()),
            "BouteilleTransaction_sourceStatus");

        // A deleted row takes its record with it.
        data.deleteBouteille(known);
        // The other two bottles have no record, so after this deletion the table must hold nothing
        // at all for bottles.
        QCOMPARE(db.count("SyncChange", "SyncChange_table = 'Bouteille'"), 0);
    }

    // The type of a null value decides what is stored: a null date becomes NULL, a null string
    // becomes an empty text and a null int becomes 0. A QVariant without a type gives no such hint
    // and is refused.
    void bindsNullsByType()
    {
        const DatabaseFixture db;
        LocalData data(db.database());
        const quint64 id = db.addBottle(1, {{"Bouteille_dSortie", "2021-01-01 12:00:00"}, {"Tag_sn", "7"}});

        data.updateBouteille(id, {{"Bouteille_dSortie", QDateTime()},
                                  {"Tag_sn", QString()},
                                  {"Vin_millesime", QVariant(QMetaType::fromType<int>())},
                                  {"Bouteille_prix", 12.35F}});
        QCOMPARE(db.count("Bouteille", "Bouteille_dSortie IS NULL AND Tag_sn = '' AND Vin_millesime = 0"), 1);
        // The float nearest to 12.35 is about 12.3500004 once widened to double. The equality
        // therefore holds only if the price is converted by its decimal digits and not bit by bit.
        QCOMPARE(db.count("Bouteille", "Bouteille_prix = 12.35"), 1);
        QVERIFY_THROWS_EXCEPTION(GenericException, data.updateBouteille(id, {{"Vin_id", QVariant()}}));
    }

    // A cellar and its root storage element carry the same name, so an update of one has to change
    // and mark both. The rack below the root keeps its own name, hence the count of 1.
    void renamesTheRootWithTheCellar()
    {
        const DatabaseFixture db;
        LocalData data(db.database());
        const TestCellar cellar = db.addCellar("Home");
        db.addStorage(cellar.rootId, "Rack");

        // The column is spelt in another case than in the table, as SQLite allows; the root must
        // be renamed all the same.
        data.updateCave(cellar.id, {{"CAVE_name", "Vault"}});
        QCOMPARE(db.count("Cave", "Cave_name = 'Vault' AND syncState = 2"), 1);
        QCOMPARE(db.count("ElementDeRangement", "ElementDeRangement_desc = 'Vault' AND syncState = 2"), 1);

        // A cellar without a root element cannot be renamed halfway: the call throws, and the
        // cellar keeps its old name.
        const quint64 rootless = db.insert("Cave", {{"Cave_name", "Old"}});
        QVERIFY_THROWS_EXCEPTION(SqlException, data.updateCave(rootless, {{"Cave_name", "New"}}));
        QCOMPARE(db.value("Cave", rootless, "Cave_name").toString(), "Old");
    }

    // Gives two cellars the same content, then deletes the first, which has id 1 in the new
    // database. One row per table must remain, except for storage, where the root and the rack of
    // the second cellar make 2.
    void cascadesWithinOneCellar()
    {
        const DatabaseFixture db;
        for (const QString name : {"Doomed", "Kept"}) {
            const quint64 rack = db.addStorage(db.addCellar(name).rootId, "Rack");
            const quint64 bottle = db.addBottle(rack);
            db.addNote(bottle, 7);
            db.insert("Evenement", {{"Bouteille_id", bottle}});
            db.insert("ElementCase", {{"ElementDeRangement_id", rack}});
            db.insert("BouteilleTransaction", {{"Bouteille_id", bottle}});
        }

        LocalData(db.database()).deleteCave(1);
        for (const QString table : {"Cave", "Bouteille", "Appreciation", "Evenement", "ElementCase"})
            QCOMPARE(db.count(table), 1);
        QCOMPARE(db.count("ElementDeRangement", "Cave_id = 1"), 0);
        QCOMPARE(db.count("ElementDeRangement"), 2);
        // The lines of orders stay, including the one whose bottle is gone.
        QCOMPARE(db.count("BouteilleTransaction"), 2);
    }

    // Deleting a bottle that does not exist does not throw but leaves a line in a log named after
    // the login. The login changes between the two calls and the second line goes to the new name,
    // so it must be read again for the second deletion.
    void logsAMissingRowForTheCurrentUser()
    {
        const DatabaseFixture db;
        LocalData data(db.database());
        data.deleteBouteille(41);
        runSql(db.database(), "UPDATE SystemUser SET SystemUser_login = 'bob'");
        data.deleteBouteille(42);

        // The log is stored scrambled; applying the same function to it once more gives the
        // readable text.
        const auto log = [](const QString &login) {
            return scrambleLine(readFile(logFilePath(login + ".deleted")), 0);
        };
        QVERIFY(log("alice").endsWith("Table: Bouteille - ID: 41\n"));
        QVERIFY(log("bob").endsWith("Table: Bouteille - ID: 42\n"));
    }

    // A storage element cannot replace itself: its bottles would be moved to the very element that
    // is then deleted. The refusal has to come before any write, which the stamps still at NULL
    // prove.
    void replacesAStorageWithoutLosingBottles()
    {
        const DatabaseFixture db;
        LocalData data(db.database());
        const TestCellar cellar = db.addCellar("Home");
        const quint64 rack = db.addStorage(cellar.rootId, "Rack");
        const quint64 known = db.addBottle(rack);
        const quint64 created = db.addBottle(rack, {{"syncState", 1}});

        QVERIFY_THROWS_EXCEPTION(GenericException, data.replaceStorage(rack, rack));
        QCOMPARE(db.count("Bouteille", "Bouteille_ddm IS NULL"), 2);

        // Afterwards only the root is left, with both bottles in it. The move marks the
        // synchronised bottle as changed, while the one created here keeps state 1.
        data.replaceStorage(rack, cellar.rootId);
        QCOMPARE(db.count("ElementDeRangement"), 1);
        QCOMPARE(db.count("Bouteille", QStringLiteral("ElementDeRangement_id = %1").arg(cellar.rootId)), 2);
        QCOMPARE(data.recordSyncState("Bouteille", known), 2);
        QCOMPARE(data.recordSyncState("Bouteille", created), 1);
    }

    // The supplier's columns come back under the short keys "name" and "desc", and an unknown id
    // gives an empty hash.
    void looksUpTheUserAndSuppliers()
    {
        const DatabaseFixture db;
        const LocalData data(db.database());
        const quint64 supplier = db.insert("Fournisseur", {{"Company_name", "Vins Fins"}, {"Company_desc", "Shop"}});
        QCOMPARE(data.providerInfo(supplier), (QVariantHash{{"name", "Vins Fins"}, {"desc", "Shop"}}));
        QVERIFY(data.providerInfo(99).isEmpty());
        QCOMPARE(data.systemUserId(), DatabaseFixture::userId);

        // Even without the user table the lookups do not throw: callers get the id 0 and a null
        // login, which stand for "no user".
        runSql(db.database(), "DROP TABLE SystemUser");
        QCOMPARE(data.systemUserId(), 0ULL);
        QVERIFY(data.systemUserLogin().isNull());
    }
};

TAVERNOL_TEST(LocalDataTest)
#include "tst_localdata.moc"

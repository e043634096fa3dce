/*
 * Checks version comparison, the cellar text, release notes, bottle consumption by tag and cellar
 * counts without opening a window. The database tests each build their own DatabaseFixture, fill
 * it with cellars and bottles, run an operation and read the rows back, so they share no rows. The
 * data-driven tests get their columns and rows from the function of the same name ending in _data,
 * which Qt Test calls first. Two tests reach beyond their own objects: the release notes pass
 * through a real file, and the last test empties and fills the cellar cache of the application
 * singleton. The moc include at the end is needed because the Q_OBJECT class is defined in a
 * source file.
 */
#include "application.h"
#include "batchconsumption.h"
#include "caveinfo.h"
#include "cellaroverview.h"
#include "checkedsql.h"
#include "databasefixture.h"
#include "exceptions.h"
#include "paths.h"
#include "testing.h"
#include "versioncheck.h"

#include <QFile>

/// What the home page decides without a window: versions, cellar texts, counters, consumption and new cellars.
class HomeLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void comparesVersionsNumberByNumber_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<bool>("newer");
        QTest::newRow("next build") << "2.0.1.6" << true;
        QTest::newRow("same") << "2.0.1.5" << false;
        QTest::newRow("same, shorter") << "2.0.1.5.0" << false;
        QTest::newRow("minor") << "2.1" << true;
        // As numbers 10 is greater than 5; compared as text, "10" would sort before "5" and the
        // update would be missed.
        QTest::newRow("two digits") << "2.0.1.10" << true;
        QTest::newRow("older two digits") << "2.0.0.10" << false;
        QTest::newRow("major") << "10" << true;
        QTest::newRow("older") << "1.9.9.9" << false;
        // A text without a number, and an empty one below, must never be announced as an update.
        QTest::newRow("not a number") << "latest" << false;
        QTest::newRow("empty") << "" << false;
    }

    void comparesVersionsNumberByNumber()
    {
        QFETCH(QString, remote);
        QFETCH(bool, newer);
        // The local version comes first, so a negative result means that the remote one is
        // greater.
        QCOMPARE(VersionCheck::compareVersions(TAVERNOL_VERSION, remote) < 0, newer);
        QCOMPARE(VersionCheck::newerVersion({remote, "http://x", "notes"}).has_value(), newer);
        // With two fields instead of three the answer is incomplete and yields no version, even in
        // the rows where the number is newer.
        QCOMPARE(VersionCheck::newerVersion({remote, "http://x"}).has_value(), false);
    }

    void announcementAndNotes()
    {
        // The address holds an ampersand, quotes and angle brackets, so each kind of character
        // that HTML would interpret has to be escaped in all three places where the address
        // appears.
        const QString text = VersionCheck::announcement("http://x/?a=1&b=\"<2>\"");
        QCOMPARE(text.count("http://x/?a=1&amp;b=&quot;&lt;2&gt;&quot;"), 3);
        QVERIFY(!text.contains("<2>"));

        // Nothing is stored yet, so there is nothing to take. The accents, the dash and the line
        // break stored next must reach the file as UTF-8 and come back unchanged.
        QVERIFY(!VersionCheck::takeReleaseNotes());
        QVERIFY(VersionCheck::storeReleaseNotes("Vins à l'honneur\n— rosé"));
        QCOMPARE(readFile(whatsNewFilePath()), QString("Vins à l'honneur\n— rosé").toUtf8());
        // Taking the notes also removes the file, which is what keeps them from being shown a
        // second time.
        QCOMPARE(VersionCheck::takeReleaseNotes(), QString("Vins à l'honneur\n— rosé"));
        QVERIFY(!QFile::exists(whatsNewFilePath()));
    }

    void caveInfoKeepsIdFirstAndMaskLast_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("mask");
        QTest::newRow("plain") << "12;Cellar;7" << quint64(12) << "Cellar" << 7u;
        // The first semicolon ends the id and the last one starts the mask; whatever lies between
        // is the name. Here that gives 12, "A;B;" and 2.
        QTest::newRow("semicolons") << "12;A;B;;2" << quint64(12) << "A;B;" << 2u;
        QTest::newRow("empty name") << "3;;4" << quint64(3) << "" << 4u;
        // An unreadable mask falls back to 0 and the text is still accepted, whereas an unreadable
        // id, checked in the test itself, rejects the whole text.
        QTest::newRow("bad mask") << "3;x;y" << quint64(3) << "x" << 0u;
        // The largest 64-bit unsigned value, which a signed conversion could not hold.
        QTest::newRow("large id") << "18446744073709551615;x;1" << quint64(18446744073709551615ULL) << "x" << 1u;
    }

    void caveInfoKeepsIdFirstAndMaskLast()
    {
        QFETCH(QString, text);
        const std::optional<CaveInfo> info = CaveInfo::parse(text);
        QVERIFY(info);
        QTEST(info->id, "id");
        QTEST(info->name, "name");
        QTEST(info->shownStates, "mask");
        QCOMPARE(CaveInfo::parse(info->toString())->name, info->name);
        // One semicolon cannot serve as both the end of the id and the start of the mask.
        QVERIFY(!CaveInfo::parse("12;7"));
        QVERIFY(!CaveInfo::parse("x;Cellar;7"));
    }

    void findsTheCellarOfATag()
    {
        const DatabaseFixture db;
        const TestCellar home = db.addCellar("A;B");
        const TestCellar garage = db.addCellar("Garage");
        // Both cellars hold tag 77, but this bottle has left. It is added first, so a search that
        // ignored the exit date could stop at the wrong cellar.
        db.addBottle(home.rootId, {{"Tag_sn", "77"}, {"Bouteille_dSortie", "2021-01-01 10:00:00"}});
        db.addBottle(garage.rootId, {{"Tag_sn", "77"}});
        // Placed in storage 0, which belongs to neither cellar: the tag exists, yet leads to no
        // cellar.
        db.addBottle(0, {{"Tag_sn", "88"}});

        const std::optional<CaveInfo> info = CaveInfo::ofTag(db.database(), " 77 ");
        QVERIFY(info);
        QCOMPARE(info->id, garage.id);
        QCOMPARE(info->shownStates, AllKeepingStates);
        QVERIFY(!CaveInfo::ofTag(db.database(), "88"));
        QVERIFY(!CaveInfo::ofTag(db.database(), "99"));
        QVERIFY(!CaveInfo::ofTag(db.database(), " "));
    }

    void consumesThePresentBottleOfATagWithItsNote()
    {
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Home");
        const quint64 gone =
            db.addBottle(cellar.rootId, {{"Tag_sn", "501"}, {"Bouteille_dSortie", "2021-01-01 10:00:00"}});
        // The two syncState values behave differently on consumption: 1 stays 1, while the 0 of
        // the next bottle becomes 2.
        const quint64 present = db.addBottle(cellar.rootId, {{"Tag_sn", "501"}, {"syncState", 1}});
        const quint64 synchronised = db.addBottle(cellar.rootId, {{"Tag_sn", "502"}, {"syncState", 0}});
        const BatchConsumption batch(db.database());
        const QDateTime when(QDate(2024, 5, 17), QTime(19, 30));

        QCOMPARE(batch.consume("501", {when, 7, "Fine"}), present);
        QCOMPARE(db.value("Bouteille", present, "Bouteille_dSortie").toString(), "2024-05-17 19:30:00");
        QCOMPARE(db.value("Bouteille", present, "syncState").toInt(), 1);
        QCOMPARE(db.value("Bouteille", present, "Tag_sn").toString(), "501");
        QCOMPARE(db.value("Bouteille", present, "TagCategory_id").toInt(), 5);
        QCOMPARE(db.value("Bouteille", gone, "Bouteille_dSortie").toString(), "2021-01-01 10:00:00");
        QCOMPARE(db.count("Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 7 AND "
                                                  "Appreciation_commentaire = 'Fine' AND syncState = 1 AND "
                                                  "Appreciation_isEnabled = 2")
                                              .arg(present)),
                 1);

        // The default text must be stored as an empty string: a NULL would not match the
        // comparison with '' below.
        QCOMPARE(batch.consume("502", {when, 0, {}}), synchronised);
        QCOMPARE(db.value("Bouteille", synchronised, "syncState").toInt(), 2);
        QCOMPARE(
            db.count("Appreciation", QString("Bouteille_id = %1 AND Appreciation_commentaire = ''").arg(synchronised)),
            1);

        QCOMPARE(batch.consume("503", {when, 5, "x"}), quint64(0));
        QCOMPARE(db.count("Appreciation"), 2);

        // Presented again, a tag whose bottles are all gone consumes nothing a second time.
        QCOMPARE(batch.consume("501", {when.addDays(1), 3, "Again"}), quint64(0));
        QCOMPARE(db.value("Bouteille", present, "Bouteille_dSortie").toString(), "2024-05-17 19:30:00");
        QCOMPARE(db.value("Bouteille", gone, "Bouteille_dSortie").toString(), "2021-01-01 10:00:00");
        QCOMPARE(db.count("Appreciation"), 2);
    }

    void aFailedConsumptionChangesNothing()
    {
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Home");
        const quint64 bottle = db.addBottle(cellar.rootId, {{"Tag_sn", "501"}});
        // The trigger makes the insertion of the note fail, so the exit date must not remain on
        // the bottle either.
        runSql(db.database(),
               "CREATE TRIGGER refuse BEFORE INSERT ON Appreciation BEGIN SELECT RAISE(ABORT, 'no'); END");
        QVERIFY_THROWS_EXCEPTION(SqlException, BatchConsumption(db.database()).consume("501", {}));
        QVERIFY(db.value("Bouteille", bottle, "Bouteille_dSortie").isNull());
    }

    void addsACellarWithItsRootElement()
    {
        const DatabaseFixture db;
        const CellarOverview overview(db.database());
        const quint64 id = overview.addCellar("A;B", DatabaseFixture::userId);
        QCOMPARE(db.value("Cave", id, "Cave_name").toString(), "A;B");
        QCOMPARE(db.value("Cave", id, "syncState").toInt(), 1);
        QVERIFY(db.value("Cave", id, "Caviste_id").isNull());
        QCOMPARE(db.count("ElementDeRangement",
                          QString("Cave_id = %1 AND ElementDeRangement_ref IS NULL AND TypeRangement_id = 1 AND "
                                  "ElementDeRangement_desc = 'A;B' AND syncState = 1")
                              .arg(id)),
                 1);

        // Set only after the first cellar was added. The second one fails at its root element, and
        // the count of 1 shows that its Cave row did not stay behind.
        runSql(db.database(), "CREATE TRIGGER refuse BEFORE INSERT ON ElementDeRangement BEGIN SELECT RAISE(ABORT, "
                              "'no'); END");
        QVERIFY_THROWS_EXCEPTION(SqlException, overview.addCellar("Other", DatabaseFixture::userId));
        QCOMPARE(db.count("Cave"), 1);
    }

    void countsTheCellarsAndKeepsTheCacheInStep()
    {
        const DatabaseFixture db;
        // Vintages are set relative to today, so that the expected states do not change with the
        // calendar.
        const int year = QDate::currentDate().year();
        const TestCellar home = db.addCellar("Home");
        const TestCellar empty = db.addCellar("Empty", {{"Caviste_id", 9}});
        const quint64 rack = db.addStorage(home.rootId, "Rack");
        // With a keeping range of 3 to 8 years, ages 1, 4 and 9 fall below, within and above it:
        // one bottle to keep, one optimized, one to consume. This one lies in a rack below the
        // root, so nested storage must be counted too.
        db.addBottle(rack, {{"Vin_millesime", year - 1}, {"Bouteille_gardeMin", 3}, {"Bouteille_gardeMax", 8}});
        db.addBottle(home.rootId, {{"Vin_millesime", year - 4}, {"Bouteille_gardeMin", 3}, {"Bouteille_gardeMax", 8}});
        db.addBottle(home.rootId, {{"Vin_millesime", year - 9}, {"Bouteille_gardeMin", 3}, {"Bouteille_gardeMax", 8}});
        // Already gone, so it appears in none of the four counters.
        db.addBottle(home.rootId, {{"Bouteille_dSortie", "2022-01-01 10:00:00"}});

        const QList<CellarOverview::Cellar> cellars = CellarOverview(db.database()).cellars();
        QCOMPARE(cellars.size(), 2);
        QCOMPARE(cellars[0].id, home.id);
        QCOMPARE(QList({cellars[0].present, cellars[0].toConsume, cellars[0].optimized, cellars[0].toKeep}),
                 QList({3, 1, 1, 1}));
        QCOMPARE(cellars[1].cellarmanId, quint64(9));
        QCOMPARE(cellars[1].present, 0);

        QMap<quint64, Cave> &cache = Application::instance()->caves();
        cache.clear();
        cache.insert(home.id, Cave("Old name"));
        // The cached bottle must survive the update: a known cellar is renamed in place, not
        // replaced by an empty one.
        cache[home.id].addBottle(1, Bottle());
        cache.insert(999, Cave("Gone"));
        CellarOverview::updateCache(cache, cellars);
        // The stale 999 is dropped and the new cellar added. QMap returns its keys in ascending
        // order, hence the home cellar, created first, before the empty one.
        QCOMPARE(cache.keys(), QList({home.id, empty.id}));
        QCOMPARE(cache[home.id].name(), "Home");
        QCOMPARE(cache[home.id].bottleIds().size(), 1);
        QCOMPARE(cache[empty.id].name(), "Empty");
    }
};

TAVERNOL_TEST(HomeLogicTest)
#include "tst_homelogic.moc"

/*
 * Puts rows into a fixture database, has readCellarBottles turn them into Bottle objects and
 * compares the two. The tests cover the columns and the storage path, a loop among the storage
 * elements, and which bottles with an exit date still count as the cellar's. Each test fills a
 * database of its own, and the first one also opens a tab on it to follow an id from the database
 * to the selection.
 */
#include "application.h"
#include "boutelement.h"
#include "cellarloader.h"
#include "cellartab.h"
#include "checkedsql.h"
#include "databasefixture.h"
#include "testing.h"

/// What a cellar tab reads of its bottles from the database.
class CellarLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnOfABottleIsRead()
    {
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Cave");
        const quint64 rack = db.addStorage(cellar.rootId, "Casier");
        // 2 to the power of 40 has its low 32 bits all zero. Cut to 32 bits, the id would become
        // 0, which CellarTab takes for a row without a bottle.
        constexpr quint64 bigId = quint64(1) << 40;
        db.addBottle(rack, {{"Bouteille_id", bigId},
                            {"Bouteille_EAN13", "3012345678901"},
                            {"Cepage_list", "Merlot, Cabernet franc"},
                            {"Country_desc", "France"},
                            {"Country_sDesc", "FR"},
                            {"LieuDit_superficie", 12},
                            {"Provenance_id", 33},
                            {"Provenance_ref", 3},
                            {"Bouteille_comment", "  à boire  "}});
        db.addNote(bigId, 8, " Superbe ");
        db.addNote(bigId, 2, "effacée");
        // The third appreciation of the bottle, and the one that is not enabled. The test expects
        // two, so this one must not be read.
        db.insert("Appreciation", {{"Bouteille_id", bigId}, {"Appreciation_note", 1}, {"Appreciation_isEnabled", 0}});

        const std::deque<Bottle> bottles = readCellarBottles(db.database(), cellar.id);
        QCOMPARE(bottles.size(), size_t(1));
        const Bottle &bottle = bottles.front();
        QCOMPARE(bottle.getId(), bigId);
        QCOMPARE(bottle.value(Bottle::bareCode).toString(), "3012345678901");
        QCOMPARE(bottle.value(Bottle::cepageList).toString(), "Merlot, Cabernet franc");
        QCOMPARE(bottle.value(Bottle::countryDesc).toString(), "France");
        QCOMPARE(bottle.value(Bottle::countrySubDesc).toString(), "FR");
        QCOMPARE(bottle.value(Bottle::lieuDitSuperficie).toInt(), 12);
        QCOMPARE(bottle.value(Bottle::provenanceId).toULongLong(), 33u);
        QCOMPARE(bottle.value(Bottle::provenanceRef).toULongLong(), 3u);
        // The spaces around the stored comment are gone.
        QCOMPARE(bottle.getComment(), "à boire");
        // The path starts at the cellar's root element and ends with the element that holds the
        // bottle.
        QCOMPARE(bottle.getStorageFullDescription(), "Cave -> Casier");
        QCOMPARE(bottle.appreciations().size(), 2);

        // The tab shows a bottle whose id does not fit in 32 bits, and selects it.
        const CellarTab tab(cellar.id);
        QCOMPARE(tab.shown().listed, Cave::IdSet{bigId});
        click(tab.placedTiles().value(bigId));
        // A click on the tile has to reach the tab's own selection and that of the list, both
        // under the full id.
        QCOMPARE(tab->selectedBottleIds(), Cave::IdSet{bigId});
        QCOMPARE(tab.listSelection(), Cave::IdSet{bigId});
    }

    void aCycleOfStorageElementsEndsThePath()
    {
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Cave");
        const quint64 first = db.addStorage(cellar.rootId, "Un");
        const quint64 second = db.addStorage(first, "Deux");
        // Makes "Deux" the parent of "Un", whose child it already is. The way up from the bottle
        // is then Deux, Un, Deux and so on, and never meets a root.
        runSql(db.database(),
               "UPDATE ElementDeRangement SET ElementDeRangement_ref = ? WHERE ElementDeRangement_id = ?",
               {second, first});
        db.addBottle(second);

        const std::deque<Bottle> bottles = readCellarBottles(db.database(), cellar.id);
        QCOMPARE(bottles.size(), size_t(1));
        // Each element of the loop appears once, with the bottle's own element last. "Cave" is
        // missing because neither of the two hangs below it any more.
        QCOMPARE(bottles.front().getStorageFullDescription(), "Un -> Deux");
    }

    void aBottleGoneUnderAnOrderIsLeftOut_data()
    {
        // The order lines of the bottle, as order type and the cellarman's progress.
        QTest::addColumn<QList<QPoint>>("lines");
        // Whether the bottle has an exit date. The rows without one are all loaded, whatever their
        // order lines say.
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<bool>("loaded");
        // Whether the user took the lines in (accepted), which makes the copy stand for the bottle.
        QTest::addColumn<bool>("takenIn");
        // The points serve as pairs that can be added: withdrawal (2, 0) plus cancelled (0, 4)
        // gives (2, 4), a line of type 2 with progress 4. A progress of 0 is stored as NULL.
        const QPoint deposit(1, 0);
        const QPoint withdrawal(2, 0);
        const QPoint processed(0, 3);
        const QPoint cancelled(0, 4);
        QTest::newRow("present, in no order") << QList<QPoint>() << false << true << false;
        QTest::newRow("gone, in no order") << QList<QPoint>() << true << true << false;
        QTest::newRow("gone, withdrawal not yet handled") << QList<QPoint>{withdrawal} << true << false << false;
        QTest::newRow("gone, withdrawal processed") << QList<QPoint>{withdrawal + processed} << true << false << false;
        // The cellarman kept the bottle, and it was drunk there since.
        QTest::newRow("gone, withdrawal cancelled") << QList<QPoint>{withdrawal + cancelled} << true << true << false;
        // Withdrawn and cancelled twice: one bottle, with a line in each order.
        QTest::newRow("present, withdrawal cancelled twice")
            << QList<QPoint>{withdrawal + cancelled, withdrawal + cancelled} << false << true << false;
        // Both lines allow the bottle, yet it must be loaded once: a plain join with the order
        // lines would return it twice.
        QTest::newRow("gone, withdrawal cancelled twice")
            << QList<QPoint>{withdrawal + cancelled, withdrawal + cancelled} << true << true << false;
        // One line would let the bottle in and the other keeps it out. The open withdrawal
        // decides.
        QTest::newRow("gone, withdrawn again after a cancelled withdrawal")
            << QList<QPoint>{withdrawal + cancelled, withdrawal} << true << false << false;
        // The bottle came back as a new one, or was refused: the old one is not in the cellar any more.
        QTest::newRow("gone, deposit cancelled") << QList<QPoint>{deposit + cancelled} << true << false << false;
        QTest::newRow("gone, deposit processed") << QList<QPoint>{deposit + processed} << true << false << false;
        QTest::newRow("present, deposit processed") << QList<QPoint>{deposit + processed} << false << true << false;
        // Has the same line and exit date as "gone, withdrawal cancelled", which is loaded. The
        // source status alone turns the result round.
        QTest::newRow("gone, withdrawal taken in, then cancelled")
            << QList<QPoint>{withdrawal + cancelled} << true << false << true;
    }

    void aBottleGoneUnderAnOrderIsLeftOut()
    {
        QFETCH(QList<QPoint>, lines);
        QFETCH(bool, consumed);
        QFETCH(bool, loaded);
        QFETCH(bool, takenIn);
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Cave");
        const quint64 bottle = db.addBottle(
            cellar.rootId, consumed ? QVariantHash{{"Bouteille_dSortie", "2024-01-01 10:00:00"}} : QVariantHash());
        for (const QPoint line : lines) {
            // The type belongs to the order and not to its line, so each line gets an order of its
            // own.
            const quint64 order = db.insert("Transaction", {{"Transaction_type", line.x()}});
            db.insert("BouteilleTransaction",
                      {{"Transaction_id", order},
                       {"Bouteille_id", bottle},
                       {"BouteilleTransaction_destStatus", line.y() != 0 ? QVariant(line.y()) : QVariant()},
                       {"BouteilleTransaction_sourceStatus", takenIn ? QVariant(1) : QVariant()}});
        }
        // Comparing the size, and not just whether there is a bottle, also catches one that is
        // loaded twice.
        QCOMPARE(readCellarBottles(db.database(), cellar.id).size(), size_t(loaded ? 1 : 0));
    }
};

TAVERNOL_TEST(CellarLoaderTest)
#include "tst_cellarloader.moc"

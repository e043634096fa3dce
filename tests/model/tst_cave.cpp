/*
 * Exercises the in-memory bottle, the cave that holds bottles, and the filters that match them. A
 * test builds its bottles with makeBottle, changes them through setters or through the cave, then
 * compares values and the signals recorded meanwhile. The connections are direct, within one
 * thread, so the recorded order is the order of the calls. The keeping test runs once per row of
 * its data function, with vintages computed from today's year so that the rows do not age. The
 * test of the cellar lookup writes into the shared Application instance.
 */
#include "application.h"
#include "bottlefilter.h"
#include "exceptions.h"
#include "testing.h"

namespace {

// Sets the pairs in list order on a fresh bottle; a field not listed keeps the state it has in
// Bottle(). This happens before a test attaches a spy or a connection, so the preparation adds no
// signal to the counts.
Bottle makeBottle(const QList<QPair<Bottle::Field, QVariant>> &values)
{
    Bottle bottle;
    for (const auto &[field, value] : values)
        bottle.setValue(field, value);
    return bottle;
}

} // namespace

class CaveTest : public QObject
{
    Q_OBJECT

private slots:
    // The property system and the setter must share one value: setProperty stores 4 and signals,
    // then the setter with the same 4 stays silent, which leaves one signal.
    void signalsOnlyRealChanges()
    {
        Bottle bottle;
        const QSignalSpy modified(&bottle, &Bottle::modified);
        QVERIFY(bottle.setProperty("gardeMin", 4));
        bottle.setGardeMin(4);
        QCOMPARE(bottle.property("gardeMin"), 4);
        QCOMPARE(modified.size(), 1);

        // Going from 4 back to 0 is the second and last signal. The text "NULL" as a tag, an empty
        // comment and a null date all mean "no value", so they change nothing, and the bottle
        // equals a new one again.
        bottle.setGardeMin(0);
        bottle.setTag("NULL");
        bottle.setComment("");
        bottle.setDateOut({});
        QCOMPARE(modified.size(), 2);
        QVERIFY(bottle == Bottle());

        // For the wine's id, zero counts as a value that is present, unlike the empty values
        // above.
        bottle.setVinId(0);
        QVERIFY(bottle.hasValue(Bottle::vinId));
    }

    // Assignment replaces the content: the tag "1" and the old note must go, since the result has
    // to equal the other bottle. Two signals cover a changed tag, comment and set of notes; the
    // vintage 2010 is the same on both sides.
    void assignsByDifference()
    {
        Bottle bottle = makeBottle({{Bottle::tag, "1"}, {Bottle::millesime, 2010}});
        bottle.addAppreciation(1, {"Old", 9});
        Bottle other = makeBottle({{Bottle::comment, "Gift"}, {Bottle::millesime, 2010}});
        other.setAppreciations({{2, {"Fair", 3}}, {3, {"Good", 4}}});
        const QSignalSpy modified(&bottle, &Bottle::modified);

        QVERIFY(bottle.assign(other) == other);
        QCOMPARE(modified.size(), 2);
        // Ranks 3 and 4 average to 3.5, and the fraction is dropped. A bottle without notes gives
        // -1, which cannot be mistaken for a real average of 0.
        QCOMPARE(bottle.averageRank(), 3);
        QCOMPARE(Bottle().averageRank(), -1);
    }

    // Both bounds are inclusive: an age of 3 with 3 to 3 years gives state 2, and so does an age
    // of 4 with a maximum of 4. A maximum of 0 means no upper bound.
    void keeping_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");

        QTest::newRow("young") << 2 << 3 << 5 << 4 << "To be kept between 3 and 5 years";
        QTest::newRow("first year") << 3 << 3 << 3 << 2 << "To be kept 3 years";
        QTest::newRow("last year") << 4 << 0 << 4 << 2 << "To be kept up to 4 years";
        QTest::newRow("old") << 2 << 1 << 1 << 1 << "To be kept one year";
        QTest::newRow("open-ended") << 1 << 1 << 0 << 1 << "To be kept at least one year";
        // With a maximum below the minimum, the maximum is ignored: at 4 years, 5 to 3 reads as
        // "at least 5 years", so the bottle is still to be kept.
        QTest::newRow("reversed") << 4 << 5 << 3 << 4 << "To be kept at least 5 years";
        QTest::newRow("future") << -1 << 0 << 1 << 1 << "To be kept up to one year";
        QTest::newRow("no period") << 0 << 0 << 0 << 1 << "No period of keeping";
    }

    // Checks a row twice, first without a vintage, when no age can be computed and the bottle is
    // to be consumed whatever its bounds, then with the vintage that gives the age of the row.
    void keeping()
    {
        QFETCH(int, age);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, text);
        Bottle bottle = makeBottle({{Bottle::gardeMin, minimum}, {Bottle::gardeMax, maximum}});
        QCOMPARE(bottle.keepingState(), ToBeConsumed);
        QCOMPARE(bottle.keepingPeriodText(), text);

        const int vintage = QDate::currentDate().year() - age;
        bottle.setMillesime(vintage);
        QTEST(int(bottle.keepingState()), "state");
        // The vintage is added to the text only where a period exists; for 0 and 0 the text stays
        // "No period of keeping", even with a vintage.
        if (minimum + maximum > 0)
            QCOMPARE(bottle.keepingPeriodText(), text + QStringLiteral(" since %1").arg(vintage));
    }

    // Several bottles may carry one tag, so the index must follow removals and later tag changes
    // without losing the other holders. Once bottle 2 is removed, "77" still leads to bottle 1.
    void indexesTags()
    {
        Cave cave("Home");
        for (const quint64 id : {1, 2, 3})
            cave.addBottle(id, makeBottle({{Bottle::tag, "77"}}));
        cave.removeBottle(2);
        QCOMPARE(cave.bottleIdByTag("77"), 1ULL);

        cave.bottle(3)->setTag("88");
        QCOMPARE(cave.bottleIdByTag("77"), 1ULL);
        cave.bottle(1)->setTag("88");
        // Bottles 1 and 3 both hold "88" at this point. Clearing it on bottle 3 must leave the
        // entry of bottle 1 in place.
        cave.bottle(3)->setTag({});
        QCOMPARE(cave.bottleByTag("77"), nullptr);
        QCOMPARE(cave.bottleByTag("88"), cave.bottle(1));
        cave.removeBottles({1});
        QCOMPARE(cave.bottleIdByTag("88"), 0ULL);
    }

    // The expected string fixes which calls emit, in what order, and through which overload of the
    // deleted signal.
    void relaysChanges()
    {
        QStringList events;
        Cave cave("Home");
        const auto record = [&](const QString &name) {
            return [&events, name](quint64 id) { events << name + QString::number(id); };
        };
        connect(&cave, &Cave::added, record("added "));
        connect(&cave, qOverload<quint64>(&Cave::modified), record("modified "));
        connect(&cave, qOverload<quint64>(&Cave::deleted), record("deleted "));
        connect(&cave, qOverload<const Cave::IdSet &>(&Cave::deleted),
                [&](const Cave::IdSet &ids) { events << QStringLiteral("set of %1").arg(ids.size()); });

        cave.addBottle(1, makeBottle({{Bottle::appellationName, "Margaux"}}));
        // Adding under an id in use replaces the bottle and reports "deleted 1, added 1". The
        // argument is the very bottle being replaced, so its content has to survive the removal.
        cave.addBottle(1, *cave.bottle(1));
        cave.addBottle(2, {});
        cave.bottle(2)->setPrice(9);
        cave.bottle(2)->addAppreciation(5, {"Good", 8});
        QCOMPARE(cave.appellationNames(), (QSet<QString>{"Margaux", ""}));
        const Cave copy = cave;
        // A copy has its own bottles and no listeners: this price change must not show up among
        // the events.
        copy.bottle(2)->setPrice(10);
        cave.removeBottle(9);
        cave.removeBottles({});
        // A removal by set emits one signal with the set as it was passed, so the unknown id 9 is
        // counted and the event reads "set of 2". The unknown id alone and the empty set, just
        // above, emit nothing.
        cave.removeBottles({1, 9});

        QCOMPARE(events.join(", "), "added 1, deleted 1, added 1, added 2, modified 2, modified 2, set of 2");
        QCOMPARE(cave.appellationNames(), QSet<QString>{""});
        QCOMPARE(copy.bottleIds(), (Cave::IdSet{1, 2}));
    }

    // Looking up an unknown cellar throws, and it must not insert an empty one on the way, as
    // operator[] of a Qt map would; hence the check of the keys afterwards.
    void neverInventsACellar()
    {
        Application *application = Application::instance();
        application->caves().insert(3, Cave("Home"));
        QCOMPARE(application->cave(3).name(), "Home");
        QVERIFY_THROWS_EXCEPTION(GenericException, application->cave(4));
        QCOMPARE(application->caves().keys(), QList<quint64>{3});
    }

    void filters()
    {
        Bottle bottle = makeBottle({{Bottle::domaineName, "Château Margaux"},
                                    {Bottle::provenanceName, "France>Bordeaux"},
                                    {Bottle::millesime, 2005},
                                    {Bottle::categorieDesc, "Still"}});
        // Only the last part of the path "France>Bordeaux" is compared. An empty name matches a
        // bottle whose field is not set, and the comparison by estate respects case.
        QVERIFY(BottleFilterByProvenanceName("Bordeaux").match(bottle));
        QVERIFY(!BottleFilterByProvenanceName("France").match(bottle));
        QVERIFY(BottleFilterByRobeName("").match(bottle));
        QVERIFY(!BottleFilterByDomaineName("château margaux").match(bottle));
        QVERIFY(BottleFilterByConsumption(false).match(bottle));

        // The text filter needs all its words, ignores case and accents, and accepts part of a
        // value, as "200" in 2005. A word may not run from one field into the next, and the
        // category is not searched: "still" matches only once the comment contains it.
        QVERIFY(BottleFilterText({"CHATEAU", "200", "bordéaux"}).match(bottle));
        QVERIFY(!BottleFilterText({"margaux", "still"}).match(bottle));
        QVERIFY(!BottleFilterText({"margauxfrance"}).match(bottle));
        bottle.setComment("Still closed");
        QVERIFY(BottleFilterText({"margaux", "still"}).match(bottle));

        BottleFilterAnd all;
        BottleFilterOr any;
        // A group without members matches nothing, for "and" as well as for "or".
        QVERIFY(!all.match(bottle) && !any.match(bottle));
        for (BottleFilterGroup *group : std::initializer_list<BottleFilterGroup *>{&all, &any}) {
            group->add(new BottleFilterByMillesime(2005));
            group->add(new BottleFilterNot(new BottleFilterByState(ToBeConsumed)));
        }
        // The vintage matches, but the bottle has no keeping period and so is to be consumed,
        // which makes the negated filter fail: one of two is enough for "or" alone.
        QVERIFY(!all.match(bottle) && any.match(bottle));
        QVERIFY_THROWS_EXCEPTION(GenericException, BottleFilterNot(nullptr).match(bottle));
    }
};

TAVERNOL_TEST(CaveTest)
#include "tst_cave.moc"

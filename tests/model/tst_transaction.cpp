/*
 * Tests the order and cellarman handles against a fresh database built before each test. The tests
 * change rows through the handles, or behind their backs with direct inserts and SQL, then compare
 * what the handles report with what the tables hold. Handles on the same order share its state and
 * signals, and they reach the database through a factory owned by m_orders, which has to exist
 * before an order can be created or loaded. Several tests rely on the fresh tables: ids start at
 * 1, and an update without a condition touches a single row.
 */
#include "checkedsql.h"
#include "databasefixture.h"
#include "orderdatabase.h"
#include "testing.h"
#include "transaction.h"

class TransactionTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Destroys the fixture of the previous test before building the next, so no row survives
        // from one test, or one data row, to another. The database object below needs the new
        // connection, hence this order.
        m_db.emplace();
        m_orders = std::make_unique<Database>();
        m_orders->setDatabase(m_db->database());
    }

    void createsAnOrder()
    {
        // An order starts in memory only: until create() has stored it, adding a bottle is refused
        // and no row appears.
        Transaction order;
        order.setCellarmanId(m_db->insert("Caviste", {{"Caviste_name", "Les Chais"}}));
        order.setType(Transaction::Withdrawal);
        order.setCity("Dole");
        order.setAddress("");
        order.setProcessDate({2030, 5, 6});
        QVERIFY(!order.addBottle(1));
        QCOMPARE(m_db->count("Transaction"), 0);

        QVERIFY(order.create(factory()));
        // A second create() on a stored order is refused, so the count below stays at one.
        QVERIFY(!order.create(factory()));
        // The empty address set above is stored as NULL, and Withdrawal as 2.
        QCOMPARE(m_db->count("Transaction", "Transaction_type = 2 AND Transaction_address IS NULL"), 1);
        // Reads through a second handle loaded by id, which has to find the stored values and a
        // creation time that the test never set.
        const Transaction read = factory()->transaction(order.id());
        QCOMPARE(read.city(), "Dole");
        QCOMPARE(read.processDate(), QDate(2030, 5, 6));
        QCOMPARE(read.syncState(), 1U);
        QVERIFY(read.creationDateTime().isValid());
        QCOMPARE(read.cellarman().name(), "Les Chais");
    }

    void marksChangesFromTheStoredState()
    {
        Transaction order;
        order.create(factory());
        order.setComment("First");
        // A change to a row not yet synchronised leaves it at 1, the state that create() gave it.
        QCOMPARE(order.syncState(), 1U);

        // Sent by a synchronisation while the row is cached.
        runSql(m_db->database(), "UPDATE `Transaction` SET syncState = 0");
        // Both calls give values that the order already holds: they succeed but write nothing, so
        // the row stays at 0 instead of being marked for another synchronisation.
        QVERIFY(order.setComment("First") && order.setSourceStatus(Transaction::NoAnswer));
        QCOMPARE(m_db->value("Transaction", order.id(), "syncState"), 0);
        // The new state comes from the row and not from the cached copy: 0 in the table becomes 2,
        // whereas the 1 still cached would have stayed 1.
        order.setComment("Second");
        QCOMPARE(order.syncState(), 2U);
        QVERIFY(!order.setValue("NoSuchColumn", 1));
    }

    void signalsEveryHandle()
    {
        Transaction order;
        order.create(factory());
        Transaction other;
        // Assignment makes the second handle follow the same order: what is done through one is
        // seen and signalled through the other. The spies all watch the handle that the test never
        // acts on.
        other = order;
        const QSignalSpy modified(&other, &Transaction::modified);
        const QSignalSpy inserted(&other, &Transaction::bottleInserted);
        const QSignalSpy answered(&other, &Transaction::bottleModified);
        const QSignalSpy removed(&other, &Transaction::removed);
        QCOMPARE(other.sourceStatus(), 0U);

        order.setSourceStatus(Transaction::Accepted);
        for (const quint64 bottle : {7, 8, 9, 10})
            order.addBottle(bottle);
        order.setBottleSourceStatus(7, Transaction::Refused);
        // Repeating an answer signals nothing: of the three calls, only the first for bottle 7 and
        // the one for bottle 8 count, which gives the 2 expected below.
        order.setBottleSourceStatus(7, Transaction::Refused);
        order.setBottleSourceStatus(8, Transaction::Accepted);
        order.removeBottle(10);

        QCOMPARE(other.sourceStatus(), 1U);
        // Four bottles were added; 10 was removed and 7 refused, so 8 and 9 are left. The accepted
        // bottle is still to come.
        QCOMPARE(other.pendingBottleCount(), 2U);
        QCOMPARE(other.bottleSyncState(7), 1U);
        QList<quint64> bottles;
        other.forEachBottle([&](Bottle &bottle) { bottles << bottle.getId(); });
        QCOMPARE(bottles, (QList<quint64>{7, 8, 9}));

        QVERIFY(order.remove());
        QCOMPARE((QList{modified.size(), inserted.size(), answered.size(), removed.size()}),
                 (QList<qsizetype>{1, 4, 2, 1}));
        // Removing the order resets the id of its other handles too, while its three remaining
        // bottle lines stay in their table.
        QCOMPARE(other.id(), 0ULL);
        QCOMPARE(m_db->count("BouteilleTransaction"), 3);
    }

    void countsTheBottlesStillToCome_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expected");
        // One line per state: no progress yet, to process, cancelled, refused by the user, accepted and cancelled.
        QTest::newRow("deposit") << int(Transaction::Deposit) << 4;
        // The cellarman keeps a withdrawn bottle whose line he cancelled: the user answered nothing for it.
        QTest::newRow("withdrawal") << int(Transaction::Withdrawal) << 3;
    }

    void countsTheBottlesStillToCome()
    {
        QFETCH(int, type);
        QFETCH(int, expected);
        Transaction order;
        // The type decides how cancelled lines count, and it is set before the order is stored.
        order.setType(type);
        QVERIFY(order.create(factory()));
        const struct
        {
            QVariant progress;
            QVariant answer;
        } lines[] = {{{}, {}}, {1, {}}, {4, {}}, {1, 2}, {4, 1}};
        quint64 bottle = 0;
        for (const auto &line : lines) {
            // Writes the lines straight into the table, since the test needs combinations of
            // progress and answer. Of the five, the refused one is never expected; a withdrawal
            // also loses the one cancelled without an answer, hence 4 and 3.
            m_db->insert("BouteilleTransaction", {{"Transaction_id", order.id()},
                                                  {"Bouteille_id", ++bottle},
                                                  {"BouteilleTransaction_destStatus", line.progress},
                                                  {"BouteilleTransaction_sourceStatus", line.answer}});
        }
        QCOMPARE(order.pendingBottleCount(), uint(expected));
    }

    void survivesDestructionInASlot()
    {
        const quint64 id = m_db->insert("Transaction", {{"Transaction_type", 1}});
        std::vector<std::unique_ptr<Transaction>> handles;
        int calls = 0;
        for (int i = 0; i < 3; ++i) {
            handles.push_back(std::make_unique<Transaction>(factory(), id));
            // The first slot to run destroys all three handles, including the one whose remove()
            // is still running. That call must therefore touch nothing of its own object after the
            // signal, and the other handles must not be signalled once gone: one call in all.
            connect(handles.back().get(), &Transaction::removed, this, [&] {
                ++calls;
                handles.clear();
            });
        }
        QVERIFY(handles[1]->remove());
        QCOMPARE(calls, 1);
    }

    void outlivesItsFactory()
    {
        Transaction order(factory(), m_db->insert("Transaction", {{"Transaction_comment", "Stored"}}));
        // Without its factory the order lives on in memory. It accepts a new comment and keeps its
        // id, but can no longer be removed or given a bottle, and the row keeps the old text.
        m_orders.reset();
        QVERIFY(order.setComment("Mine") && !order.remove() && !order.addBottle(1));
        QCOMPARE(order.comment(), "Mine");
        QCOMPARE(m_db->value("Transaction", order.id(), "Transaction_comment"), "Stored");
    }

    void listsPendingOrdersAndAddresses()
    {
        // Ids follow the insertion order, so 1 has no answer, 2 is accepted and 3 refused. Only
        // the refused one is no longer pending, and the city shared by all three is listed once.
        for (const QVariant &answer : {QVariant(), QVariant(1), QVariant(2)})
            m_db->insert("Transaction", {{"Transaction_sourceStatus", answer}, {"Transaction_city", "Dole"}});
        QList<quint64> pending;
        QStringList cities;
        QVERIFY(factory()->forEachPending([&](Transaction &order) { pending << order.id(); }));
        QVERIFY(factory()->forEachAddress([&](Transaction &address) { cities << address.city(); }));
        QCOMPARE(pending, (QList<quint64>{1, 2}));
        QCOMPARE(cities, QStringList{"Dole"});
    }

    void readsAndWritesCellarmen()
    {
        const quint64 id = m_db->insert("Caviste", {{"Caviste_name", "Les Chais"}, {"Caviste_city", "Dole"}});
        Cellarman cellarman;
        // The assignment keeps a handle that stays usable once the loop is over.
        QVERIFY(m_orders->cellarmanFactory()->forEach([&](Cellarman &listed) { cellarman = listed; }));
        QCOMPARE(cellarman.id(), id);

        // setProperty() reaches the setter by its property name. Both texts are trimmed, and a
        // city made of blanks becomes NULL. Unlike an order, an edited cellarman keeps syncState
        // 0.
        QVERIFY(cellarman.setProperty("name", " Le Chai ") && cellarman.setCity("  "));
        QCOMPARE(cellarman.name(), "Le Chai");
        QVERIFY(cellarman.modificationDateTime().isValid());
        QCOMPARE(m_db->count("Caviste", "Caviste_city IS NULL AND syncState = 0"), 1);
        // An unknown id gives a cellarman with a null name, not a failure.
        QVERIFY(m_orders->cellarmanFactory()->cellarman(99).name().isNull());
    }

private:
    // Must not be called once a test has reset m_orders.
    TransactionFactory *factory() const { return m_orders->transactionFactory(); }

    // Declared before m_orders, so that it is destroyed after the object that uses its connection.
    std::optional<DatabaseFixture> m_db;
    std::unique_ptr<Database> m_orders;
};

TAVERNOL_TEST(TransactionTest)
#include "tst_transaction.moc"

#include "checkedsql.h"
#include "orderdatabase.h"
#include "orderreception.h"
#include "orderwriter.h"
#include "testing.h"
#include "transaction.h"
#include "twodevicesfixture.h"

namespace {

struct Order
{
    quint64 id = 0;
    QList<quint64> bottles;
};

/// Alice's cellarman; for a withdrawal he keeps two of her bottles. Both devices synchronise.
quint64 prepareCellarman(TwoDevicesFixture &portal, uint type)
{
    const quint64 cellarman = portal.addCellarman(TwoDevicesFixture::login, "Chais du Port");
    if (type == Transaction::Withdrawal) {
        runSql(portal.database(), "UPDATE Clock SET Clock_now = datetime('now') WHERE Clock_now < datetime('now')");
        runSql(portal.database(),
               "UPDATE Bouteille SET Bouteille_ddm = (SELECT Clock_now FROM Clock), ElementDeRangement_id = "
               "(SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement JOIN Cave USING (Cave_id) "
               " WHERE Caviste_id = ?) WHERE Bouteille_id IN (SELECT Bouteille_id FROM Bouteille "
               " WHERE Bouteille_dSortie IS NULL ORDER BY Bouteille_id LIMIT 2)",
               {cellarman});
    }
    for (Device *device : {&portal.first(), &portal.second()}) {
        if (!device->synchronize())
            qFatal("%s", qPrintable(device->lastError()));
    }
    return cellarman;
}

/// The first two present bottles of the device that an order of that type can take: in her cellar or in his.
QList<quint64> orderableBottles(const Device &device, uint type)
{
    const QString cellar = type == Transaction::Withdrawal ? "NOT NULL" : "NULL";
    QSqlQuery rows = runSql(device.database(),
                            "SELECT Bouteille_id FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                            "JOIN Cave USING (Cave_id) WHERE Bouteille_dSortie IS NULL AND Caviste_id IS "
                                + cellar + " ORDER BY Bouteille_id LIMIT 2");
    QList<quint64> bottles;
    while (rows.next())
        bottles << rows.value(0).toULongLong();
    return bottles;
}

/// Writes an order of these bottles on the device, as the orders tab does, and synchronises it.
quint64 writeOrderOn(Device &device, quint64 cellarman, uint type, const QList<quint64> &bottles)
{
    Database orders;
    orders.setDatabase(device.database());
    OrderRequest request;
    request.cellarmanId = cellarman;
    request.type = type;
    OrderWriter(orders).write(request, QSet<quint64>(bottles.begin(), bottles.end()));
    if (!device.synchronize())
        qFatal("%s", qPrintable(device.lastError()));
    // The portal gave it the highest id yet.
    return device.value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
}

/// An order of two bottles, written on the first device and synchronised; the bottles of a withdrawal are two that
/// the cellarman keeps.
Order writeOrder(TwoDevicesFixture &portal, uint type)
{
    const quint64 cellarman = prepareCellarman(portal, type);
    Order order;
    order.bottles = orderableBottles(portal.first(), type);
    order.id = writeOrderOn(portal.first(), cellarman, type, order.bottles);
    return order;
}

/// The progress and the stamp of a line, on the portal.
QString line(const TwoDevicesFixture &portal, const Order &order, int bottle)
{
    const QVariant progress = portal.value("SELECT BouteilleTransaction_destStatus || ' ' || BouteilleTransaction_ddm "
                                           "FROM BouteilleTransaction WHERE Transaction_id = ? AND Bouteille_id = ?",
                                           {order.id, order.bottles.value(bottle)});
    return progress.toString();
}

int copies(const TwoDevicesFixture &portal)
{
    return portal.count("Bouteille", "syncKey LIKE '%:deposit-%'");
}

/// The portal's rows that an order and its processing write.
QStringList orderRows(const TwoDevicesFixture &portal)
{
    QStringList rows;
    for (const QString &table : {"Transaction", "BouteilleTransaction", "Bouteille"})
        rows << portal.rows(table);
    return rows;
}

} // namespace

/// The cellarman of the local portal, who moves the user's orders on.
class CellarmanDeskTest : public QObject
{
    Q_OBJECT

private slots:
    /// Run twice by mistake, add-cellarman would give the user two cellars of that name.
    void aUserHasOneCellarmanOfAName()
    {
        PortalFixture portal;
        portal.addUser("alice");
        portal.addUser("bob");
        const QString name = "Les Chais du Port";
        portal.addCellarman("alice", name);
        const auto rows = [&] {
            QStringList rows;
            for (const char *table : {"Caviste", "Cave", "ElementDeRangement"})
                rows << QString::number(portal.count(table));
            // The portal's clock, which every change moves on.
            return rows << portal.value("SELECT Clock_now FROM Clock").toString();
        };
        const QStringList before = rows();

        QCOMPARE(portal.refusal({"add-cellarman", "alice", name}),
                 "tavernol-portal: alice already has a cellarman named \"Les Chais du Port\"; nothing was changed");
        QCOMPARE(rows(), before);
        // Another name, or another user's cellarman of that name, is a cellarman of his own.
        QCOMPARE(portal.refusal({"add-cellarman", "alice", "Le Cellier"}), QString());
        QCOMPARE(portal.refusal({"add-cellarman", "bob", name}), QString());
        QCOMPARE(portal.count("Caviste", "Caviste_name = 'Les Chais du Port'"), 2);
    }

    void aWholeOrderLeavesTheLinesHeCancelledAlone_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("progress");
        QTest::newRow("deposit processed") << uint(Transaction::Deposit) << 3;
        QTest::newRow("deposit cancelled") << uint(Transaction::Deposit) << 4;
        QTest::newRow("withdrawal processing") << uint(Transaction::Withdrawal) << 2;
        QTest::newRow("withdrawal processed") << uint(Transaction::Withdrawal) << 3;
    }

    /// A line he cancelled stays so, with its stamp, whatever he then does with the whole order: a withdrawn bottle
    /// stays his and never awaits a reception, a deposited one comes back and is never also put in his cellar.
    void aWholeOrderLeavesTheLinesHeCancelledAlone()
    {
        QFETCH(uint, type);
        QFETCH(int, progress);
        TwoDevicesFixture portal;
        const Order order = writeOrder(portal, type);
        QCOMPARE(order.bottles.size(), 2);
        portal.setOrder(order.id, 1);
        portal.setOrder(order.id, 4, order.bottles[0]);
        QVERIFY(portal.first().synchronize());
        // Long ago, so that a new stamp shows.
        runSql(portal.database(), "UPDATE BouteilleTransaction SET BouteilleTransaction_ddm = '2020-01-02 03:04:05' "
                                  "WHERE BouteilleTransaction_destStatus = 4");

        portal.setOrder(order.id, progress);
        QCOMPARE(line(portal, order, 0), "4 2020-01-02 03:04:05");
        QCOMPARE(line(portal, order, 1).section(' ', 0, 0), QString::number(progress));
        QCOMPARE(portal.value("SELECT Transaction_destStatus FROM `Transaction` WHERE Transaction_id = ?", {order.id}),
                 progress);
        QCOMPARE(copies(portal), type == Transaction::Deposit && progress == 3 ? 1 : 0);
        QVERIFY(portal.first().synchronize());
        QCOMPARE(portal.first().value("SELECT BouteilleTransaction_destStatus FROM BouteilleTransaction "
                                      "WHERE Bouteille_id = ?",
                                      {order.bottles[0]}),
                 4);
    }

    /// The copies of a processed deposit are in his cellar and on the user's devices: he cannot also send the same
    /// bottles back by cancelling their lines, and is told so. A line not processed yet can still be cancelled.
    void aProcessedDepositIsNotCancelled()
    {
        TwoDevicesFixture portal;
        const Order order = writeOrder(portal, Transaction::Deposit);
        QCOMPARE(order.bottles.size(), 2);
        portal.setOrder(order.id, 3, order.bottles[0]);
        QCOMPARE(copies(portal), 1);
        portal.setOrder(order.id, 4, order.bottles[1]);

        const QStringList before = orderRows(portal);
        const QString id = QString::number(order.id);
        for (const QStringList &arguments :
             {QStringList{"set-order", id, "4"},
              QStringList{"set-order", id, "4", "--bottle", QString::number(order.bottles[0])}}) {
            const QString refused = portal.refusal(arguments);
            QVERIFY2(refused.contains("That deposit is processed: its bottles are in the cellarman's cellar"),
                     qPrintable(arguments.join(' ') + ": " + refused));
        }
        QCOMPARE(orderRows(portal), before);

        // Processing the rest leaves the cancelled line out of his cellar.
        portal.setOrder(order.id, 3);
        QCOMPARE(line(portal, order, 1).section(' ', 0, 0), "4");
        QCOMPARE(copies(portal), 1);
        portal.compareEverywhere(true);
    }

    void anOrderFollowsTheLinesHeMovesOneByOne_data()
    {
        QTest::addColumn<uint>("type");
        // His moves: the line of that bottle, or the whole order (-1), to that progress.
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<int>("progress");
        const auto whole = [](int progress) { return QPoint(-1, progress); };
        const auto line = [](int bottle, int progress) { return QPoint(bottle, progress); };
        const uint withdrawal = Transaction::Withdrawal;
        const uint deposit = Transaction::Deposit;
        QTest::newRow("withdrawal, every line cancelled") << withdrawal << QList{whole(1), line(0, 4), line(1, 4)} << 4;
        QTest::newRow("withdrawal, a cancelled line taken up again")
            << withdrawal << QList{whole(1), line(0, 4), line(1, 4), line(0, 3)} << 3;
        QTest::newRow("withdrawal, one line of two processed") << withdrawal << QList{whole(1), line(0, 3)} << 2;
        QTest::newRow("withdrawal, the line he did not cancel processed")
            << withdrawal << QList{whole(1), line(0, 4), line(1, 3)} << 3;
        QTest::newRow("withdrawal, a processed line moved back") << withdrawal << QList{whole(3), line(1, 1)} << 2;
        QTest::newRow("deposit, every line cancelled") << deposit << QList{whole(1), line(0, 4), line(1, 4)} << 4;
        QTest::newRow("deposit, a cancelled line taken up again")
            << deposit << QList{whole(1), line(0, 4), line(1, 4), line(0, 3)} << 3;
    }

    /// The order stands where the lines he has not cancelled stand, "processing" while they differ, and cancelled with
    /// all its lines, on the portal and on the devices, as when he moves the whole order.
    void anOrderFollowsTheLinesHeMovesOneByOne()
    {
        QFETCH(uint, type);
        QFETCH(QList<QPoint>, moves);
        QFETCH(int, progress);
        TwoDevicesFixture portal;
        const Order order = writeOrder(portal, type);
        QCOMPARE(order.bottles.size(), 2);
        for (const QPoint move : moves)
            portal.setOrder(order.id, move.y(), move.x() < 0 ? 0 : order.bottles[move.x()]);
        const QString status = "SELECT Transaction_destStatus FROM `Transaction` WHERE Transaction_id = ?";
        QCOMPARE(portal.value(status, {order.id}), progress);
        QVERIFY(portal.first().synchronize());
        QCOMPARE(portal.first().value(status, {order.id}), progress);
        portal.compareEverywhere(true);
    }

    void aBottleLeavesByOneOrderOnly_data()
    {
        QTest::addColumn<uint>("type");
        QTest::newRow("withdrawal") << uint(Transaction::Withdrawal);
        QTest::newRow("deposit") << uint(Transaction::Deposit);
    }

    /// Two devices that had not heard of each other's order both sent one bottle: he processes it once, and is told
    /// why not twice, for the whole order or its line, with nothing changed.
    void aBottleLeavesByOneOrderOnly()
    {
        QFETCH(uint, type);
        TwoDevicesFixture portal;
        const quint64 cellarman = prepareCellarman(portal, type);
        const QList<quint64> bottles = orderableBottles(portal.first(), type);
        QCOMPARE(bottles.size(), 2);
        const quint64 bottle = bottles[0];
        const quint64 firstOrder = writeOrderOn(portal.first(), cellarman, type, bottles);
        const quint64 secondOrder = writeOrderOn(portal.second(), cellarman, type, {bottle});
        QVERIFY(firstOrder != secondOrder);
        portal.setOrder(firstOrder, 3);
        portal.setOrder(secondOrder, 2);

        const QStringList before = orderRows(portal);
        const QString id = QString::number(secondOrder);
        const QString expected = type == Transaction::Withdrawal
                                     ? QString("Bottle %1 already left the cellarman's cellar with the processed "
                                               "withdrawal %2")
                                     : QString("Bottle %1 is already in the cellarman's cellar from the processed "
                                               "deposit %2");
        for (const QStringList &arguments : {QStringList{"set-order", id, "3"},
                                             QStringList{"set-order", id, "3", "--bottle", QString::number(bottle)}}) {
            const QString refused = portal.refusal(arguments);
            QVERIFY2(refused.contains(expected.arg(bottle).arg(firstOrder)),
                     qPrintable(arguments.join(' ') + ": " + refused));
        }
        QCOMPARE(orderRows(portal), before);
        QCOMPARE(portal.count("BouteilleTransaction",
                              QString("Bouteille_id = %1 AND BouteilleTransaction_destStatus = 3").arg(bottle)),
                 1);
        QCOMPARE(copies(portal), type == Transaction::Deposit ? 2 : 0);
        portal.compareEverywhere(true);
    }

    void aBottleThatCameBackIsNotDeposited_data()
    {
        QTest::addColumn<bool>("sameLine");
        QTest::newRow("by another deposit") << false;
        QTest::newRow("by its own line processed after all") << true;
    }

    /// A bottle that the user stored back from a cancelled deposit lives on as its new row: he cannot also take it
    /// into his cellar, and is told which deposit brought it back, with nothing changed.
    void aBottleThatCameBackIsNotDeposited()
    {
        QFETCH(bool, sameLine);
        TwoDevicesFixture portal;
        const Order order = writeOrder(portal, Transaction::Deposit);
        const quint64 bottle = order.bottles[0];
        // The other device had not heard of the first order.
        const quint64 other =
            sameLine ? order.id
                     : writeOrderOn(portal.second(),
                                    portal.second().value("SELECT MIN(Caviste_id) FROM Caviste").toULongLong(),
                                    Transaction::Deposit, {bottle});
        portal.setOrder(order.id, 4);
        Device &first = portal.first();
        QVERIFY(first.synchronize());
        Database orders;
        orders.setDatabase(first.database());
        Transaction cancelled = orders.transactionFactory()->transaction(order.id);
        OrderReception(first.database())
            .store(cancelled, bottle,
                   first.value("SELECT MIN(Cave_id) FROM Cave WHERE Caviste_id IS NULL").toULongLong());
        QVERIFY(first.synchronize());

        const QStringList before = orderRows(portal);
        const QString id = QString::number(other);
        for (const QStringList &arguments : {QStringList{"set-order", id, "3", "--bottle", QString::number(bottle)},
                                             QStringList{"set-order", id, "3"}}) {
            if (sameLine && arguments.size() == 3)
                continue; // a whole order leaves its cancelled lines alone
            const QString refused = portal.refusal(arguments);
            QVERIFY2(refused.contains(QString("Bottle %1 already came back to the user from the cancelled deposit %2")
                                          .arg(bottle)
                                          .arg(order.id)),
                     qPrintable(arguments.join(' ') + ": " + refused));
        }
        QCOMPARE(orderRows(portal), before);
        QCOMPARE(copies(portal), 0);
        portal.compareEverywhere(true);
    }
};

TAVERNOL_TEST(CellarmanDeskTest)
#include "tst_cellarmandesk.moc"

#include "checkedsql.h"
#include "orderdatabase.h"
#include "orderwriter.h"
#include "testing.h"
#include "transaction.h"
#include "twodevicesfixture.h"

#include <QProcess>

namespace {

struct Order
{
    quint64 id = 0;
    QList<quint64> bottles;
};

/// An order of two bottles, written on the first device and synchronised; the bottles of a withdrawal are two that
/// the cellarman keeps.
Order writeOrder(TwoDevicesFixture &portal, uint type)
{
    Device &device = portal.first();
    const quint64 cellarman = portal.addCellarman(TwoDevicesFixture::login, "Chais du Port");
    const QString cellar = type == Transaction::Withdrawal ? "NOT NULL" : "NULL";
    if (type == Transaction::Withdrawal) {
        runSql(portal.database(), "UPDATE Clock SET Clock_now = datetime('now') WHERE Clock_now < datetime('now')");
        runSql(portal.database(),
               "UPDATE Bouteille SET Bouteille_ddm = (SELECT Clock_now FROM Clock), ElementDeRangement_id = "
               "(SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement JOIN Cave USING (Cave_id) "
               " WHERE Caviste_id = ?) WHERE Bouteille_id IN (SELECT Bouteille_id FROM Bouteille "
               " WHERE Bouteille_dSortie IS NULL ORDER BY Bouteille_id LIMIT 2)",
               {cellarman});
    }
    if (!device.synchronize())
        qFatal("%s", qPrintable(device.lastError()));

    Order order;
    QSqlQuery rows = runSql(device.database(),
                            "SELECT Bouteille_id FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                            "JOIN Cave USING (Cave_id) WHERE Bouteille_dSortie IS NULL AND Caviste_id IS "
                                + cellar + " ORDER BY Bouteille_id LIMIT 2");
    while (rows.next())
        order.bottles << rows.value(0).toULongLong();
    Database orders;
    orders.setDatabase(device.database());
    OrderRequest request;
    request.cellarmanId = cellarman;
    request.type = type;
    OrderWriter(orders).write(request, QSet<quint64>(order.bottles.begin(), order.bottles.end()));
    if (!device.synchronize())
        qFatal("%s", qPrintable(device.lastError()));
    order.id = device.value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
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
    return portal.count("Bouteille", "syncKey LIKE 'deposit-%'");
}

/// What the portal printed when it refused the command, or nothing when it carried it out.
QString refusal(const TwoDevicesFixture &portal, const QStringList &arguments)
{
    QProcess command;
    command.start(programPath("tavernol-portal"), QStringList{"--data", portal.dataDirectory()} + arguments);
    if (!command.waitForFinished(patienceMs))
        qFatal("The portal did not end");
    return command.exitCode() == 0 ? QString() : QString::fromUtf8(command.readAllStandardError()).trimmed();
}

} // namespace

/// The cellarman of the local portal, who moves the user's orders on.
class CellarmanDeskTest : public QObject
{
    Q_OBJECT

private slots:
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

        const QStringList tables{"Transaction", "BouteilleTransaction", "Bouteille"};
        QStringList before;
        for (const QString &table : tables)
            before << portal.rows(table);
        const QString id = QString::number(order.id);
        for (const QStringList &arguments :
             {QStringList{"set-order", id, "4"},
              QStringList{"set-order", id, "4", "--bottle", QString::number(order.bottles[0])}}) {
            const QString refused = refusal(portal, arguments);
            QVERIFY2(refused.contains("That deposit is processed: its bottles are in the cellarman's cellar"),
                     qPrintable(arguments.join(' ') + ": " + refused));
        }
        QStringList after;
        for (const QString &table : tables)
            after << portal.rows(table);
        QCOMPARE(after, before);

        // Processing the rest leaves the cancelled line out of his cellar.
        portal.setOrder(order.id, 3);
        QCOMPARE(line(portal, order, 1).section(' ', 0, 0), "4");
        QCOMPARE(copies(portal), 1);
        portal.compareEverywhere(true);
    }
};

TAVERNOL_TEST(CellarmanDeskTest)
#include "tst_cellarmandesk.moc"

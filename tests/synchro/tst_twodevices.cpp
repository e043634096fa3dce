/*
 * Checks, scenario by scenario, that one account used on two devices ends up the same on the
 * portal and on both of them. A test changes rows on a device or has the cellarman move an order
 * on the portal, runs synchronisations in a chosen order, often with a lost request or reply or a
 * change injected in the middle, and ends with compareEverywhere(). The helpers build shared
 * starting points: bottles kept by a cellarman, processed withdrawals, copies stored from an order
 * line. Ids read before a run may change in it, as the portal numbers new rows, so tests read them
 * again afterwards.
 */
#include "cellaroverview.h"
#include "checkedsql.h"
#include "filemodes.h"
#include "orderdatabase.h"
#include "orderreception.h"
#include "orderwriter.h"
#include "remotedata.h"
#include "syncorders.h"
#include "testing.h"
#include "transaction.h"
#include "twodevicesfixture.h"

namespace {

/// The changes of one device that a run has to bring to the portal, with rows whose local ids the portal also gives.
struct Changes
{
    // This bottle existed before the changes and keeps its id, whereas the new ones are renumbered
    // when they go up and are found again by their comments.
    quint64 changedBottle = 0;
    QStringList newComments;
};

// Builds one set of changes that touches many cases of an upload: new rows that refer to other new
// rows, new rows under old ones, and changes of old rows. The first device is left with everything
// unsent, while the second has already sent its own rows.
Changes makeChanges(TwoDevicesFixture &portal)
{
    Device &first = portal.first();
    Device &second = portal.second();
    // A storage element that both devices have had since the fixture's first runs, so both can use
    // its id before they hear of each other's changes.
    const quint64 element = first.value("SELECT MAX(ElementDeRangement_id) FROM ElementDeRangement").toULongLong();

    // The other device takes the next ids on the portal, which are those of the first one's new rows.
    const quint64 elsewhere = second.add("Cave", {{"Cave_name", "Cave du voisin"}});
    second.add("ElementDeRangement", {{"Cave_id", elsewhere}, {"ElementDeRangement_desc", "Cave du voisin"}});
    second.add("Bouteille", {{"ElementDeRangement_id", element}, {"Bouteille_comment", "from the second"}});
    if (!second.synchronize())
        qFatal("%s", qPrintable(second.lastError()));

    Changes changes{first.value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong(), {}};
    const quint64 cellar = first.add("Cave", {{"Cave_name", "Cave neuve"}});
    const quint64 root =
        first.add("ElementDeRangement", {{"Cave_id", cellar}, {"ElementDeRangement_desc", "Cave neuve"}});
    const quint64 rack =
        first.add("ElementDeRangement",
                  {{"Cave_id", cellar}, {"ElementDeRangement_ref", root}, {"ElementDeRangement_desc", "Casier"}});
    const quint64 supplier = first.add("Fournisseur", {{"Company_name", "Chais Martin"}, {"Company_city", "Tours"}});
    QList<quint64> bottles;
    // Three bottles, "new 0" to "new 2": two in the new rack with the new supplier, and one in the
    // old element with no supplier. The number is the size of the list before the bottle is added.
    for (const quint64 storage : {rack, rack, element}) {
        changes.newComments << QString("new %1").arg(bottles.size());
        bottles << first.add("Bouteille", {{"ElementDeRangement_id", storage},
                                           {"Fournisseur_id", storage == rack ? QVariant(supplier) : QVariant()},
                                           {"Vin_millesime", 2015},
                                           {"Bouteille_comment", changes.newComments.last()}});
    }
    // The cell refers to a new rack and a new bottle at once, so both references have to follow
    // when the portal gives those rows other ids.
    first.add(
        "ElementCase",
        {{"ElementDeRangement_id", rack}, {"Bouteille_id", bottles[1]}, {"ElementCase_x", 2}, {"ElementCase_y", 3}});
    first.add("Appreciation",
              {{"Bouteille_id", bottles[0]}, {"Appreciation_commentaire", "Fruité"}, {"Appreciation_note", 7}});
    // A new note on an old bottle, unlike the one above: its own id changes, but not that of the
    // bottle it refers to.
    first.add("Appreciation", {{"Bouteille_id", changes.changedBottle}, {"Appreciation_commentaire", "Boisé"}});
    first.change("Bouteille", changes.changedBottle, {{"Bouteille_comment", "changed"}});
    first.change("ElementDeRangement", element, {{"ElementDeRangement_desc", "Renamed rack"}});
    return changes;
}

/// Alice's cellarman, who keeps two of her bottles; both devices have synchronised since, or only the first one.
/// Returns those bottles.
QList<quint64> giveToCellarman(TwoDevicesFixture &portal, bool secondLearns = true)
{
    const quint64 cellarman = portal.addCellarman(TwoDevicesFixture::login, "Chais du Port");
    // The lowest element of the cellarman's cellar on the portal. The bottles go straight there,
    // without an order.
    const QVariant root = portal.value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement "
                                       "JOIN Cave USING (Cave_id) WHERE Caviste_id = ?",
                                       {cellarman});
    const QString present = "SELECT %1(Bouteille_id) FROM Bouteille WHERE Bouteille_dSortie IS NULL";
    // The lowest and the highest id among the bottles present, so the account needs at least two
    // of them for these to differ. first() and last() of the returned list follow that order.
    const QList<quint64> held{portal.value(present.arg("MIN")).toULongLong(),
                              portal.value(present.arg("MAX")).toULongLong()};
    // Brings the portal's clock up to now when it lags and leaves it alone when it is ahead. The
    // move below takes its stamp from this clock, so that the devices find it newer than their
    // last download.
    runSql(portal.database(), "UPDATE Clock SET Clock_now = datetime('now') WHERE Clock_now < datetime('now')");
    runSql(portal.database(),
           "UPDATE Bouteille SET ElementDeRangement_id = ?, Bouteille_ddm = (SELECT Clock_now FROM Clock) "
           "WHERE Bouteille_id IN (?, ?)",
           {root, held[0], held[1]});
    for (Device *device : {&portal.first(), &portal.second()}) {
        // Leaves the second device believing that the bottles are still in the user's own cellar.
        if (device == &portal.second() && !secondLearns)
            break;
        if (!device->synchronize())
            qFatal("%s", qPrintable(device->lastError()));
    }
    return held;
}

/// Writes on a device an order of these bottles, collected on site or taken to the cellarman, as the orders tab does.
/// Returns the order's id.
quint64 writeOrder(Device &device, Transaction::Type type, const QList<quint64> &bottles)
{
    // The request names the first cellarman that the device knows, so the device must have
    // synchronised since he was added. The returned id is local: the portal may give the order
    // another one when it goes up.
    Database orders;
    orders.setDatabase(device.database());
    OrderRequest request;
    request.cellarmanId = device.value("SELECT MIN(Caviste_id) FROM Caviste").toULongLong();
    request.type = type;
    return OrderWriter(orders).write(request, QSet<quint64>(bottles.begin(), bottles.end()));
}

/// Writes on the first device a withdrawal of these bottles; both devices synchronise. Returns the order's id.
quint64 writeWithdrawal(TwoDevicesFixture &portal, const QList<quint64> &bottles)
{
    writeOrder(portal.first(), Transaction::Withdrawal, bottles);
    for (Device *synchronised : {&portal.first(), &portal.second()}) {
        if (!synchronised->synchronize())
            qFatal("%s", qPrintable(synchronised->lastError()));
    }
    // The id that writeOrder() returned is not used, as the run may have changed it. The order
    // sent last has the highest id on the portal, which the first device now has too.
    return portal.first().value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
}

/// The exit date of a bottle where the portal and both devices agree on it and have nothing left to send, "none"
/// when it has none, "differs" when they do not agree.
QString exitEverywhere(TwoDevicesFixture &portal, quint64 bottle)
{
    // Gives a date, "none" or "differs", so a single comparison in a test covers both the value
    // and the agreement. "none" also means that the three sides agree.
    const QString exit = "SELECT Bouteille_dSortie FROM Bouteille WHERE Bouteille_id = ?";
    const auto text = [](const QVariant &value) { return value.isNull() ? QString("none") : value.toString(); };
    const QString onPortal = text(portal.value(exit, {bottle}));
    for (const Device *device : {&portal.first(), &portal.second()}) {
        // Counts unsent rows in the whole table and not for this bottle alone, so another bottle's
        // pending change gives "differs" too.
        if (text(device->value(exit, {bottle})) != onPortal || device->count("Bouteille", "syncState <> 0") != 0)
            return QString("differs");
    }
    return onPortal;
}

/// Stores the line of the bottle into the device's first own cellar, as "Store into..." does; returns the copy.
quint64 storeLine(Device &device, quint64 order, quint64 bottle)
{
    Database orders;
    orders.setDatabase(device.database());
    Transaction withdrawal = orders.transactionFactory()->transaction(order);
    // A cellar without a Caviste_id is the user's own; those of a cellarman carry his id.
    const quint64 own = device.value("SELECT MIN(Cave_id) FROM Cave WHERE Caviste_id IS NULL").toULongLong();
    OrderReception(device.database()).store(withdrawal, bottle, own);
    // The copy is the newest row still unsent, and this id lasts until the next run: a test that
    // needs the copy after that reads its id again. A device with other new bottles unsent gets
    // the highest id among them.
    return device.value("SELECT MAX(Bouteille_id) FROM Bouteille WHERE syncState = 1").toULongLong();
}

/// A processed withdrawal of one of the cellarman's bottles, which both devices know of.
struct ProcessedWithdrawal
{
    quint64 order = 0;
    quint64 bottle = 0;
    /// The rows of Bouteille on the portal then.
    int bottles = 0;
};

ProcessedWithdrawal processedWithdrawal(TwoDevicesFixture &portal)
{
    ProcessedWithdrawal withdrawal;
    withdrawal.bottle = giveToCellarman(portal).first();
    withdrawal.order = writeWithdrawal(portal, {withdrawal.bottle});
    // Status 3 means processed. It is set on the portal, so the devices know of it after the runs
    // below.
    portal.setOrder(withdrawal.order, 3);
    for (Device *device : {&portal.first(), &portal.second()}) {
        if (!device->synchronize())
            qFatal("%s", qPrintable(device->lastError()));
    }
    // Counted after the processing and before any copy is stored, so a test expects this number
    // plus one once the line has been received.
    withdrawal.bottles = portal.count("Bouteille");
    return withdrawal;
}

/// A processed withdrawal of one bottle, which both devices know of, and whose line the first device stored and sent.
struct FirstReception
{
    quint64 order = 0;
    quint64 bottle = 0;
    /// The first device's copy, as the portal keeps it.
    quint64 keptId = 0;
    /// A rack of the user's cellar, where a copy may move.
    quint64 rack = 0;
    /// The rows of Bouteille on the portal before the reception.
    int bottles = 0;
};

FirstReception storeFirstOnFirst(TwoDevicesFixture &portal)
{
    Device &first = portal.first();
    const quint64 ownCellar = first.value("SELECT MIN(Cave_id) FROM Cave WHERE Caviste_id IS NULL").toULongLong();
    // The rack is added before the withdrawal so that the runs inside processedWithdrawal() send
    // it and bring it to the second device, where a copy can then be moved into it.
    first.add(
        "ElementDeRangement",
        {{"Cave_id", ownCellar},
         {"ElementDeRangement_ref",
          first.value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement WHERE Cave_id = ?", {ownCellar})},
         {"ElementDeRangement_desc", "Casier du bas"}});
    const ProcessedWithdrawal withdrawal = processedWithdrawal(portal);
    FirstReception reception;
    reception.bottle = withdrawal.bottle;
    reception.order = withdrawal.order;
    reception.bottles = withdrawal.bottles;
    // Looked up by its description, as the id that add() returned may have changed when the rack
    // went up.
    reception.rack =
        first
            .value(
                "SELECT ElementDeRangement_id FROM ElementDeRangement WHERE ElementDeRangement_desc = 'Casier du bas'")
            .toULongLong();
    storeLine(first, reception.order, reception.bottle);
    if (!first.synchronize())
        qFatal("%s", qPrintable(first.lastError()));
    // The copy is the last bottle that the portal numbered, so its id is the highest one after the
    // run.
    reception.keptId = first.value("SELECT MAX(Bouteille_id) FROM Bouteille").toULongLong();
    return reception;
}

/// Two orders of one bottle, each written on one device unaware of the other's: two deposits of a bottle of her
/// cellar, or two withdrawals of one that the cellarman keeps. Both devices know both orders.
struct TwoOrders
{
    quint64 bottle = 0;
    QList<quint64> orders;
    /// The bottles present on the portal before the orders.
    int present = 0;
};

int presentOnPortal(const TwoDevicesFixture &portal)
{
    // Counts the bottles without an exit date, whether they stand in the user's own cellar or in
    // the cellarman's. A bottle that changes cellars through an order leaves the number as it was,
    // while a duplicate raises it and a loss lowers it.
    return portal.count("Bouteille", QString("Bouteille_dSortie IS NULL AND SystemUser_id = %1").arg(portal.userId()));
}

/// The present bottles of every cellar, as the cellars page counts them.
int presentOnCellarsPage(const Device &device)
{
    int present = 0;
    for (const CellarOverview::Cellar &cellar : CellarOverview(device.database()).cellars())
        present += cellar.present;
    return present;
}

TwoOrders twoOrdersOfOneBottle(TwoDevicesFixture &portal, Transaction::Type type)
{
    // Needed for deposits too, as it is what brings in the cellarman to whom the order is
    // addressed.
    const QList<quint64> held = giveToCellarman(portal);
    Device &first = portal.first();
    Device &second = portal.second();
    TwoOrders two;
    // A withdrawal takes a bottle that the cellarman keeps; a deposit takes the first present one
    // in a cellar of the user's own.
    two.bottle = type == Transaction::Withdrawal
                     ? held.first()
                     : first
                           .value("SELECT MIN(Bouteille_id) FROM Bouteille JOIN ElementDeRangement USING "
                                  "(ElementDeRangement_id) JOIN Cave USING (Cave_id) WHERE Caviste_id IS NULL "
                                  "AND Bouteille_dSortie IS NULL")
                           .toULongLong();
    two.present = presentOnPortal(portal);
    // Both orders are written before either device synchronises, so neither device can know that
    // the bottle is already in an order.
    writeOrder(first, type, {two.bottle});
    writeOrder(second, type, {two.bottle});
    // The first device runs again at the end to learn of the second one's order. The size check
    // below keeps that third run from adding an id, so orders[0] is the first device's order and
    // orders[1] the second's.
    for (Device *device : {&first, &second, &first}) {
        if (!device->synchronize())
            qFatal("%s", qPrintable(device->lastError()));
        // The portal gives each order the highest id yet.
        if (two.orders.size() < 2)
            two.orders << device->value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
    }
    return two;
}

/// Whether the order offers the bottle to the user's reception on the device, as its card and line do.
bool offers(const Device &device, quint64 order, quint64 bottle)
{
    Database orders;
    orders.setDatabase(device.database());
    return orders.transactionFactory()->transaction(order).awaitsReception(bottle);
}

uint awaitedBottles(const Device &device, quint64 order)
{
    Database orders;
    orders.setDatabase(device.database());
    return orders.transactionFactory()->transaction(order).awaitedBottleCount();
}

/// The portal's rows that orders and their processing write.
QStringList orderRows(const TwoDevicesFixture &portal)
{
    QStringList rows;
    // Bouteille is part of it because processing an order can move or copy bottles. Comparing this
    // text before and after a refused step shows that the refusal wrote nothing.
    for (const QString table : {"Transaction", "BouteilleTransaction", "Bouteille"})
        rows << portal.rows(table);
    return rows;
}

/// The columns of a bottle that the users change, as one text.
QString bottleOf(const QSqlDatabase &database, quint64 bottle)
{
    // The five parts are, from 0: the element, the exit date, the comment, the price and the tag.
    // In SQL, joining a NULL gives NULL, hence the IFNULL around the columns that may be empty.
    // The positions must match the numbers in bottleChanges().
    return sqlValue(database,
                    "SELECT ElementDeRangement_id || ' | ' || IFNULL(Bouteille_dSortie, 'present') || ' | '"
                    " || IFNULL(NULLIF(Bouteille_comment, ''), '-') || ' | ' || IFNULL(Bouteille_prix, '-') || ' | '"
                    " || IFNULL(NULLIF(Tag_sn, ''), '-') FROM Bouteille WHERE Bouteille_id = ?",
                    {bottle})
        .toString();
}

/// A change that a user makes to a bottle through the window: the column, its value, and the column of bottleOf().
struct BottleChange
{
    QString column;
    QVariant value;
    int shown;
};

const QHash<QString, BottleChange> &bottleChanges()
{
    static const QHash<QString, BottleChange> changes{
        {"drink", {"Bouteille_dSortie", "2026-12-29 21:30:00", 1}},
        {"comment", {"Bouteille_comment", "Pour la Saint-Sylvestre", 2}},
        {"price", {"Bouteille_prix", 31.5, 3}},
        {"tag", {"Tag_sn", "1234567890123", 4}},
    };
    return changes;
}

/// bottleOf() as it must be once the change has been made.
QString changed(const QString &bottle, const BottleChange &change)
{
    // Works by position in the text, so no value may contain " | ". For example, with "drink", "12
    // | present | - | - | -" becomes "12 | 2026-12-29 21:30:00 | - | - | -".
    QStringList columns = bottle.split(" | ");
    columns[change.shown] = change.value.toString();
    return columns.join(" | ");
}

} // namespace

/// One account on two devices and one portal: what the synchronisation must keep true between them.
class TwoDevicesTest : public QObject
{
    Q_OBJECT

private slots:
    void cutAtEachRequest_data()
    {
        QTest::addColumn<bool>("newDevice");
        QTest::addColumn<int>("kind");
        // Gives four rows: a device with changes to send and one starting from an empty file, each
        // losing a request or a reply. With a lost request the portal has done nothing; with a
        // lost reply it has done the work and the device does not know.
        for (const bool newDevice : {false, true}) {
            const char *run = newDevice ? "first run" : "changes";
            QTest::addRow("%s, request lost", run) << newDevice << int(Fault::DropRequest);
            QTest::addRow("%s, reply lost", run) << newDevice << int(Fault::DropReply);
        }
    }

    // A rehearsal lists the requests of an undisturbed run; then the scenario is repeated once per
    // request, with the connection cut at that one. The run that is cut must fail, and the next
    // one must complete the work without doubling anything.
    void cutAtEachRequest()
    {
        QFETCH(bool, newDevice);
        QFETCH(int, kind);
        // Either the first device has changes to send, or it comes new to an account that has them.
        const auto prepare = [newDevice](TwoDevicesFixture &portal) {
            Changes changes = makeChanges(portal);
            if (newDevice) {
                // The first device sends the changes before its file is deleted, so the run under
                // test has them all to download.
                if (!portal.first().synchronize())
                    qFatal("%s", qPrintable(portal.first().lastError()));
                portal.first().startAfresh();
            }
            // Drops the requests of the preparation, so that the names collected below belong to
            // the run under test and their positions match the cuts.
            portal.clearRequests();
            return changes;
        };

        QStringList requests;
        {
            TwoDevicesFixture portal;
            prepare(portal);
            QVERIFY(portal.first().synchronize());
            requests = portal.requestNames();
        }
        // Guards against a rehearsal with hardly any requests, which would leave the loop below
        // with next to nothing to cut.
        QVERIFY(requests.size() > 5);

        for (int cut = 0; cut < requests.size(); ++cut) {
            const QByteArray where = QString("cut at %1 (%2)").arg(cut).arg(requests[cut]).toLatin1();
            // A new fixture for each cut, since the previous one has already synchronised its
            // changes.
            TwoDevicesFixture portal;
            const Changes changes = prepare(portal);
            // An empty name matches any request. With a cut of 3, three requests pass and the
            // fourth is hit, once.
            portal.inject({}, {Fault::Kind(kind)}, 1, cut);
            QVERIFY2(!portal.first().synchronize(), where);
            portal.clearFaults();
            QVERIFY2(portal.first().synchronize(), qPrintable(where + ": " + portal.first().lastError()));

            // The first device is not run again: the single run after the cut has to be enough.
            portal.compareEverywhere();
            // A failed check inside compareEverywhere() returns from that function alone. Asking
            // here stops the test and adds which cut was responsible.
            if (QTest::currentTestFailed())
                QFAIL(where);
            // Exactly one: none means that a bottle was lost with the cut, and two that it was
            // sent again although the portal already had it.
            for (const QString &comment : changes.newComments)
                QVERIFY2(portal.count("Bouteille", QString("Bouteille_comment = '%1'").arg(comment)) == 1, where);
            QVERIFY2(portal.count("Cave", "Cave_name = 'Cave neuve'") == 1, where);
            QVERIFY2(
                portal.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {changes.changedBottle})
                    == "changed",
                where);
        }
    }

    void theLaterUploadWinsAndNoDownloadOverwritesAnUnsentChange()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        const quint64 bottle = first.value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        const auto comment = [bottle](const Device &device) {
            return device.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {bottle});
        };

        second.change("Bouteille", bottle, {{"Bouteille_comment", "second"}});
        first.change("Bouteille", bottle, {{"Bouteille_comment", "first"}});
        // The second device uploads first and the first one after it. The later upload replaces
        // the comment on the portal, and the first device's own download must not bring "second"
        // back over "first".
        QVERIFY(second.synchronize());
        QVERIFY(first.synchronize());
        QCOMPARE(comment(first), "first");
        portal.compareEverywhere();
        QCOMPARE(comment(second), "first");

        // A change made while the run downloads is kept, and sent by the next run.
        second.change("Bouteille", bottle, {{"Bouteille_comment", "theirs"}});
        // The portal now has "theirs", which the first device is about to download.
        QVERIFY(second.synchronize());
        portal.inject("getBouteille", Fault::before([&] {
                          first.change("Bouteille", bottle, {{"Bouteille_comment", "mine"}});
                      }));
        // The edit arrives after the run has sent its changes and just before the bottles come
        // down. The download carries "theirs" for the same row, yet "mine" must stay and remain
        // marked as unsent.
        QVERIFY(first.synchronize());
        QCOMPARE(comment(first), "mine");
        // The run that sends "mine"; without the mark kept by the previous run, there would be
        // nothing to send.
        QVERIFY(first.synchronize());
        portal.compareEverywhere();
        QCOMPARE(comment(second), "mine");
    }

    void theCellarmansProgressIsKept()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const quint64 cellarman = portal.addCellarman(TwoDevicesFixture::login, "Chais du Port");
        // The device has to learn of the cellarman first, as the order below refers to him.
        QVERIFY(first.synchronize());
        QCOMPARE(first.count("Caviste"), 1);

        const quint64 order = first.add("Transaction", {{"Caviste_id", cellarman},
                                                        {"Transaction_type", 2},
                                                        {"Transaction_sourceStatus", 1},
                                                        {"Transaction_comment", "Pour Noël"}});
        first.add("BouteilleTransaction", {{"Transaction_id", order},
                                           {"Bouteille_id", first.value("SELECT MIN(Bouteille_id) FROM Bouteille")},
                                           {"BouteilleTransaction_sourceStatus", 1}});
        QVERIFY(first.synchronize());
        // Read again after the run, which may have replaced the local id. The order is the
        // account's only one, so the later queries need no condition.
        const QVariant portalOrder = first.value("SELECT MAX(Transaction_id) FROM `Transaction`");

        portal.setOrder(portalOrder.toULongLong(), 2);
        // The device does not know yet that the cellarman has moved the order to 2. Its update
        // must carry the comment without sending back the old status, which would undo his step.
        first.change("Transaction", portalOrder.toULongLong(), {{"Transaction_comment", "Pour le Nouvel An"}});
        QVERIFY(first.synchronize());
        QCOMPARE(portal.value("SELECT Transaction_destStatus FROM `Transaction`"), 2);
        QCOMPARE(first.value("SELECT Transaction_destStatus FROM `Transaction`"), 2);
        portal.compareEverywhere();
    }

    void aWithdrawalLineCancelledBeforeProcessingLeavesTheBottleWithTheCellarman()
    {
        TwoDevicesFixture portal;
        const QList<quint64> held = giveToCellarman(portal);
        // Both devices know of the withdrawal after this, and the bottles have an exit date until
        // their lines are cancelled.
        const quint64 order = writeWithdrawal(portal, held);
        portal.setOrder(order, 1);
        for (const quint64 bottle : held)
            portal.setOrder(order, 4, bottle);
        // A local name for the function of the namespace with the portal filled in; the leading ::
        // reaches the function instead of the lambda.
        const auto exitEverywhere = [&portal](quint64 bottle) { return ::exitEverywhere(portal, bottle); };
        // Each device learns it on its own, and both send the same; then nothing changes any more.
        QVERIFY(portal.second().synchronize());
        QVERIFY(portal.first().synchronize());
        // The second pass shows that the state is stable: a device that kept setting and removing
        // the exit date would be caught here.
        for (int run = 0; run < 2; ++run) {
            portal.compareEverywhere(true);
            QCOMPARE(exitEverywhere(held[0]), "none");
            QCOMPARE(exitEverywhere(held[1]), "none");
        }

        // Back with the cellarman, a bottle is drunk there; he takes up the line of the other one, then processes the
        // order, which leaves the line of the drunk one cancelled.
        portal.first().change("Bouteille", held[1], {{"Bouteille_dSortie", "2026-01-02 03:04:05"}});
        QVERIFY(portal.first().synchronize());
        // Takes up the line of the first bottle again, then processes the order as a whole. The
        // line of the second bottle stays cancelled, so the order has no say in that bottle's exit
        // any more.
        portal.setOrder(order, 3, held[0]);
        portal.setOrder(order, 3);
        QVERIFY(portal.second().synchronize());
        QVERIFY(portal.first().synchronize());
        portal.compareEverywhere(true);
        // The date that the user gave must survive the processing, although the bottle is in the
        // order.
        QCOMPARE(exitEverywhere(held[1]), "2026-01-02 03:04:05");
        const QString again = exitEverywhere(held[0]);
        // In local time, as every exit date is.
        const QDateTime created = QDateTime::fromString(
            portal.value("SELECT Transaction_dCreate FROM `Transaction` WHERE Transaction_id = ?", {order}).toString(),
            "yyyy-MM-dd hh:mm:ss");
        // The portal keeps the creation time in UTC, so the test converts it. At one hour east of
        // UTC, an order created at 10:20:30 gives its bottles the exit time 11:20:30.
        QCOMPARE(again,
                 QDateTime(created.date(), created.time(), Qt::UTC).toLocalTime().toString("yyyy-MM-dd hh:mm:ss"));
        portal.compareEverywhere(true);
        QCOMPARE(exitEverywhere(held[0]), again);
    }

    void aBottleThatLeftByOneWithdrawalStaysOutWhenTheOtherIsCancelled_data()
    {
        QTest::addColumn<bool>("secondFirst");
        QTest::newRow("the first order processed") << false;
        QTest::newRow("the second order processed") << true;
    }

    /// Two devices that had not heard of each other's order both withdrew one bottle; the cellarman processes one
    /// order and, refused the other one's line, cancels it.
    void aBottleThatLeftByOneWithdrawalStaysOutWhenTheOtherIsCancelled()
    {
        QFETCH(bool, secondFirst);
        TwoDevicesFixture portal;
        const quint64 bottle = giveToCellarman(portal).first();
        // The first order is sent before the second is written, but the second device does not
        // synchronise in between, so it still sees the bottle as available.
        writeOrder(portal.first(), Transaction::Withdrawal, {bottle});
        QVERIFY(portal.first().synchronize());
        // Each id is read on the device that has just sent its order, when that order is the
        // newest one it knows. The check that they differ rules out that both reads found the same
        // order.
        const quint64 firstOrder = portal.first().value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
        writeOrder(portal.second(), Transaction::Withdrawal, {bottle});
        QVERIFY(portal.second().synchronize());
        const quint64 secondOrder =
            portal.second().value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
        QVERIFY(firstOrder != secondOrder);

        // One order is processed as a whole and the line of the other cancelled. The cancellation
        // alone would put the bottle back in the cellar, so the devices have to take the processed
        // order into account.
        portal.setOrder(secondFirst ? secondOrder : firstOrder, 3);
        portal.setOrder(secondFirst ? firstOrder : secondOrder, 4, bottle);
        // Two rounds, so that whatever one device corrects in the first reaches the other in the
        // second.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(portal.first().synchronize());
            QVERIFY(portal.second().synchronize());
        }
        portal.compareEverywhere(true);
        const QString exit = exitEverywhere(portal, bottle);
        // Which of the two orders gives the date is left open; what counts is that there is one
        // and that it is the same everywhere.
        QVERIFY2(exit != "none" && exit != "differs", qPrintable(exit));
    }

    void theExitDateOfAnOrderIsItsCreationInSomeZone_data()
    {
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("ofTheOrder");
        // The order was created at 10:20:30 UTC.
        QTest::newRow("written in UTC") << "2026-12-30 10:20:30" << true;
        // The zone is 14 hours ahead, so 10:20:30 becomes 00:20:30 on the next day. The extra
        // second is accepted, while three seconds are too many, as a row below shows.
        QTest::newRow("Kiritimati, a second later") << "2026-12-31 00:20:31" << true;
        QTest::newRow("Adak") << "2026-12-30 00:20:30" << true;
        // Five hours and 45 minutes ahead: offsets in quarters of an hour count, not whole hours
        // alone. The "T" and the milliseconds check that the other notation is read too.
        QTest::newRow("Kathmandu, with a T") << "2026-12-30T16:05:30.000" << true;
        // Lies 11 hours, 9 minutes and 30 seconds after the creation. That is no multiple of a
        // quarter of an hour, so it cannot be the same moment in another zone and must be a date
        // of the user's.
        QTest::newRow("drunk the same evening") << "2026-12-30 21:30:00" << false;
        QTest::newRow("drunk three seconds after a quarter") << "2026-12-30 10:35:33" << false;
        // 14 hours and 15 minutes after the creation: a full quarter, but beyond the 14 hours of
        // the easternmost zone.
        QTest::newRow("further east than any zone") << "2026-12-31 00:35:30" << false;
        // 12 hours and 15 minutes before the creation, which is beyond the westernmost offset of
        // 12 hours.
        QTest::newRow("further west than any zone") << "2026-12-29 22:05:30" << false;
        QTest::newRow("no date") << "" << false;
    }

    void theExitDateOfAnOrderIsItsCreationInSomeZone()
    {
        QFETCH(QString, exit);
        QFETCH(bool, ofTheOrder);
        // The function compares two texts and needs neither a portal nor a device. Its answer
        // tells an exit date that an order wrote, which a cancellation may remove, from one that
        // the user entered.
        QCOMPARE(SyncOrders::isExitOfOrder(exit, "2026-12-30 10:20:30"), ofTheOrder);
    }

    void aBottleDrunkAfterItsReturnStaysDrunk_data()
    {
        QTest::addColumn<bool>("disputed");
        QTest::addColumn<QString>("events");
        // A and B synchronise; B! loses the reply to what it sends; "drink" drinks the bottle on A, which must show it
        // back with the cellarman by then; "again" is the cellarman taking the line up again; "new" starts B afresh.
        const QList<QPair<const char *, const char *>> orders{
            {"cancellation and drink in one download", "A A drink A B B A"},
            {"the other device learns first", "B A drink A B A"},
            {"both learn before the drink", "A B drink A B"},
            {"the other device's reply lost", "B! A drink A B A"},
            {"taken up again after the drink", "A drink A again B A"},
            {"a new device", "A drink A new B A"},
        };
        // Runs the six sequences twice, for a line cancelled right away and for one cancelled
        // after a dispute, which makes twelve rows.
        for (const bool disputed : {false, true}) {
            for (const auto &[name, events] : orders)
                QTest::addRow("%s%s", disputed ? "disputed, " : "", name) << disputed << QString(events);
        }
    }

    void aBottleDrunkAfterItsReturnStaysDrunk()
    {
        QFETCH(bool, disputed);
        QFETCH(QString, events);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        // Interprets the events of the data row one after another. Whatever the sequence, the date
        // of the drink must win over the exit date of the order, even on a device that handles the
        // cancellation long after the other one.
        const quint64 bottle = giveToCellarman(portal).first();
        const quint64 order = writeWithdrawal(portal, {bottle});
        // Here the order is processed first, and the user refuses the reception. The portal must
        // show 2 as the line's source status before the cellarman cancels it, or the row would
        // test the same as the undisputed one.
        if (disputed) {
            portal.setOrder(order, 3);
            QVERIFY(first.synchronize());
            Database orders;
            orders.setDatabase(first.database());
            Transaction withdrawal = orders.transactionFactory()->transaction(order);
            OrderReception(first.database()).refuse(withdrawal);
            QVERIFY(first.synchronize());
            QVERIFY(second.synchronize());
            QCOMPARE(portal.value("SELECT BouteilleTransaction_sourceStatus FROM BouteilleTransaction"), 2);
        }
        portal.setOrder(order, 4, bottle);

        const QString drunk = "2026-12-29 21:30:00";
        for (const QString &event : events.split(' ')) {
            if (event == "A" || event == "B") {
                Device &device = event == "A" ? first : second;
                QVERIFY2(device.synchronize(), qPrintable(event + ": " + device.lastError()));
            } else if (event == "B!") {
                // The portal applies the update but the device does not hear of it, so the device
                // sends the same again in a later run, possibly after the other device's drink has
                // reached the portal.
                portal.inject("updateRecords", Fault::dropReply());
                QVERIFY(!second.synchronize());
                portal.clearFaults();
            } else if (event == "drink") {
                // Checks the data row itself: without this, a drink on a bottle that still had the
                // order's exit date would not test a drink after a return.
                QVERIFY2(
                    first.value("SELECT Bouteille_dSortie FROM Bouteille WHERE Bouteille_id = ?", {bottle}).isNull(),
                    "the cellarman's bottle is not back in his cellar");
                first.change("Bouteille", bottle, {{"Bouteille_dSortie", drunk}});
            } else if (event == "again") {
                // The line goes back to processed although the bottle has been drunk meanwhile.
                // The order's date must not replace that of the drink.
                portal.setOrder(order, 3, bottle);
            } else if (event == "new") {
                // The next "B" then downloads everything into an empty file, without a memory of
                // the bottle's earlier state.
                second.startAfresh();
            }
        }
        portal.compareEverywhere(true);
        QCOMPARE(exitEverywhere(portal, bottle), drunk);
    }

    void aReturnOrATakeUpReachesABottleWithChangesUnsent_data()
    {
        QTest::addColumn<bool>("takenUp");
        QTest::newRow("returned") << false;
        QTest::newRow("taken up again") << true;
    }

    void aReturnOrATakeUpReachesABottleWithChangesUnsent()
    {
        QFETCH(bool, takenUp);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const quint64 bottle = giveToCellarman(portal).first();
        const quint64 order = writeWithdrawal(portal, {bottle});
        portal.setOrder(order, 1);
        // To be taken up again, the line must first have been cancelled, and both devices must
        // have the bottle back without an exit date.
        if (takenUp) {
            portal.setOrder(order, 4, bottle);
            portal.compareEverywhere(true);
            QCOMPARE(exitEverywhere(portal, bottle), "none");
        }
        portal.setOrder(order, takenUp ? 3 : 4, bottle);

        // The user changes the bottle while the run that brings the cellarman's change downloads.
        portal.inject("getBouteille", Fault::before([&] {
                          first.change("Bouteille", bottle, {{"Bouteille_comment", "Pour Pâques"}});
                      }));
        // The first of these runs meets a bottle that has an unsent comment while the line's new
        // status comes down, and it must neither lose the comment nor forget the status. The
        // second sends what the first left.
        QVERIFY(first.synchronize());
        QVERIFY(first.synchronize());
        portal.compareEverywhere(true);
        portal.compareEverywhere(true);
        const QString exit = exitEverywhere(portal, bottle);
        // A line taken up again must give the bottle an exit date on all three sides, and a
        // returned one must leave it without any.
        QVERIFY2(takenUp ? exit != "none" && exit != "differs" : exit == "none", qPrintable(exit));
        QCOMPARE(portal.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {bottle}),
                 "Pour Pâques");
    }

    void aLateSecondReceptionLeavesTheFirstCopyAlone_data()
    {
        QTest::addColumn<bool>("firstReplyLost");
        QTest::newRow("first copy sent at once") << false;
        QTest::newRow("first copy sent again after a lost reply") << true;
    }

    void aLateSecondReceptionLeavesTheFirstCopyAlone()
    {
        QFETCH(bool, firstReplyLost);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        // The bindings follow the order of the members: the order, the bottle in it, and the
        // number of bottles on the portal before any copy.
        const auto [order, bottle, bottles] = processedWithdrawal(portal);

        // A stores the line and drinks the copy; when the reply to the copy is lost, it drinks it before sending it
        // again, and the portal must take what it sends then.
        quint64 copy = storeLine(first, order, bottle);
        // With a lost reply the portal already has the copy while the device still holds it as
        // new, under its local id. The drink is thus part of the second sending, and the portal
        // must take the new values for the copy it has instead of ignoring them or adding another
        // one.
        if (firstReplyLost) {
            portal.inject("insertRecords", Fault::dropReply());
            QVERIFY(!first.synchronize());
            portal.clearFaults();
            first.change("Bouteille", copy,
                         {{"Bouteille_dSortie", "2026-12-29 20:00:00"}, {"Bouteille_comment", "Bu au réveillon"}});
            QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
            // The run that got its reply gave the copy the portal's id, so the id returned by
            // storeLine() no longer applies.
            copy = first.value("SELECT MAX(Bouteille_id) FROM Bouteille").toULongLong();
        } else {
            QVERIFY(first.synchronize());
            copy = first.value("SELECT MAX(Bouteille_id) FROM Bouteille").toULongLong();
            first.change("Bouteille", copy,
                         {{"Bouteille_dSortie", "2026-12-29 20:00:00"}, {"Bouteille_comment", "Bu au réveillon"}});
            QVERIFY(first.synchronize());
        }
        const QString asALeftIt = "SELECT Bouteille_dSortie || ' ' || Bouteille_comment FROM Bouteille "
                                  "WHERE Bouteille_id = ?";
        // Makes sure that the portal has the drink before the second device comes in; otherwise
        // the checks at the end would prove nothing.
        QCOMPARE(portal.value(asALeftIt, {copy}), "2026-12-29 20:00:00 Bu au réveillon");

        // B, offline since the order was processed, stores the same line, and comes back.
        storeLine(second, order, bottle);
        // The second device sends a copy of its own, without an exit date or a comment. The portal
        // already has one for this line, so the late copy has to give way, and its empty columns
        // must not be taken for changes.
        QVERIFY(second.synchronize());
        portal.compareEverywhere(true);
        // One more than before the reception: the two devices stored the line twice, but it counts
        // as one bottle.
        QCOMPARE(portal.count("Bouteille"), bottles + 1);
        QCOMPARE(portal.value(asALeftIt, {copy}), "2026-12-29 20:00:00 Bu au réveillon");
        QCOMPARE(second.value(asALeftIt, {copy}), "2026-12-29 20:00:00 Bu au réveillon");
        QCOMPARE(first.value(asALeftIt, {copy}), "2026-12-29 20:00:00 Bu au réveillon");
    }

    void aLineStoredOnBothDevicesComesBackOnce()
    {
        TwoDevicesFixture portal;
        const auto [order, bottle, bottles] = processedWithdrawal(portal);

        // Each device stores the line before the other has synchronised.
        for (Device *device : {&portal.first(), &portal.second()}) {
            storeLine(*device, order, bottle);
            // Before any run, each device holds one copy, and neither knows of the other's.
            QCOMPARE(device->count("Bouteille"), bottles + 1);
        }
        // The second device sends first, so it is the copy of the first device that meets one
        // already on the portal.
        QVERIFY(portal.second().synchronize());
        QVERIFY(portal.first().synchronize());
        portal.compareEverywhere();
        QCOMPARE(portal.count("Bouteille"), bottles + 1);
        QCOMPARE(portal.first().count("Bouteille"), bottles + 1);
        // The reception is recorded on a single line, although both devices reported it.
        QCOMPARE(portal.count("BouteilleTransaction", "BouteilleTransaction_sourceStatus = 1"), 1);
        portal.compareEverywhere(true);
    }

    void aBottleComesHomeOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("refused");
        // "1:3" has the cellarman move the first order to 3 (processed), "2:3!" sees him refused that for the second
        // one, with that text; "A" and "B" synchronise the devices; "A1" stores the line of the first order on A, as
        // "Store into..." does, and marks the copy: A comments it, B tags it. "W" withdraws the cellarman's copy of the
        // bottle from A: processed, stored, synchronised.
        const int deposits = Transaction::Deposit;
        // %1 takes the bottle and %2 the first order, so in a row with a refusal it is the first
        // order that must stand in the way of the second.
        const QString inHisCellar = "Bottle %1 is already in the cellarman's cellar from the processed deposit %2";
        const QString cameBack = "Bottle %1 already came back to the user from the cancelled deposit %2";
        // Reads as follows: the first deposit is processed, processing the second is refused, the
        // second is cancelled, then both devices synchronise. The bottle then stands in the
        // cellarman's cellar, and the cancellation must not bring it home as well.
        QTest::newRow("one processed, the other cancelled") << deposits << "1:3 2:3! 2:4 A B" << inHisCellar;
        QTest::newRow("the cancelled one stored before its device learns of the other")
            << deposits << "2:4 B 1:3 B2 B A" << QString();
        QTest::newRow("the cancelled one stored on both devices before they learn of the other")
            << deposits << "2:4 A B 1:3 A2 B2 A B" << QString();
        QTest::newRow("one cancelled and received, the other refused and cancelled")
            << deposits << "1:4 A A1 A 2:3! 2:4 A B" << cameBack;
        QTest::newRow("one cancelled and received, then the other processed before the reception goes up")
            << deposits << "1:4 A A1 2:3 A B" << QString();
        QTest::newRow("one cancelled, the other processed before it is received")
            << deposits << "1:4 2:3 A B" << QString();
        QTest::newRow("both cancelled, one received") << deposits << "1:4 2:4 A A1 A B" << QString();
        QTest::newRow("both cancelled, each received on its own device")
            << deposits << "1:4 2:4 A B A1 B2 B A" << QString();
        QTest::newRow("one processed and withdrawn, the other cancelled") << deposits << "1:3 A W 2:4 A B" << QString();
        const int withdrawals = Transaction::Withdrawal;
        QTest::newRow("two withdrawals, one processed, the other cancelled")
            << withdrawals << "1:3 2:3! 2:4 A A1 A B"
            << "Bottle %1 already left the cellarman's cellar with the processed withdrawal %2";
        QTest::newRow("two withdrawals, one received and then cancelled, the other processed")
            << withdrawals << "1:3 A A1 A 1:4 2:3 A B" << QString();
    }

    /// Two devices that had not heard of each other's order put one bottle in two orders; whatever the cellarman does
    /// with them and in whichever order the devices learn it, the bottle comes home at most once and never while it
    /// is in his cellar, and what the user did on a copy that gives way goes onto the one that stays.
    void aBottleComesHomeOnce()
    {
        QFETCH(int, type);
        QFETCH(QString, events);
        QFETCH(QString, refused);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        const TwoOrders two = twoOrdersOfOneBottle(portal, Transaction::Type(type));
        // Turns the digit of an event into an order's id: '1' gives orders[0] and '2' gives
        // orders[1].
        const auto order = [&two](QChar number) { return two.orders.value(number.digitValue() - 1); };
        QStringList marks;
        for (const QString &event : events.split(' ')) {
            // The order of these branches matters: "2:3!" contains a colon too, so the refusals
            // are tested before the plain moves. What remains at the end is a device with an
            // order's number, such as "A1".
            if (event == "A" || event == "B") {
                Device &device = event == "A" ? first : second;
                QVERIFY2(device.synchronize(), qPrintable(event + ": " + device.lastError()));
            } else if (event.endsWith('!')) {
                // Taken right before the attempt, so that the comparison after it covers this one
                // step.
                const QStringList before = orderRows(portal);
                const QString printed =
                    portal.refusal({"set-order", QString::number(order(event[0])), event.section(':', 1).chopped(1)});
                // The text must be in what the refused command printed, and it names the first
                // order. For "2:3!" the status passed above is "3": the part after the colon
                // without its last character.
                QVERIFY2(printed.contains(refused.arg(two.bottle).arg(two.orders[0])),
                         qPrintable(event + ": " + printed));
                QCOMPARE(orderRows(portal), before);
            } else if (event.contains(':')) {
                portal.setOrder(order(event[0]), event.section(':', 1).toInt());
            } else if (event == "W") {
                // The newest bottle present in a cellar that has a cellarman, which is the one
                // that the processed deposit put there.
                const quint64 copy = first
                                         .value("SELECT MAX(Bouteille_id) FROM Bouteille JOIN ElementDeRangement USING "
                                                "(ElementDeRangement_id) JOIN Cave USING (Cave_id) WHERE "
                                                "Caviste_id IS NOT NULL AND Bouteille_dSortie IS NULL")
                                         .toULongLong();
                writeOrder(first, Transaction::Withdrawal, {copy});
                QVERIFY(first.synchronize());
                const quint64 sent = first.value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
                portal.setOrder(sent, 3);
                QVERIFY(first.synchronize());
                // Receives the withdrawn bottle into the user's cellar, so it has come home by a
                // third order when the second deposit is cancelled.
                storeLine(first, sent, copy);
                QVERIFY(first.synchronize());
            } else {
                Device &device = event[0] == 'A' ? first : second;
                // Checks that the order still offers the bottle at this point; otherwise the data
                // row would describe a step that the application does not allow.
                QVERIFY2(offers(device, order(event[1]), two.bottle), qPrintable(event + ": nothing to store"));
                const quint64 copy = storeLine(device, order(event[1]), two.bottle);
                // The two devices mark different columns, so that when both stored a copy, both
                // marks can end up on the one that stays. Each mark is kept as an SQL condition
                // for the last check.
                if (&device == &first) {
                    device.change("Bouteille", copy, {{"Bouteille_comment", "Stockée par A"}});
                    marks << "Bouteille_comment = 'Stockée par A'";
                } else {
                    device.change("Bouteille", copy, {{"Tag_sn", "424242"}});
                    marks << "Tag_sn = '424242'";
                }
            }
        }

        // The second round shows that nothing moves any more once the devices agree.
        for (int run = 0; run < 2; ++run)
            portal.compareEverywhere(true);
        // The bottle must count once, wherever it stands. A copy at home beside one at the
        // cellarman's would give one more, and a bottle that vanished between two orders one less.
        QCOMPARE(presentOnPortal(portal), two.present);
        for (const Device *device : {&first, &second}) {
            const char *name = device == &first ? "A" : "B";
            // The cellars page computes its numbers in its own way, so a row that the comparison
            // of tables accepts but the page counts twice would show here.
            QVERIFY2(presentOnCellarsPage(*device) == two.present,
                     qPrintable(QString("%1 counts %2").arg(name).arg(presentOnCellarsPage(*device))));
            // Neither order may still offer the bottle for reception, which would let the user
            // store it a second time.
            for (const quint64 id : two.orders)
                QVERIFY2(awaitedBottles(*device, id) == 0, qPrintable(QString("%1 offers order %2").arg(name).arg(id)));
        }
        // Each mark must be on exactly one bottle that is present: none means that the user's
        // change was lost with the copy that gave way, and two that both copies stayed.
        for (const QString &mark : std::as_const(marks))
            QVERIFY2(portal.count("Bouteille", mark + " AND Bouteille_dSortie IS NULL") == 1, qPrintable(mark));
    }

    void aColumnChangedAgainWhileItGoesUpGoesUpAlone_data()
    {
        QTest::addColumn<bool>("settling");
        QTest::newRow("a comment changed again") << false;
        QTest::newRow("drunk while the order's exit date goes up") << true;
    }

    /// A column written again while its update is out stays to be sent, alone: the next run does not send the row
    /// whole, which would undo what the other device changed meanwhile.
    void aColumnChangedAgainWhileItGoesUpGoesUpAlone()
    {
        QFETCH(bool, settling);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        quint64 bottle = first.value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        QString column = "Bouteille_comment";
        QVariant again = "Carafer deux heures";
        if (settling) {
            // The run that learns of the processing sends the exit date that it gives the bottle.
            bottle = giveToCellarman(portal).first();
            // The first device does not synchronise after this, so the run below is the one that
            // learns of the processing and sends the exit date that follows from it.
            portal.setOrder(writeWithdrawal(portal, {bottle}), 3);
            column = "Bouteille_dSortie";
            again = "2026-12-29 21:30:00";
        } else {
            first.change("Bouteille", bottle, {{column, "Carafer une heure"}});
        }
        // The change is made when the update has left the device and before the portal has
        // answered. The answer confirms the older value, and the device must not take it as a
        // confirmation of the newer one.
        portal.inject("updateRecords", Fault::before([&] { first.change("Bouteille", bottle, {{column, again}}); }));
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        portal.clearFaults();
        QCOMPARE(first.value(QString("SELECT %1 FROM Bouteille WHERE Bouteille_id = ?").arg(column), {bottle}), again);

        // A change of another column of the same bottle. Were the first device to send its whole
        // row in the next run, it would put the old price back.
        second.change("Bouteille", bottle, {{"Bouteille_prix", 55.5}});
        QVERIFY(second.synchronize());
        // Leaves the requests of the next run of the first device to be looked at, without the
        // first update.
        portal.clearRequests();
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        QStringList sent;
        for (const SeenRequest &update : portal.requests("updateRecords")) {
            if (update.parameters.value("table") == "Bouteille")
                sent << QString::fromLatin1(update.parameters.value("fields"));
        }
        // Exactly one update of a bottle, naming the changed column and the id, as in
        // "Bouteille_comment[nc]Bouteille_id".
        QCOMPARE(sent, QStringList{column + "[nc]Bouteille_id"});
        portal.compareEverywhere(true);
        QCOMPARE(portal.value(QString("SELECT %1 FROM Bouteille WHERE Bouteille_id = ?").arg(column), {bottle}), again);
        QCOMPARE(portal.value("SELECT Bouteille_prix FROM Bouteille WHERE Bouteille_id = ?", {bottle}).toDouble(),
                 55.5);
    }

    void aStaleDeviceChangesOnlyWhatItChanged_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("staleFirst");
        // What happened to the bottle on the first device and at the cellarman's since the second one last
        // synchronised; then the second one changes a column of it, and the two synchronise in either order.
        for (const char *elsewhere :
             {"deposit processed", "withdrawal processed", "withdrawal received",
              "withdrawal of a bottle it saw at home", "drunk on the other device", "commented on the other device"}) {
            // Six events, three changes and two orders of synchronisation make 36 rows.
            for (const char *change : {"comment", "price", "drink"}) {
                for (const bool staleFirst : {true, false})
                    QTest::addRow("%s, %s, %s first", elsewhere, change, staleFirst ? "stale" : "other")
                        << QString(elsewhere) << QString(change) << staleFirst;
            }
        }
    }

    void aStaleDeviceChangesOnlyWhatItChanged()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, change);
        QFETCH(bool, staleFirst);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &stale = portal.second();
        const bool withdrawn = elsewhere.startsWith("withdrawal");
        quint64 bottle = first.value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        if (withdrawn || elsewhere.startsWith("deposit")) {
            // In the row that ends with "at home", the second device does not learn that the
            // bottles have moved, so it changes a bottle that it still sees in the user's own
            // cellar.
            const QList<quint64> held = giveToCellarman(portal, !elsewhere.endsWith("at home"));
            if (withdrawn)
                bottle = held.first();
        }

        if (elsewhere == "deposit processed" || withdrawn) {
            const quint64 order =
                writeOrder(first, withdrawn ? Transaction::Withdrawal : Transaction::Deposit, {bottle});
            QVERIFY(first.synchronize());
            // The first device has to send the order before the cellarman can process it, and to
            // run again to learn of the result. The stale device takes no part in this.
            portal.setOrder(first.value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong(), 3);
            QVERIFY(first.synchronize());
            if (elsewhere == "withdrawal received") {
                storeLine(first, first.value("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong(), bottle);
                QVERIFY(first.synchronize());
            }
            Q_UNUSED(order);
        } else if (elsewhere == "drunk on the other device") {
            first.change("Bouteille", bottle, {{"Bouteille_dSortie", "2026-12-28 19:00:00"}});
            QVERIFY(first.synchronize());
        } else {
            first.change("Bouteille", bottle, {{"Bouteille_comment", "Carafer une heure"}});
            QVERIFY(first.synchronize());
        }
        // The state that the stale device does not know. The expected result is this text with a
        // single column replaced, so an old element or exit date sent along with the change would
        // show.
        const QString before = bottleOf(portal.database(), bottle);
        const QString others = QString("SystemUser_id = %1 AND Bouteille_id <> %2").arg(portal.userId()).arg(bottle);
        // Includes the copies that a processed order created, which the stale device must not
        // touch either.
        const QStringList otherBottles = TwoDevicesFixture::rowsOf(portal.database(), "Bouteille", others);

        const BottleChange &made = bottleChanges()[change];
        stale.change("Bouteille", bottle, {{made.column, made.value}});
        // Requests are recorded from here, so the updates looked at below come from the two runs
        // that follow.
        portal.clearRequests();
        if (staleFirst) {
            QVERIFY2(stale.synchronize(), qPrintable(stale.lastError()));
            QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        } else {
            QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
            QVERIFY2(stale.synchronize(), qPrintable(stale.lastError()));
        }
        // Taken before compareEverywhere(), whose own runs would add requests to the record.
        const QList<SeenRequest> updates = portal.requests("updateRecords");
        portal.compareEverywhere(true);
        // The same column changed on both sides: the later upload wins, as the stale one is here.
        QCOMPARE(bottleOf(portal.database(), bottle), changed(before, made));
        QCOMPARE(bottleOf(first.database(), bottle), changed(before, made));
        QCOMPARE(TwoDevicesFixture::rowsOf(portal.database(), "Bouteille", others), otherBottles);
        // The stale device's update names that column alone.
        for (const SeenRequest &update : updates) {
            // Holds for both devices: the first one sent its own changes before the record was
            // cleared, so an update of a bottle can carry the stale device's change and nothing
            // more.
            if (update.parameters.value("table") == "Bouteille")
                QCOMPARE(update.parameters.value("fields"), made.column.toLatin1() + "[nc]Bouteille_id");
        }
    }

    void aCopyThatGivesWayHandsOverWhatTheUserChangedOnIt_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("keptCopyChanged");
        QTest::addColumn<bool>("replyLost");
        QTest::newRow("drink") << QStringList{"drink"} << false << false;
        QTest::newRow("comment, price and tag") << QStringList{"comment", "price", "tag"} << false << false;
        QTest::newRow("drink, the kept copy commented") << QStringList{"drink"} << true << false;
        QTest::newRow("comment, the kept copy commented too") << QStringList{"comment"} << true << false;
        QTest::newRow("move and note") << QStringList{"move", "note"} << false << false;
        QTest::newRow("drink, the reply lost") << QStringList{"drink"} << false << true;
    }

    void aCopyThatGivesWayHandsOverWhatTheUserChangedOnIt()
    {
        QFETCH(QStringList, changes);
        QFETCH(bool, keptCopyChanged);
        QFETCH(bool, replyLost);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        // The portal has the first device's copy, and the second device still offers the line, as
        // it has not synchronised since.
        const FirstReception reception = storeFirstOnFirst(portal);
        const quint64 keptId = reception.keptId;
        if (keptCopyChanged) {
            first.change("Bouteille", keptId, {{"Bouteille_comment", "Gardée par A"}});
            QVERIFY(first.synchronize());
        }
        // Starts from the copy that stays, including the first device's comment if there is one.
        // The loop then replaces just what the second device changes: with "drink" and a commented
        // copy, the comment of the first and the exit date of the second must both be there.
        QString expected = bottleOf(portal.database(), keptId);
        const quint64 copy = storeLine(second, reception.order, reception.bottle);
        for (const QString &change : changes) {
            if (change == "move") {
                // The copy moves to the rack prepared by storeFirstOnFirst(). The element is the
                // first part of the text, which bottleChanges() does not cover, hence the
                // replacement by hand.
                second.change("Bouteille", copy, {{"ElementDeRangement_id", reception.rack}});
                QStringList columns = expected.split(" | ");
                columns[0] = QString::number(reception.rack);
                expected = columns.join(" | ");
            } else if (change == "note") {
                // The note refers to the copy that gives way, so it has to be attached to the kept
                // one instead of vanishing with it.
                second.add(
                    "Appreciation",
                    {{"Bouteille_id", copy}, {"Appreciation_commentaire", "Fruits noirs"}, {"Appreciation_note", 8}});
            } else {
                const BottleChange &made = bottleChanges()[change];
                second.change("Bouteille", copy, {{made.column, made.value}});
                expected = changed(expected, made);
            }
        }
        if (replyLost) {
            // The portal has handled the copy, but the device does not know which bottle it gave
            // way to. Sending it again must lead to the same bottle, with the change still handed
            // over.
            portal.inject("insertRecords", Fault::dropReply());
            QVERIFY(!second.synchronize());
            portal.clearFaults();
        }
        QVERIFY2(second.synchronize(), qPrintable(second.lastError()));
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        portal.compareEverywhere(true);
        // One copy for the line, under the id that the first device's copy had.
        QCOMPARE(portal.count("Bouteille"), reception.bottles + 1);
        QCOMPARE(bottleOf(portal.database(), keptId), expected);
        QCOMPARE(bottleOf(first.database(), keptId), expected);
        if (changes.contains("note"))
            QCOMPARE(portal.count("Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 8").arg(keptId)),
                     1);
    }

    void aCopyGivesWayWhicheverReplyIsLost()
    {
        // B stores the line that A stored first, drinks its copy and notes it; the portal does what it asks, and the
        // reply is lost.
        const auto prepare = [](TwoDevicesFixture &portal) {
            // Prepares a copy that must give way and carries both a changed column and a row that
            // refers to it, so that the run has several requests whose replies matter.
            const FirstReception reception = storeFirstOnFirst(portal);
            const quint64 copy = storeLine(portal.second(), reception.order, reception.bottle);
            portal.second().change("Bouteille", copy, {{"Bouteille_dSortie", "2026-12-29 21:30:00"}});
            portal.second().add("Appreciation", {{"Bouteille_id", copy}, {"Appreciation_note", 8}});
            portal.clearRequests();
            return reception;
        };
        QStringList requests;
        {
            TwoDevicesFixture portal;
            prepare(portal);
            QVERIFY(portal.second().synchronize());
            requests = portal.requestNames();
        }
        // As in cutAtEachRequest(), a rehearsal gave the names and each position gets a fixture of
        // its own. Here the portal has done what was asked each time, so repeating it must not
        // store the drink or the note twice.
        for (int cut = 0; cut < requests.size(); ++cut) {
            TwoDevicesFixture portal;
            const FirstReception reception = prepare(portal);
            const QByteArray where = QString("reply lost at %1 (%2)").arg(cut).arg(requests[cut]).toLatin1();
            portal.inject({}, {Fault::DropReply}, 1, cut);
            QVERIFY2(!portal.second().synchronize(), where);
            portal.clearFaults();
            QVERIFY2(portal.second().synchronize(), qPrintable(where + ": " + portal.second().lastError()));
            portal.compareEverywhere(true);
            if (QTest::currentTestFailed())
                QFAIL(where);
            // The three checks cover the ways to go wrong: a second copy left on the portal, a
            // drink lost with the copy, and a note lost or doubled.
            QVERIFY2(portal.count("Bouteille") == reception.bottles + 1, where);
            QVERIFY2(portal.value("SELECT Bouteille_dSortie FROM Bouteille WHERE Bouteille_id = ?", {reception.keptId})
                         == "2026-12-29 21:30:00",
                     where);
            QVERIFY2(portal.count("Appreciation",
                                  QString("Bouteille_id = %1 AND Appreciation_note = 8").arg(reception.keptId))
                         == 1,
                     where);
        }
    }

    void aDeviceHoldingTwoCopiesOfALineSynchronisesAgain_data()
    {
        QTest::addColumn<bool>("runCut");
        QTest::newRow("stored while its run downloads the bottles") << false;
        QTest::newRow("stored after a run cut between the bottles and the lines") << true;
    }

    void aDeviceHoldingTwoCopiesOfALineSynchronisesAgain()
    {
        QFETCH(bool, runCut);
        TwoDevicesFixture portal;
        Device &second = portal.second();
        const FirstReception reception = storeFirstOnFirst(portal);
        const int bottles = reception.bottles;
        const quint64 keptId = reception.keptId;

        // B comes to hold A's copy and one of its own.
        const auto storeOnB = [&] {
            // Stores a copy of the second device's own and comments it, so that it can be told
            // from the first device's when one of them has to go.
            const quint64 copy = storeLine(second, reception.order, reception.bottle);
            second.change("Bouteille", copy, {{"Bouteille_comment", "Stockée par B"}});
        };
        if (runCut) {
            // The run has already stored the downloaded bottles when the lines fail. The device
            // then holds the first device's copy while its line still looks unreceived, so it can
            // be stored again.
            portal.inject("getBouteilleTransaction", Fault::error("Busy"));
            QVERIFY(!second.synchronize());
            portal.clearFaults();
            storeOnB();
        } else {
            // The line is stored as the request for the bottles reaches the portal: after the run
            // has sent its changes, and before the other copy arrives.
            portal.inject("getBouteille", Fault::before(storeOnB));
            QVERIFY2(second.synchronize(), qPrintable(second.lastError()));
        }
        // Confirms the starting point: the bottles before the reception, plus a copy from each
        // device.
        QCOMPARE(second.count("Bouteille"), bottles + 2);

        // Two runs are allowed to bring the device down to one copy and to send what was changed
        // on the other.
        QVERIFY2(second.synchronize(), qPrintable(second.lastError()));
        QVERIFY2(second.synchronize(), qPrintable(second.lastError()));
        portal.compareEverywhere(true);
        QCOMPARE(portal.count("Bouteille"), bottles + 1);
        QCOMPARE(second.count("Bouteille"), bottles + 1);
        // The comment was written on the copy that gave way and must be found on the one that
        // stayed.
        QCOMPARE(portal.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {keptId}),
                 "Stockée par B");
    }

    void changesOfOneSecondAllComeDown()
    {
        TwoDevicesFixture portal;
        const quint64 bottle = portal.first().value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        // Stamps have a resolution of one second, and these rounds can fit into one. A download
        // that asked for rows strictly newer than the last one would then miss the second or third
        // comment.
        for (const QString comment : {"one", "two", "three"}) {
            portal.second().change("Bouteille", bottle, {{"Bouteille_comment", comment}});
            QVERIFY(portal.second().synchronize());
            QVERIFY(portal.first().synchronize());
            QCOMPARE(portal.first().value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {bottle}),
                     comment);
        }
    }

    void stampsAreTheLocalTimeOnBothDevices()
    {
        TwoDevicesFixture portal;
        const quint64 bottle = portal.first().value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        portal.first().add("Appreciation", {{"Bouteille_id", bottle}, {"Appreciation_commentaire", "Tout juste"}});
        portal.first().change("Bouteille", bottle, {{"Bouteille_comment", "changed"}});
        QVERIFY(portal.first().synchronize());
        QVERIFY(portal.second().synchronize());
        for (const Device *device : {&portal.first(), &portal.second()}) {
            // The join gives access to both stamps through the one note: that of a row added on
            // the first device and that of a row changed there.
            for (const QString column : {"Appreciation_ddm", "Bouteille_ddm"}) {
                const QDateTime stamp = QDateTime::fromString(
                    device
                        ->value(QString("SELECT %1 FROM Appreciation JOIN Bouteille USING (Bouteille_id) "
                                        "WHERE Appreciation_commentaire = 'Tout juste'")
                                    .arg(column))
                        .toString(),
                    "yyyy-MM-dd hh:mm:ss");
                // Two minutes leave room for a slow run, while a stamp taken in UTC would be off
                // by at least half an hour on a machine in another zone.
                QVERIFY2(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(stamp.toString()));
            }
        }
    }

    void aLastDownloadAheadOfThePortalsClockMissesNothing()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const quint64 bottle = first.value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        // As the portal gave UTC, a device far west of it seems to have downloaded hours ahead.
        first.run("UPDATE SyncAccount SET SyncAccount_lastDownload = ?",
                  {Flux::formatDateTime(QDateTime::currentDateTime().addSecs(10 * 3600))});
        portal.second().change("Bouteille", bottle, {{"Bouteille_comment", "meanwhile"}});
        QVERIFY(portal.second().synchronize());
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        QCOMPARE(first.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {bottle}), "meanwhile");
        portal.compareEverywhere();
    }

    void rowsDeletedElsewhereGoOnlyOnACompleteAnswer()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        // The second device creates a cellar with a rack and a bottle, and the first one downloads
        // them, so that their deletion later has something to remove there.
        const quint64 cellar = portal.second().add("Cave", {{"Cave_name", "Cave éphémère"}});
        const quint64 rack = portal.second().add("ElementDeRangement",
                                                 {{"Cave_id", cellar}, {"ElementDeRangement_desc", "Cave éphémère"}});
        portal.second().add("Bouteille", {{"ElementDeRangement_id", rack}, {"Bouteille_comment", "sent"}});
        QVERIFY(portal.second().synchronize());
        QVERIFY(first.synchronize());
        // Found by its description, since the first device has the portal's id and not the one
        // that add() returned on the second.
        const quint64 sharedRack = first
                                       .value("SELECT ElementDeRangement_id FROM ElementDeRangement WHERE "
                                              "ElementDeRangement_desc = 'Cave éphémère'")
                                       .toULongLong();
        const quint64 unsent =
            first.add("Bouteille", {{"ElementDeRangement_id", sharedRack}, {"Bouteille_comment", "unsent"}});
        first.add("Appreciation", {{"Bouteille_id", unsent}, {"Appreciation_commentaire", "À garder"}});

        const QString cellarId = first.value("SELECT Cave_id FROM Cave WHERE Cave_name = 'Cave éphémère'").toString();
        // Deletes the cellar on the portal directly, through the second device's client. The first
        // device can learn of it from the portal alone, by finding that its rows are gone there.
        QCOMPARE(portal.second().remote().deleteRecords("Cave", {cellarId}), "OK");

        // Neither a failure nor an empty answer removes anything.
        const int bottles = first.count("Bouteille");
        for (const auto &[request, fault] : {std::pair("countUserRecords", Fault::error("Busy")),
                                             {"countUserRecords", Fault::answer("")},
                                             {"getFieldsFromTable", Fault::answer("")}}) {
            // The fault stays for as long as the run lasts, so a request sent again would get the
            // same answer.
            portal.inject(request, fault, FaultProxy::always);
            QVERIFY(!first.synchronize());
            portal.clearFaults();
            // An empty answer must not be read as "the account has no rows", which would delete
            // the whole local cellar.
            QCOMPARE(first.count("Bouteille"), bottles);
        }

        // The unsent bottle and its note survive their cellar, in one that the user can open.
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        QCOMPARE(first.count("Bouteille", "Bouteille_comment = 'sent'"), 0);
        QCOMPARE(first.count("Cave", "Cave_name = 'Cave éphémère'"), 0);
        // The unsent bottle had its rack in the deleted cellar. Joining it to a cellar by its
        // element shows that it now stands in a real one, with this name.
        QCOMPARE(first.value("SELECT Cave_name FROM Cave JOIN ElementDeRangement USING (Cave_id)"
                             " JOIN Bouteille USING (ElementDeRangement_id) WHERE Bouteille_comment = 'unsent'"),
                 "Recovered bottles");
        // The note refers to a bottle that was new, moved and renumbered, and has to reach the
        // portal with it.
        QCOMPARE(portal.count("Appreciation", "Appreciation_commentaire = 'À garder'"), 1);
        QVERIFY(first.synchronize());
        portal.compareEverywhere();
    }

    void nullsAndLongSerialsComeBackAsTheyWent()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const quint64 cellar = first.add("Cave", {{"Cave_name", "Cave vide"}});
        const quint64 root = first.add("ElementDeRangement", {{"Cave_id", cellar}, {"ElementDeRangement_desc", "x"}});
        // This serial is the largest unsigned 64-bit number, and the next one,
        // 9223372036854775808, is one more than a signed 64-bit number can hold. Both must travel
        // as text, as a conversion to a signed number or a double would alter them.
        first.add(
            "Bouteille",
            {{"ElementDeRangement_id", root}, {"Tag_sn", "18446744073709551615"}, {"Bouteille_comment", "tagged"}});
        first.add("Bouteille", {{"ElementDeRangement_id", root},
                                {"Tag_sn", "9223372036854775808"},
                                {"Bouteille_dSortie", "2024-03-04 05:06:07"},
                                {"Bouteille_comment", "drunk"}});
        // An order with nothing but its type, so that its other columns go through the wire as
        // NULL.
        first.add("Transaction", {{"Transaction_type", 1}});
        QVERIFY(first.synchronize());
        portal.compareEverywhere();

        const Device &second = portal.second();
        // Read on the second device, so the values have gone up and come down again. An absent
        // date or reference must arrive as NULL and not as an empty text or 0; the comparison of
        // rows treats NULL and an empty text alike and would not notice.
        QCOMPARE(second.count("Bouteille", "Tag_sn = '18446744073709551615' AND Bouteille_dSortie IS NULL"
                                           " AND Fournisseur_id IS NULL AND Bouteille_comment = 'tagged'"),
                 1);
        QCOMPARE(second.value("SELECT Bouteille_dSortie FROM Bouteille WHERE Tag_sn = '9223372036854775808'"),
                 "2024-03-04 05:06:07");
        QCOMPARE(second.count("ElementDeRangement", "ElementDeRangement_desc = 'x' AND ElementDeRangement_ref IS NULL"),
                 1);
        QCOMPARE(second.count("Cave", "Cave_name = 'Cave vide' AND Caviste_id IS NULL"), 1);
        QCOMPARE(second.count("Transaction", "Caviste_id IS NULL AND Transaction_sourceStatus IS NULL"
                                             " AND Transaction_address IS NULL AND Transaction_dCreate IS NULL"),
                 1);
    }

    void theWiresEchoDoesNotReplaceTheText()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        Device &second = portal.second();
        // The texts mix characters that Latin-1 has, such as "à", with some that it lacks: "œ",
        // Greek letters and one beyond 16 bits.
        const quint64 cellar = first.add("Cave", {{"Cave_name", "Cave à œufs"}});
        const quint64 root =
            first.add("ElementDeRangement", {{"Cave_id", cellar}, {"ElementDeRangement_desc", "Κτήμα Νάουσα"}});
        const quint64 bottle =
            first.add("Bouteille", {{"ElementDeRangement_id", root}, {"Bouteille_comment", "Un vin de cœur 🍷"}});
        first.add("Appreciation", {{"Bouteille_id", bottle}, {"Appreciation_commentaire", "Ξινόμαυρο"}});
        QVERIFY(first.synchronize());
        QVERIFY(second.synchronize());

        portal.clearRequests();
        QVERIFY(first.synchronize());
        // The portal's version of the texts differs from the local one. The device must neither
        // take that for a change to send nor overwrite its own text with it.
        QCOMPARE(portal.requests("insertRecords").size() + portal.requests("updateRecords").size(), 0);
        QCOMPARE(first.count("Bouteille", "Bouteille_comment = 'Un vin de cœur 🍷' AND syncState = 0"), 1);
        QCOMPARE(first.count("Cave", "Cave_name = 'Cave à œufs'"), 1);
        // Elsewhere each character that Latin-1 lacks is a "?", and one beyond 16 bits two.
        // ("\?" keeps two question marks from reading as a trigraph.)
        const QList<QPair<QString, QString>> elsewhere{
            {"Bouteille", "Bouteille_comment = 'Un vin de c?ur ?\?'"},
            {"Cave", "Cave_name = 'Cave à ?ufs'"},
            {"ElementDeRangement", "ElementDeRangement_desc = '?\?\?\?\? ?\?\?\?\?\?'"},
            {"Appreciation", "Appreciation_commentaire = '?\?\?\?\?\?\?\?\?'"}};
        // Each entry of the list must match exactly one row. The Greek name of five and six
        // letters, for instance, becomes five and six question marks with the space kept.
        const auto seesTheEcho = [&elsewhere](const Device &device) {
            return std::ranges::all_of(elsewhere,
                                       [&device](const auto &row) { return device.count(row.first, row.second) == 1; });
        };
        QVERIFY(seesTheEcho(second));

        // A change of another column elsewhere leaves the text alone; a fresh start has only what the portal has.
        const quint64 renumbered =
            first.value("SELECT Bouteille_id FROM Bouteille WHERE Bouteille_comment = 'Un vin de cœur 🍷'")
                .toULongLong();
        // The bottle comes down to the first device again because of its price. The comment in
        // that row is the portal's version, which must not replace the full text.
        second.change("Bouteille", renumbered, {{"Bouteille_prix", 12.5}});
        QVERIFY(second.synchronize());
        QVERIFY(first.synchronize());
        QCOMPARE(first.count("Bouteille", "Bouteille_comment = 'Un vin de cœur 🍷' AND Bouteille_prix = 12.5"), 1);
        // With the file go the full texts, and the device then sees what the second one does.
        first.startAfresh();
        QVERIFY(first.synchronize());
        QVERIFY(seesTheEcho(first));
    }

    void longTextsGoUpInRequestsThatThePortalTakes()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const QVariant rack = first.value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement");
        {
            // One transaction around the 3000 insertions spares a commit to disk for each of them.
            SqlTransaction transaction(first.database());
            // The number in front makes the comments differ. Together they hold some 21 million
            // characters, so they need several requests.
            for (int i = 0; i < 3000; ++i) {
                first.add("Bouteille", {{"ElementDeRangement_id", rack},
                                        {"Bouteille_comment", QString::number(i) + QString(7000, 'x')}});
            }
            // Larger than a request would be made of smaller rows, yet the portal takes it.
            first.add("Bouteille", {{"ElementDeRangement_id", rack}, {"Bouteille_comment", QString(6 << 20, 'y')}});
            transaction.commit();
        }

        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        const QList<SeenRequest> inserts = portal.requests("insertRecords");
        QVERIFY(inserts.size() > 2);
        // The limit holds for each request as a whole, the one with the six-mebibyte comment
        // included.
        for (const SeenRequest &insert : inserts)
            QVERIFY(insert.parameters.value("values").size() <= RemoteData::MaxValueBytes);
        // The 3000 long comments have at least 7001 characters, and the single large one is longer
        // still, which gives 3001.
        QCOMPARE(portal.count("Bouteille", "length(Bouteille_comment) > 7000"), 3001);
        portal.compareEverywhere();
    }

    void aRowTooLargeForThePortalStaysBehindAlone_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new bottle") << true;
        QTest::newRow("changed bottle") << false;
    }

    void aRowTooLargeForThePortalStaysBehindAlone()
    {
        QFETCH(bool, isNew);
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const quint64 rack = first.value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement").toULongLong();
        const quint64 known = first.value("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        const quint64 elsewhere = first.value("SELECT MAX(Bouteille_id) FROM Bouteille").toULongLong();
        // A change from the other device, to show later that the download went on although one row
        // could not be sent.
        portal.second().change("Bouteille", elsewhere, {{"Bouteille_comment", "from the second"}});
        QVERIFY(portal.second().synchronize());

        // The comment alone has as many bytes as a request may carry for its values, so with the
        // row's other columns it is over the limit.
        const QString huge(RemoteData::MaxValueBytes, 'z');
        quint64 large = known;
        if (isNew)
            large = first.add("Bouteille", {{"ElementDeRangement_id", rack}, {"Bouteille_comment", huge}});
        else
            first.change("Bouteille", known, {{"Bouteille_comment", huge}});
        first.add("Appreciation", {{"Bouteille_id", large}, {"Appreciation_commentaire", "Sur la grande"}});
        first.add("Bouteille", {{"ElementDeRangement_id", rack}, {"Bouteille_comment", "small"}});
        first.change("ElementDeRangement", rack, {{"ElementDeRangement_desc", "Renamed rack"}});

        // The run reports a failure so that the user hears of the large row, but it still has to
        // do the rest of its work.
        QVERIFY(!first.synchronize());
        QVERIFY2(first.lastError().contains("too large for the portal"), qPrintable(first.lastError()));
        // The large row must not even be tried: no request over the limit has reached the portal.
        for (const SeenRequest &request : portal.requests())
            QVERIFY(request.parameters.value("values").size() <= RemoteData::MaxValueBytes);
        // Everything else went both ways.
        QCOMPARE(portal.count("Bouteille", "Bouteille_comment = 'small'"), 1);
        QCOMPARE(portal.count("ElementDeRangement", "ElementDeRangement_desc = 'Renamed rack'"), 1);
        QCOMPARE(first.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {elsewhere}),
                 "from the second");
        QCOMPARE(portal.count("Bouteille", "length(Bouteille_comment) > 1000"), 0);
        // A new row may have moved out of the way of the portal's ids, and its note with it.
        large = first
                    .value("SELECT Bouteille_id FROM Bouteille WHERE syncState <> 0 AND length(Bouteille_comment) > "
                           "1000 AND Bouteille_id IN (SELECT Bouteille_id FROM Appreciation)")
                    .toULongLong();
        // The query asks for an unsent bottle that is large and has a note. Finding one shows that
        // the note still refers to its bottle, even if the bottle's id has changed.
        QVERIFY(large != 0);
        // The note waits for its new bottle, but goes with one that the portal has.
        QCOMPARE(portal.count("Appreciation", "Appreciation_commentaire = 'Sur la grande'"), isNew ? 0 : 1);

        // Uses the id just read. Once the comment is short, the bottle fits, and a note that
        // waited for it can follow.
        first.change("Bouteille", large, {{"Bouteille_comment", "shortened"}});
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        QCOMPARE(portal.count("Bouteille", "Bouteille_comment = 'shortened'"), 1);
        QCOMPARE(portal.count("Appreciation", "Appreciation_commentaire = 'Sur la grande'"), 1);
        portal.compareEverywhere();
    }

    void anotherAccountNeitherSeesNorTakesTheRows()
    {
        TwoDevicesFixture portal;
        Device &first = portal.first();
        const quint64 bob = portal.addUser("bob");
        // The second account has five bottles of its own, which must be all that the device shows
        // after he signs in.
        portal.fill("bob", 5);
        first.add("Bouteille", {{"ElementDeRangement_id", first.value("SELECT MIN(ElementDeRangement_id) FROM "
                                                                      "ElementDeRangement")},
                                {"Bouteille_comment", "unsent"}});

        // Signing out leaves the rows in the file.
        const int bottles = first.count("Bouteille");
        // Signs out: the stored profile and the client's user go, while the rows and SyncAccount,
        // which tells whose they are, stay in the file.
        first.run("DELETE FROM SystemUser");
        first.remote().setUser({});
        QCOMPARE(first.count("Bouteille"), bottles);

        // Alice's rows are set aside, closed to other users from the first byte on, whatever the umask allows.
        const QFileInfo file(first.database().databaseName());
        // The file set aside has the name of the database, a hyphen and the account's key, encoded
        // so that it can be part of a file name.
        const QString aside = QString("%1-%2").arg(
            file.fileName(),
            QUrl::toPercentEncoding(first.value("SELECT SyncAccount_key FROM SyncAccount").toString()));
        // With this mask, new files are readable by others unless the code that creates them says
        // otherwise, so the check does not depend on the mask of the machine.
        const FileCreationMask permissive(022);
        // Started before the run in order to see the file while it is being written. The asterisk
        // includes companions with a longer name, such as a journal.
        OpenFileWatch watch(file.path(), {aside + '*'});
        first.remote().setUser(portal.profile("bob"));
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        QVERIFY(QFile::exists(file.dir().filePath(aside)));
        // Joins what was seen during the run with a last look at the files as they are now.
        const QStringList seen = watch.stop() + openToOthers(file.path(), {aside + '*'});
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(", ")));
        // Shows that the watch really looked during the run, as an empty list would otherwise
        // prove nothing.
        QVERIFY(watch.looks() > 1);
        QCOMPARE(first.rows("Bouteille"),
                 TwoDevicesFixture::rowsOf(portal.database(), "Bouteille", QString("SystemUser_id = %1").arg(bob)));
        QCOMPARE(first.count("Bouteille", "Bouteille_comment = 'unsent'"), 0);
        // The unsent bottle belongs to the first account. It must not go up under the second one,
        // whose client was used for this run.
        QCOMPARE(portal.count("Bouteille", "Bouteille_comment = 'unsent'"), 0);
        QCOMPARE(first.value("SELECT SystemUser_login FROM SystemUser"), "bob");

        first.remote().setUser(portal.profile(TwoDevicesFixture::login));
        // The first account's rows return from the file set aside, and the bottle that was still
        // waiting in it goes up under its owner's id.
        QVERIFY2(first.synchronize(), qPrintable(first.lastError()));
        QCOMPARE(portal.count("Bouteille",
                              QString("Bouteille_comment = 'unsent' AND SystemUser_id = %1").arg(portal.userId())),
                 1);
        portal.compareEverywhere();
        // The same number as before signing out: nothing was lost, doubled or mixed with the other
        // account's bottles.
        QCOMPARE(first.count("Bouteille"), bottles);
    }
};

TAVERNOL_TEST(TwoDevicesTest)
#include "tst_twodevices.moc"

#include "checkedsql.h"
#include "testing.h"
#include "twodevicesfixture.h"

namespace {

/// The changes of one device that a run has to bring to the portal, with rows whose local ids the portal also gives.
struct Changes
{
    quint64 changedBottle = 0;
    QStringList newComments;
};

Changes makeChanges(TwoDevicesFixture &portal)
{
    Device &first = portal.first();
    Device &second = portal.second();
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
    for (const quint64 storage : {rack, rack, element}) {
        changes.newComments << QString("new %1").arg(bottles.size());
        bottles << first.add("Bouteille", {{"ElementDeRangement_id", storage},
                                           {"Fournisseur_id", storage == rack ? QVariant(supplier) : QVariant()},
                                           {"Vin_millesime", 2015},
                                           {"Bouteille_comment", changes.newComments.last()}});
    }
    first.add(
        "ElementCase",
        {{"ElementDeRangement_id", rack}, {"Bouteille_id", bottles[1]}, {"ElementCase_x", 2}, {"ElementCase_y", 3}});
    first.add("Appreciation",
              {{"Bouteille_id", bottles[0]}, {"Appreciation_commentaire", "Fruité"}, {"Appreciation_note", 7}});
    first.add("Appreciation", {{"Bouteille_id", changes.changedBottle}, {"Appreciation_commentaire", "Boisé"}});
    first.change("Bouteille", changes.changedBottle, {{"Bouteille_comment", "changed"}});
    first.change("ElementDeRangement", element, {{"ElementDeRangement_desc", "Renamed rack"}});
    return changes;
}

} // namespace

/// One account on two devices and one portal: what the synchronisation must keep true between them.
class TwoDevicesTest : public QObject
{
    Q_OBJECT

    /// Every row is once on the portal and as it is there on both devices, and nothing is left to send.
    static void compareEverywhere(TwoDevicesFixture &portal)
    {
        QVERIFY2(portal.second().synchronize(), qPrintable(portal.second().lastError()));
        for (const QString &table : TwoDevicesFixture::comparedTables()) {
            const QStringList onPortal = portal.rows(table);
            QCOMPARE(portal.first().rows(table), onPortal);
            QCOMPARE(portal.second().rows(table), onPortal);
            QCOMPARE(portal.first().count(table, "syncState <> 0"), 0);
        }
    }

private slots:
    void cutAtEachRequest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("request lost") << int(Fault::DropRequest);
        QTest::newRow("reply lost") << int(Fault::DropReply);
    }

    void cutAtEachRequest()
    {
        QFETCH(int, kind);
        QStringList requests;
        {
            TwoDevicesFixture portal;
            makeChanges(portal);
            portal.clearRequests();
            QVERIFY(portal.first().synchronize());
            requests = portal.requestNames();
        }
        QVERIFY(requests.size() > 10);

        for (int cut = 0; cut < requests.size(); ++cut) {
            const QByteArray where = QString("cut at %1 (%2)").arg(cut).arg(requests[cut]).toLatin1();
            TwoDevicesFixture portal;
            const Changes changes = makeChanges(portal);
            portal.clearRequests();
            portal.inject({}, {Fault::Kind(kind)}, 1, cut);
            QVERIFY2(!portal.first().synchronize(), where);
            portal.clearFaults();
            QVERIFY2(portal.first().synchronize(), qPrintable(where + ": " + portal.first().lastError()));

            compareEverywhere(portal);
            if (QTest::currentTestFailed())
                QFAIL(where);
            for (const QString &comment : changes.newComments)
                QVERIFY2(portal.count("Bouteille", QString("Bouteille_comment = '%1'").arg(comment)) == 1, where);
            QVERIFY2(portal.count("Cave", "Cave_name = 'Cave neuve'") == 1, where);
            QVERIFY2(
                portal.value("SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?", {changes.changedBottle})
                    == "changed",
                where);
        }
    }
};

TAVERNOL_TEST(TwoDevicesTest)
#include "tst_twodevices.moc"

#include "portalfixture.h"
#include "testing.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>

/// The reference data, the searches and the pictures, asked for as the screens do.
class PortalCatalogueTest : public QObject
{
    Q_OBJECT

    PortalFixture portal;
    RemoteData remote;
    RemoteData other;

    quint64 idOf(const QString &table, const QString &name)
    {
        return portal.value(QString("SELECT %1_id FROM %1 WHERE %1_name = ?").arg(table), {name}).toULongLong();
    }

    quint64 add(const QString &table, const QVariantHash &row)
    {
        return remote.insertRecords(table, row.keys(), {row}).second.value(0);
    }

    static QByteArray jpeg(Qt::GlobalColor colour)
    {
        QImage image(40, 60, QImage::Format_RGB32);
        image.fill(colour);
        QBuffer buffer;
        image.save(&buffer, "JPG");
        return buffer.data();
    }

    static QByteArray download(const QUrl &url)
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        return QSignalSpy(reply, &QNetworkReply::finished).wait(patienceMs) ? reply->readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        portal.addUser("alice");
        portal.addUser("bob");
        remote.setUser(portal.profile("alice"));
        other.setUser(portal.profile("bob"));
    }

    void listsAndTrees()
    {
        QVERIFY(remote
                    .getFieldsFromTable("Contenance", {"Contenance.Contenance_name", "Contenance.Contenance_id"}, {},
                                        {"Contenance_name ASC"})
                    .contains(QStringList{"Bouteille (75 cl)", "1"}));
        QVERIFY(remote.getFieldsFromTable("Couleur", {"Couleur_name", "Couleur_rvb"})
                    .contains(QStringList{"Rosé", "F7BF95"}));
        QCOMPARE(remote
                     .getFieldsFromTable("Provenance", {"Provenance.Provenance_name", "Provenance.Provenance_ref"}, {},
                                         {}, true)
                     .value(0),
                 (QStringList{"France", "NULL"}));
        QCOMPARE(remote.getFieldsFromTable(
                     "Appellation INNER JOIN Categorie ON Appellation.Categorie_id = Categorie.Categorie_id INNER JOIN "
                     "Provenance ON Appellation.Provenance_id = Provenance.Provenance_id ",
                     {"Provenance.Provenance_fullName ", "Categorie.Categorie_desc "},
                     {QString("Appellation.Appellation_id IN (%1) ").arg(idOf("Appellation", "Margaux"))}),
                 (RemoteData::Rows{{"France>Bordeaux>Médoc", "AOC"}}));
        QCOMPARE(portal.count("WineSheet", "Couleur_name IS NULL OR Categorie_desc IS NULL OR Cepage_list IS NULL"), 0);

        const RemoteData::Rows countries = remote.getFieldsFromTable("Country", {"Country.Country_id"});
        QVERIFY(countries.size() >= 20);
        for (const QStringList &country : countries)
            QVERIFY(!QImage::fromData(remote.getFlag(country[0].toULongLong()), "PNG").isNull());
    }

    void producerIsAddedFlatAndFoundAgain()
    {
        const quint64 id = add("Producteur", {{"Company_name", "Vignobles Lefèvre"},
                                              {"Company_phone", "03 80 11 22 33"},
                                              {"Company_city", "Beaune"},
                                              {"Company_fax", QString()},
                                              {"Country_id", 1}});
        const quint64 neighbour = add("Producteur", {{"Company_name", "Vignobles Lefort"}, {"Country_id", 1}});
        add("Producteur", {{"Company_name", "Cave du Nord"}, {"Country_id", 1}});

        QCOMPARE(
            remote.getFieldsFromTable("Producteur INNER JOIN Company ON Producteur.Company_id = Company.Company_id "
                                      "INNER JOIN Country ON Company.Country_id = Country.Country_id ",
                                      {"Company.Company_name ", "Company.Company_fax ", "Country.Country_sDesc "},
                                      {QString("Producteur_id=%1").arg(id)}),
            (RemoteData::Rows{{"Vignobles Lefèvre", "NULL", "FR"}}));

        const RemoteData::Rows similar =
            remote.getSameRecords("Producteur", {"Company_name", "Company_phone", "Company_zip"},
                                  {"VIGNOBLES LEFEVRE", "0380112233", ""}, {"8", "5", "1"});
        QCOMPARE(similar.size(), 2);
        QCOMPARE(similar[0], (QStringList{QString::number(id), "100"}));
        QCOMPARE(similar[1][0].toULongLong(), neighbour);

        const auto found = remote.quickSearch("lefev beau", "Producteur", {{"Company_name", 1}, {"Company_city", 1}});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].second["Company_city"], "Beaune");
    }

    void localityNeedsNoAppellationAndIsSharedOnceChosen()
    {
        const quint64 id = add("LieuDit", {{"LieuDit_name", "Les Caillettes"}, {"LieuDit_superficie", QVariant()}});
        QCOMPARE(other.getFieldsFromTable(
                     "LieuDit INNER JOIN Appellation ON Appellation.Appellation_id = LieuDit.Appellation_id ",
                     {"LieuDit.LieuDit_name ", "Appellation.Appellation_name "},
                     {QString("LieuDit.LieuDit_id IN (%1) ").arg(id)}),
                 (RemoteData::Rows{{"Les Caillettes", "NULL"}}));

        const auto isListedForOther = [&] {
            return other
                .getFieldsFromTable("LieuDit ", {"LieuDit.LieuDit_name "},
                                    {QString("SystemUser_id IS NULL OR SystemUser_id=%1").arg(other.user().id)})
                .contains(QStringList{"Les Caillettes"});
        };
        QVERIFY(!isListedForOther());
        QCOMPARE(other.generalize("LieuDit", id), "OK");
        QVERIFY(isListedForOther());
    }

    void searchesRank()
    {
        const auto names = remote.quickSearch(" Médoc ", "Appellation", {{"Appellation_name", 1}});
        QCOMPARE(names.size(), 4);
        QCOMPARE(names[0].second["Appellation_name"], "Médoc");

        const auto [total, best] = remote.globalWineSearch("CÔTES DU RHONE rose", 1);
        QVERIFY(total >= 1);
        QCOMPARE(best.size(), 1);
        QCOMPARE(best.begin()->value("Appellation_name"), "Côtes du Rhône");
        QCOMPARE(best.begin()->value("Color_rgb"), "F7BF95");
        QCOMPARE(remote.globalWineSearch("zzzz", 16), RemoteData::WineSearchResult());

        const auto sancerre = remote.wineSearch(idOf("Appellation", "Sancerre"), 0, 0, 0, 0, 0, 2);
        QCOMPARE(sancerre.first, 3U);
        QCOMPARE(sancerre.second.size(), 2);
    }

    void wineIsCreatedOnce()
    {
        const quint64 estate = add("DomaineChateau", {{"DomaineChateau_name", "Clos des Essais"}});
        const quint64 unsentSupplier = 987;
        QList<quint64> keys{
            0, idOf("Couleur", "Rouge"), 0, 0, estate, idOf("Appellation", "Pomerol"), unsentSupplier, 3, 4, 9};
        const auto [count, wine] = remote.getVin(keys);
        QCOMPARE(count, 1U);
        QCOMPARE(wine["DomaineChateau_name"], "Clos des Essais");
        QCOMPARE(wine["Contenance_litre"], 1.5);
        QCOMPARE(wine["Cru_name"], "NULL");
        QVERIFY(wine["Cepage_list"].toString().contains(QRegularExpression("^\\d+@@@Merlot£££\\d+@@@Cabernet franc$")));
        QCOMPARE(other.getVin(keys).second["Vin_id"], wine["Vin_id"]);

        const QVariantHash listed = remote.wineSearch(0, estate, 0, 0, 0, 0, 16).second.value(0);
        QCOMPARE(listed["Vin_gardeMin"], 4);
        QCOMPARE(listed["Vin_gardeMax"], 9);

        const int wines = portal.count("Vin");
        keys[2] = 9999;
        QCOMPARE(remote.getVin(keys).first, 0U);
        QVERIFY(remote.hasError());
        QCOMPARE(portal.count("Vin"), wines);
    }

    void labelsAreKeptPerWineAndVintage()
    {
        const uint wine = portal.value("SELECT Vin_id FROM WineSheet WHERE Appellation_name = 'Cahors'").toUInt();
        QCOMPARE(remote.setVinPicture(wine, 2015, jpeg(Qt::red)), "OK");
        QCOMPARE(other.getEtiquette(wine, 2015), jpeg(Qt::red));
        QCOMPARE(remote.getEtiquette(wine, 2016), "");
        QVERIFY(!remote.hasError());
        QCOMPARE(download(remote.globalWineSearch("cahors", 1).second.value(0)["Pixmap"].toString()), jpeg(Qt::red));

        QCOMPARE(other.setVinPicture(wine, 2015, jpeg(Qt::blue)), "OK");
        QCOMPARE(remote.setVinPicture(wine, 2015, "not a picture"), "");
        QCOMPARE(remote.getEtiquette(wine, 2015), jpeg(Qt::red));
        QCOMPARE(other.getEtiquette(wine, 2015), jpeg(Qt::blue));
    }

    void linksOpenThePlainPage()
    {
        const QStringList version = remote.getLastVersion(portalArchitecture, TAVERNOL_VERSION);
        QCOMPARE(version.value(0), TAVERNOL_VERSION);
        for (const QString &link :
             {remote.getLinkHome(), remote.getLinkFAQ(), remote.getLinkVin(1, 2015), version.value(1)})
            QVERIFY2(download(link).contains("add-user"), qPrintable(link));
    }

    void dashboardComesFromItsFile()
    {
        DashboardPostIts postIts;
        QList<DashboardEvent> events;
        QList<DashboardNews> news;
        QList<DashboardSale> running;
        QList<DashboardSale> incoming;
        QList<DashboardComment> comments;
        QUrl terms;
        remote.getDashBoard(postIts, events, news, running, incoming, comments, terms);
        QVERIFY(!remote.hasError());
        QVERIFY(postIts.isEmpty() && news.isEmpty() && running.isEmpty());

        writeFile(
            portal.dataDirectory() + "/dashboard.json",
            "{\"postIts\": [\"Été[na]\"], \"terms\": \"http://localhost/terms\", \"events\": [{\"title\": \"Salon\"}],"
            " \"news\": [{\"date\": \"2020-01-02\", \"text\": \"N\"}], \"comments\": [{\"rating\": 7}],"
            " \"sales\": [{\"begin\": \"2020-01-01 10:00:00\", \"end\": \"2999-01-01 10:00:00\", \"price\": 9.5}]}");
        remote.getDashBoard(postIts, events, news, running, incoming, comments, terms);
        QCOMPARE(remote.errorMessage(), "");
        QCOMPARE(postIts, QStringList{"Été[ na]"});
        QCOMPARE(events.value(0).title, "Salon");
        QCOMPARE(news.value(0).date, QDate(2020, 1, 2));
        QCOMPARE(running.value(0).price, 9.5F);
        QCOMPARE(comments.value(0).rating, 7);
        QCOMPARE(terms, QUrl("http://localhost/terms"));
    }
};

TAVERNOL_TEST(PortalCatalogueTest)
#include "tst_portalcatalogue.moc"

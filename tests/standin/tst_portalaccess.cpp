#include "paths.h"
#include "portalfixture.h"
#include "testing.h"
#include "wiretime.h"

#include <QDir>
#include <QNetworkReply>
#include <QProcess>

namespace {

/// A request built by hand, as a client of another make might send it.
struct RawReply
{
    QByteArray text;

    bool isError() const { return text.startsWith("KVX_ERROR"); }
    QByteArray code() const { return QString::fromLatin1(text).section("[nr]", 1, 1).toLatin1(); }
};

QByteArray encoded(const QByteArray &value)
{
    return value.toBase64(QByteArray::Base64UrlEncoding);
}

} // namespace

/// Who may do what on the portal, and what becomes of requests that it cannot carry out.
class PortalAccessTest : public QObject
{
    Q_OBJECT

    PortalFixture portal;
    RemoteData alice;
    RemoteData bob;
    quint64 aliceCellar = 0;

    RawReply post(const QByteArray &body, const QByteArray &session = {}) const
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1/soft").arg(portal.port())));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        if (!session.isEmpty())
            request.setRawHeader("Cookie", "PHPSESSID=" + session);
        QNetworkReply *reply = network.post(request, body);
        QSignalSpy(reply, &QNetworkReply::finished).wait(patienceMs);
        return {QByteArray::fromBase64(reply->readAll(), QByteArray::Base64UrlEncoding)};
    }

    /// A request whose values are given in clear.
    RawReply call(const QByteArray &function, const QList<QPair<QByteArray, QByteArray>> &values,
                  const QByteArray &session) const
    {
        QByteArray body = "columnSeparator=" + encoded("[nc]") + "&function=" + encoded(function)
                          + "&rowSeparator=" + encoded("[nr]");
        for (const auto &[key, value] : values)
            body += '&' + key + '=' + encoded(value);
        return post(body, session);
    }

    QByteArray openSession(const UserProfile &user) const
    {
        return call("getSession",
                    {{"version", TAVERNOL_VERSION},
                     {"login", user.login.toLatin1()},
                     {"password", user.password.toLatin1()}},
                    {})
            .text;
    }

    /// What a user's rows look like on the portal, to tell whether anything changed.
    QString fingerprint() const
    {
        QStringList tables;
        for (const char *table : {"Cave", "ElementDeRangement", "Bouteille", "Appreciation", "ElementCase"})
            tables << portal.value(QString("SELECT COUNT(*) || ':' || IFNULL(MAX(%1_ddm), '') FROM `%1`").arg(table))
                          .toString();
        for (const char *table : {"Appellation", "Couleur", "Cru", "SystemUser", "DeviceToken"})
            tables << QString::number(portal.count(table));
        return tables.join(' ');
    }

private slots:
    void initTestCase()
    {
        portal.addUser("alice");
        portal.addUser("bob");
        aliceCellar = portal.fill("alice", 20);
        alice.setUser(portal.profile("alice"));
        bob.setUser(portal.profile("bob"));
    }

    void passwordsAndDevices()
    {
        QVERIFY(!portal.command({"add-user", "alice"}, "other"));
        QVERIFY(portal.value("SELECT SystemUser_passwordHash FROM SystemUser WHERE SystemUser_login = 'alice'")
                    .toString()
                    .startsWith("$argon2id$"));

        for (const auto &[login, password] : {std::pair("alice", "wrong"), {"nobody", PortalFixture::password}}) {
            FluxError error;
            const UserProfile refused = RemoteData::getEncryptedPassword(login, password, portalArchitecture, error);
            QCOMPARE(refused.id, 0U);
            QCOMPARE(error, FluxError("-30", "Wrong login or password"));
        }

        // Each device holds a token of its own, which the portal does not keep in the clear.
        const UserProfile laptop = portal.profile("alice");
        const UserProfile phone = portal.profile("alice");
        QCOMPARE(laptop.id, alice.user().id);
        QVERIFY(laptop.password != phone.password && laptop.password != PortalFixture::password);
        QCOMPARE(portal.count("DeviceToken",
                              QString("DeviceToken_hash IN ('%1', '%2')").arg(laptop.password, phone.password)),
                 0);
        const QByteArray first = openSession(laptop);
        const QByteArray second = openSession(phone);
        QVERIFY(first != second && first.size() >= 32 && second.size() >= 32);

        // Nor does a password open a session in place of a token.
        QCOMPARE(openSession({laptop.id, "alice", PortalFixture::password, {}}).left(9), "KVX_ERROR");
    }

    void anUnknownSessionIsRefusedWithItsCode()
    {
        QCOMPARE(call("getLinkHome", {}, "forged").code(), "-31");
        QCOMPARE(call("getLinkHome", {}, {}).code(), "-31");
        QVERIFY(!call("getLinkHome", {}, openSession(alice.user())).isError());
    }

    void aRestartKeepsTheDataAndTheClientSignsInAgain()
    {
        const auto [stamp, ids] = alice.insertRecords("Cave", {"Cave_name", "syncKey"},
                                                      {{{"Cave_name", "Cave de garde"}, {"syncKey", "k1"}}});
        QVERIFY(!alice.hasError());
        QVERIFY(alice.getFieldsFromTable("Cave", {"Cave_name"}).contains(QStringList{"Cave de garde"}));

        portal.stop();
        QVERIFY(!alice.isAlive());
        QVERIFY(alice.hasError());
        portal.start();
        portal.clearRequests();

        QVERIFY(alice.getFieldsFromTable("Cave", {"Cave_id", "Cave_name"})
                    .contains({QString::number(ids[0]), "Cave de garde"}));
        QVERIFY(!alice.hasError());
        QCOMPARE(portal.requestNames(), (QStringList{"getFieldsFromTable", "getSession", "getFieldsFromTable"}));
        QVERIFY(portal.requests().first().cookie != portal.requests().last().cookie);
    }

    void timeoutsAndLostConnections()
    {
        portal.inject("isAlive", Fault::hold());
        RemoteData::forgetLiveness();
        QVERIFY(!alice.isAlive(100));
        QCOMPARE(alice.lastError(), FluxError("5", "The portal did not answer within 1 second(s)"));
        portal.release();

        portal.inject("isAlive", Fault::delay(50));
        RemoteData::forgetLiveness();
        QVERIFY(alice.isAlive(patienceMs));
        QVERIFY(!alice.hasError());

        for (const Fault &fault : {Fault::dropRequest(), Fault::dropReply()}) {
            portal.inject("getLinkFAQ", fault);
            QCOMPARE(alice.getLinkFAQ(), "");
            QVERIFY(alice.hasError());
            QVERIFY(!alice.getLinkFAQ().isEmpty());
        }
    }

    void aUserReachesNoOneElsesRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("condition");
        const auto row = [](const char *name, const char *table, const char *field, const char *condition = "") {
            QTest::newRow(name) << table << field << condition;
        };
        row("accounts", "SystemUser", "SystemUser_login");
        row("tokens", "DeviceToken", "COUNT(*)");
        row("the table behind the view", "main.Bouteille", "COUNT(*)");
        row("a subquery", "Couleur", "Couleur_name", "Couleur_id IN (SELECT Bouteille_id FROM main.Bouteille)");
        row("a column", "Couleur", "(SELECT group_concat(SystemUser_passwordHash) FROM SystemUser)");
        row("the catalogue of tables", "sqlite_master", "sql");
        row("a pragma", "pragma_table_info('SystemUser')", "name");
        row("a second statement", "Couleur", "Couleur_name", "1; DELETE FROM Couleur");
        row("a write", "Couleur", "Couleur_name", "1) UNION SELECT 1 FROM (INSERT INTO Cru (Cru_name) VALUES ('x')");
        row("a recursive query", "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n)",
            "COUNT(*)");
        row("an endless query",
            "Couleur a, Couleur b, Couleur c, Couleur d, Couleur e, Couleur f, Couleur g, Couleur h, Couleur i, "
            "Couleur j, Couleur k, Couleur l",
            "COUNT(*)");
    }

    void aUserReachesNoOneElsesRows()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, condition);
        const QString before = fingerprint();
        QCOMPARE(bob.getFieldsFromTable(table, {field}, {condition}), RemoteData::Rows());
        QVERIFY(bob.hasError());
        QCOMPARE(bob.getMaxFieldFromTable(table, field, {condition}), "");
        QVERIFY(bob.hasError());
        QCOMPARE(fingerprint(), before);
        QVERIFY(bob.getFieldsFromTable("Couleur", {"COUNT(*)"}).value(0).value(0).toInt() > 10);
    }

    void aUserChangesNoOneElsesRows()
    {
        const QString aliceBottle = portal.value("SELECT MIN(Bouteille_id) FROM Bouteille").toString();
        const QString aliceElement =
            portal.value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement WHERE Cave_id = ?", {aliceCellar})
                .toString();
        const QString appellation = portal.value("SELECT MIN(Appellation_id) FROM Appellation").toString();

        // What bob's own device would show of alice's cellar.
        QCOMPARE(bob.getFieldsFromTable("Bouteille", {"COUNT(*)"}), (RemoteData::Rows{{"0"}}));
        QCOMPARE(bob.getBouteille({}), RemoteData::Rows());
        QCOMPARE(bob.countUserRecords({"Bouteille", "Cave"}), (QHash<QString, int>{{"Bouteille", 0}, {"Cave", 0}}));

        const QString before = fingerprint();
        const std::function<void()> attempts[] = {
            [&] {
                bob.updateRecords("Bouteille", {"Bouteille_id", "Bouteille_comment"},
                                  {{{"Bouteille_id", aliceBottle}, {"Bouteille_comment", "mine"}}});
            },
            [&] { bob.deleteRecords("Cave", {QString::number(aliceCellar)}); },
            [&] { bob.deleteRecords("Bouteille", {aliceBottle}); },
            [&] {
                bob.insertRecords("Bouteille", {"ElementDeRangement_id", "syncKey"},
                                  {{{"ElementDeRangement_id", aliceElement}, {"syncKey", "b1"}}});
            },
            [&] {
                bob.insertRecords("Appreciation", {"Bouteille_id", "syncKey"},
                                  {{{"Bouteille_id", aliceBottle}, {"syncKey", "b2"}}});
            },
            [&] {
                bob.insertRecords("SystemUser", {"SystemUser_login"}, {{{"SystemUser_login", "mallory"}}});
            },
            [&] {
                bob.updateRecords("Appellation", {"Appellation_id", "Appellation_name"},
                                  {{{"Appellation_id", appellation}, {"Appellation_name", "x"}}});
            },
            [&] { bob.deleteRecords("Appellation", {appellation}); },
            [&] { bob.deleteRecords("DeviceToken", {"1"}); },
        };
        for (const auto &attempt : attempts) {
            attempt();
            QVERIFY(bob.hasError());
        }
        QCOMPARE(fingerprint(), before);
    }

    void malformedRequestsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray head = "columnSeparator=" + encoded("[nc]") + "&rowSeparator=" + encoded("[nr]");
        const auto insert = [&](const QByteArray &table, const QByteArray &fields, const QByteArray &values) {
            return head + "&function=" + encoded("insertRecords") + "&table=" + encoded(table)
                   + "&fields=" + encoded(fields) + "&values=" + encoded(values);
        };
        QTest::newRow("no request") << head;
        QTest::newRow("unknown request") << head + "&function=" + encoded("dropEverything");
        QTest::newRow("not base64") << head + "&function=*&table=%%%";
        QTest::newRow("no body") << QByteArray();
        QTest::newRow("binary") << QByteArray("\0\xff\x01=&&==", 8);
        QTest::newRow("unknown table") << insert("Nowhere", "a", "1");
        QTest::newRow("unknown field") << insert("Cave", "Cave_name[nc]Cave_secret", "a[nc]b");
        QTest::newRow("too few values") << insert("Cave", "Cave_name[nc]syncKey", "a[nr]b[nc]k9");
        QTest::newRow("too many values") << insert("Cave", "Cave_name", "a[nc]b");
        QTest::newRow("bad second row") << insert(
            "Bouteille", "ElementDeRangement_id[nc]Bouteille_dEntree[nc]syncKey",
            QByteArray::number(portal.value("SELECT MAX(ElementDeRangement_id) FROM ElementDeRangement").toULongLong())
                + "[nc]2020-01-01[nc]k10[nr]1[nc]yesterday[nc]k11");
        QTest::newRow("same key twice") << insert("Cave", "Cave_name[nc]syncKey", "a[nc]k12[nr]b[nc]k12");
        QTest::newRow("field named twice") << insert("Cave", "Cave_name[nc]Cave_name", "a[nc]b");
        QTest::newRow("too many parameters") << head + QByteArray("&a=YQ==").repeated(40);
        QTest::newRow("oversized value") << insert(QByteArray(17 << 20, 'C'), "Cave_name", "a");
    }

    void malformedRequestsChangeNothing()
    {
        QFETCH(QByteArray, body);
        const QString before = fingerprint();
        const RawReply reply = post(body, openSession(alice.user()));
        QVERIFY2(reply.isError(), reply.text.constData());
        QVERIFY(!reply.code().isEmpty());
        QCOMPARE(fingerprint(), before);
        RemoteData::forgetLiveness();
        QVERIFY(alice.isAlive());
    }

    void theConsoleUploadReachesThePortal()
    {
        const QByteArray content("cellar\0data\xff", 12);
        writeFile(databaseFilePath(), content);
        QProcess program;
        program.start(programPath("tavernol"), {"--send"});
        TRY_COMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardError().endsWith("finished!\nThank you!\n"));

        const QDir recovery(portal.dataDirectory() + "/recovery");
        const QStringList files = recovery.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(readFile(recovery.filePath(files[0])), content);
        QVERIFY(files[0].contains("anonymous"));
    }

    void timesGoOutInLocalTimeAndNeverBackwards_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("wire");
        QTest::newRow("far east") << QByteArray("Pacific/Kiritimati") << "2025-01-01 10:00:00"
                                  << "2025-01-02 00:00:00";
        QTest::newRow("far west") << QByteArray("America/Adak") << "2025-01-01 10:00:00"
                                  << "2025-01-01 00:00:00";
        QTest::newRow("far west in summer") << QByteArray("America/Adak") << "2025-07-01 10:00:00"
                                            << "2025-07-01 01:00:00";
        QTest::newRow("before summer time") << QByteArray("Europe/Paris") << "2024-03-31 00:59:59"
                                            << "2024-03-31 01:59:59";
        QTest::newRow("summer time") << QByteArray("Europe/Paris") << "2024-03-31 01:00:00"
                                     << "2024-03-31 03:00:00";
        QTest::newRow("end of summer time") << QByteArray("Europe/Paris") << "2024-10-27 00:59:59"
                                            << "2024-10-27 02:59:59";
        QTest::newRow("the hour that comes twice") << QByteArray("Europe/Paris") << "2024-10-27 01:30:00"
                                                   << "2024-10-27 02:59:59";
        QTest::newRow("after it") << QByteArray("Europe/Paris") << "2024-10-27 02:00:00"
                                  << "2024-10-27 03:00:00";
        QTest::newRow("no time") << QByteArray("Europe/Paris") << "2024-10-27"
                                 << "2024-10-27";
        QTest::newRow("no such day") << QByteArray("Europe/Paris") << "2024-02-30 10:00:00"
                                     << "2024-02-30 10:00:00";
    }

    void timesGoOutInLocalTimeAndNeverBackwards()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, kept);
        QFETCH(QString, wire);
        const QTimeZone timeZone(zone);
        portal::WireClock clock(timeZone);
        QCOMPARE(clock.toWire(kept), wire);

        // A day either side, the times go forward, and are the local time but in the hour that comes twice.
        const auto wallClock = [](const QString &text) {
            QDateTime moment = QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss");
            moment.setTimeSpec(Qt::UTC);
            return moment;
        };
        if (!wallClock(kept).isValid())
            return;
        QString previous;
        for (int minutes = -24 * 60; minutes <= 24 * 60; minutes += 5) {
            const QDateTime utc = wallClock(kept).addSecs(minutes * 60);
            const QString shown = clock.toWire(utc.toString("yyyy-MM-dd hh:mm:ss"));
            const qint64 ahead =
                wallClock(utc.toTimeZone(timeZone).toString("yyyy-MM-dd hh:mm:ss")).secsTo(wallClock(shown));
            QVERIFY2(shown >= previous && ahead >= 0 && ahead < 3600, qPrintable(utc.toString() + " " + shown));
            previous = shown;
        }
    }

    void deletionsCascadeAndKeepTheBottlesOfARack()
    {
        const QString inCellar = QString("Cave_id = %1").arg(aliceCellar);
        const QVariant root = portal.value(
            "SELECT ElementDeRangement_id FROM ElementDeRangement WHERE ElementDeRangement_ref IS NULL AND "
            + inCellar);
        const QVariant rack = portal.value(
            "SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement WHERE ElementDeRangement_ref NOT NULL AND "
            + inCellar);
        const auto bottlesIn = [&](const QVariant &element) {
            return portal.count("Bouteille", "ElementDeRangement_id = " + element.toString());
        };
        const int inRack = bottlesIn(rack);
        const int inRoot = bottlesIn(root);
        QVERIFY(inRack > 0 && portal.count("ElementCase", "ElementDeRangement_id = " + rack.toString()) > 0);

        QCOMPARE(alice.deleteRecords("ElementDeRangement", {rack.toString()}), "OK");
        QCOMPARE(bottlesIn(root), inRoot + inRack);
        QCOMPARE(portal.count("ElementCase", "ElementDeRangement_id = " + rack.toString()), 0);
        QCOMPARE(alice.deleteRecords("ElementDeRangement", {root.toString()}), "");
        QVERIFY(alice.hasError());

        const QString ofAlice = QString("SystemUser_id = %1").arg(alice.user().id);
        QVERIFY(portal.count("Appreciation", ofAlice) > 0);
        QCOMPARE(alice.deleteRecords("Cave", {QString::number(aliceCellar)}), "OK");
        QCOMPARE(portal.count("ElementDeRangement", inCellar), 0);
        QCOMPARE(portal.count("Bouteille", ofAlice), 0);
        QCOMPARE(portal.count("Appreciation", ofAlice), 0);
        QCOMPARE(portal.count("ElementCase", ofAlice), 0);
    }
};

TAVERNOL_TEST(PortalAccessTest)
#include "tst_portalaccess.moc"

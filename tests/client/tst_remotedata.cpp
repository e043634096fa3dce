/*
 * Runs RemoteData against a small local HTTP server and checks the bytes it sends, the values it
 * reads back and the errors it keeps. init() starts a server for each test, and the server writes
 * its own port into the configuration, which leads the client to it. Session requests are answered
 * on the side, while every other request takes the next prepared reply, so replies must be queued
 * in the order of the calls. Several tests rely on that order to show that an answer came from
 * memory and not from the portal.
 */
#include "dashboardreply.h"
#include "exceptions.h"
#include "paths.h"
#include "remotedata.h"
#include "scriptedportal.h"
#include "synchttp.h"
#include "testing.h"

#include <QProcess>
#include <QQueue>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

/// An HTTP server that notes the requests it gets and answers them from a script.
class CannedPortal : public QTcpServer
{
public:
    using Request = ScriptedRequest;

    CannedPortal()
    {
        // No port is given, so the system picks a free one, and serverPort() is known only after
        // this call.
        listen(QHostAddress::LocalHost);
        setConfigValue("network/host", QString("127.0.0.1:%1").arg(serverPort()));
        // Requests are served by signals in the thread that created the server, so that thread's
        // event loop must run while a caller waits for its answer.
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }

    /// Sessions are granted outside the script, as "s1", "s2"... Once the script is used up nothing is answered.
    void willAnswer(const QByteArray &text) { willAnswerRaw(response(text)); }
    // Takes a complete HTTP response, headers included, for tests that need their own status or
    // length.
    void willAnswerRaw(const QByteArray &bytes) { m_script.enqueue(bytes); }

    // Needs at least one recorded request, because last() may not be called on an empty list.
    QByteArray lastValue(const QString &name) const { return requests.last().values.value(name); }

    // In order of arrival and including the session requests, which counts have to allow for.
    QList<Request> requests;

private:
    static QByteArray response(const QByteArray &text) { return scriptedReply(text); }

    void serve(QTcpSocket *socket)
    {
        const std::optional<ScriptedRequest> taken = takeScriptedRequest(socket);
        // readyRead may come several times for one request. Nothing is recorded or answered until
        // the request can be taken whole.
        if (!taken)
            return;
        const ScriptedRequest &request = *taken;
        requests << request;

        // With the script used up, the request is recorded but its socket stays open and silent.
        // The timeout test depends on this.
        if (request.values["function"] == "getSession")
            socket->write(response('s' + QByteArray::number(++m_sessions)));
        else if (!m_script.isEmpty())
            socket->write(m_script.dequeue());
        else
            return;
        // Closes only after the written bytes have gone out, so each connection carries one
        // answer.
        socket->disconnectFromHost();
    }

    QQueue<QByteArray> m_script;
    // Grows with each session granted, so the cookie of a later request tells which session it
    // used.
    int m_sessions = 0;
};

const UserProfile ann{1, "ann", "token", "English"};

} // namespace

class RemoteDataTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CannedPortal> portal;
    // One client serves all the tests, so init() has to undo what the test before left in it.
    RemoteData client;

private slots:
    void init()
    {
        portal = std::make_unique<CannedPortal>();
        // Whether the portal answers is remembered outside the client object, and a "no" from the
        // test before would still hold.
        RemoteData::forgetLiveness();
        // Signing out first makes the next line a real change of user, even when the test before
        // also ended with ann.
        client.setUser({});
        client.setUser(ann);
    }

    void wireFormat()
    {
        // The length is given because the literal contains a NUL: 3 bytes, the NUL and 6 letters
        // make 10. The client reads the bytes as Latin-1 and stops at the NUL.
        portal->willAnswer(QByteArray("\xfb\xff\xe9\0hidden", 10));
        QCOMPARE(client.setVinPicture(7, 2005, "\xfb\xff"), "ûÿé");

        const CannedPortal::Request &request = portal->requests.last();
        QVERIFY(request.head.startsWith("POST /soft "));
        QVERIFY(request.head.contains("PHPSESSID=s1"));
        // Parameters go in alphabetical order, with values in the URL form of Base64. The two
        // picture bytes become "-_8=", where the ordinary alphabet would give "+/8=", with signs
        // that have a meaning of their own in a form body.
        QCOMPARE(request.body, "columnSeparator=W25jXQ==&function=c2V0VmluUGljdHVyZQ==&param0=Nw==&param1=MjAwNQ=="
                               "&param2=-_8=&rowSeparator=W25yXQ==");
    }

    void uploadedValuesCannotForgeRows()
    {
        // The reply is a date followed by one id for each row. The second id does not fit in 32
        // bits.
        portal->willAnswer("2020-01-02 03:04:05[nc]7[nc]5000000000");
        const QStringList fields{"Cave_ID", "Cave_name", "Cave_ddm"};
        const QList<QVariantHash> rows{
            {{"Cave_ID", 3000000000ULL}, {"Cave_name", "a[nc]b[nr][na]œ"}, {"Cave_ddm", "2019-05-06 07:08:09"}},
            {{"Cave_ID", -1}}};
        const auto [date, ids] = client.insertRecords("Cave", fields, rows);
        // A separator inside a value gets a blank after its bracket, so "a[nc]b" travels as "a[
        // nc]b" and cannot start a new column. A character outside Latin-1 becomes "?". In the
        // second row the id -1 and the missing date go as NULL, the missing name as an empty text.
        QCOMPARE(portal->lastValue("values"),
                 "3000000000[nc]a[ nc]b[ nr][ na]?[nc]2019-05-06 07:08:09[nr]NULL[nc][nc]NULL");
        // What the synchronisation counts to fill a request is what goes.
        QCOMPARE(RemoteData::uploadedRowSize(fields, rows[0], true) + qstrlen(Flux::rowSeparator)
                     + RemoteData::uploadedRowSize(fields, rows[1], true),
                 portal->lastValue("values").size());
        QCOMPARE(date, QDateTime({2020, 1, 2}, {3, 4, 5}));
        QCOMPARE(ids, (QList<quint64>{7, 5000000000}));
    }

    void aRefusedSessionIsRenewedOnce()
    {
        const QByteArray refusal = "KVX_ERROR[nr]-31[nr]Unknown session";
        // The first call uses up a refusal and "link". The second is refused, renews its session,
        // is refused again and gives up.
        for (const QByteArray &reply : {refusal, QByteArray("link"), refusal, refusal})
            portal->willAnswer(reply);
        QCOMPARE(client.getLinkHome(), "link");
        QVERIFY(portal->requests.last().head.contains("PHPSESSID=s2"));

        QCOMPARE(client.getLinkHome(), "");
        QCOMPARE(client.lastError(), FluxError("-31", "Unknown session"));
        // Four requests for the first call (session, refusal, session, link) and three for the
        // second (refusal, session, refusal) make 7.
        QCOMPARE(portal->requests.size(), 7);
    }

    void theCacheKeepsGoodRepliesOfOneUser()
    {
        // Five replies for six calls: one of the calls must be answered from the cache.
        for (const char *reply : {"KVX_ERROR[nr]9[nr]Busy", "11", "22", "KVX_ERROR[nr]9[nr]Busy", "33"})
            portal->willAnswer(reply);
        const auto byColour = [this] { return client.wineSearch(0, 0, 0, 0, 3, 0, 10).first; };
        QCOMPARE(byColour(), 0U);
        // The failed reply was not kept, so the same search asks again and gets 11.
        QCOMPARE(byColour(), 11U);
        // The 3 stands in another argument, so this is a different search and must not be given
        // the cached 11.
        QCOMPARE(client.wineSearch(0, 0, 0, 0, 0, 3, 10).first, 22U);

        client.getLinkFAQ();
        QVERIFY(client.hasError());
        // The next reply in the queue is 33, so 11 can only come from the cache. An answer from
        // there also clears the error of the call before.
        QCOMPARE(byColour(), 11U);
        QVERIFY(!client.hasError());

        client.setUser({2, "bob", "token", "English"});
        // The same search by another user goes to the portal again.
        QCOMPARE(byColour(), 33U);
    }

    void eachThreadSeesItsOwnError()
    {
        portal->willAnswer("OK");
        portal->willAnswer("KVX_ERROR[nr]4[nr]No picture");
        QCOMPARE(client.deleteRecords("Cave", {"1", "2"}), "OK");

        FluxError seenByWorker;
        // The worker has to read the error itself, as lastError() answers for the calling thread.
        const std::unique_ptr<QThread> worker(QThread::create([&] {
            client.getEtiquette(1, 2005);
            seenByWorker = client.lastError();
        }));
        worker->start();
        // The portal answers from this thread, so its event loop must keep running.
        // QThread::wait() would block it and the worker would get no reply.
        TRY_VERIFY(worker->isFinished());
        QCOMPARE(seenByWorker, FluxError("4", "No picture"));
        QVERIFY(!client.hasError());
    }

    void aTimeoutIsRemembered()
    {
        // Nothing is queued, so the question times out. The message counts whole seconds and gives
        // 50 ms as 1.
        QVERIFY(!client.isAlive(50));
        QCOMPARE(client.lastError(), FluxError("5", "The portal did not answer within 1 second(s)"));

        portal = std::make_unique<CannedPortal>();
        portal->willAnswer("OK");
        // This portal would answer, but the remembered timeout decides and the reply stays queued
        // for the call after forgetLiveness().
        QVERIFY(!client.isAlive(patienceMs));
        RemoteData::forgetLiveness();
        QVERIFY(client.isAlive(patienceMs));
    }

    /// The portal's refusal and an answer too large say that the portal is there; a request that finds no portal
    /// makes isAlive() say "no" at once, without asking.
    void aRequestThatFindsNoPortalIsRemembered()
    {
        portal->willAnswer("OK");
        QVERIFY(client.isAlive(patienceMs));
        portal->willAnswer("KVX_ERROR[nr]-99[nr]Refused");
        // Announces one byte more than the client accepts, though only four bytes of body are
        // sent.
        portal->willAnswerRaw("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(SyncHttp::maxReplySize + 1)
                              + "\r\n\r\nAAAA");
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(client.getLinkHome(), "");
            QVERIFY(client.hasError());
            // No reply is queued for this question, so the "yes" has to come from memory.
            QVERIFY(client.isAlive());
        }

        // Closes the port while the configuration still names it, so the next connection is
        // refused.
        portal.reset();
        QCOMPARE(client.getLinkHome(), "");
        QCOMPARE(client.lastError().second, "The portal refused the connection");
        portal = std::make_unique<CannedPortal>();
        portal->willAnswer("OK");
        QVERIFY(!client.isAlive());
        // A reply was ready, and the empty list proves that nobody asked for it.
        QVERIFY(portal->requests.isEmpty());
    }

    void malformedReplies_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // An empty message stands for a reply that gives no result and yet sets no error, as in
        // the last three rows.
        const auto row = [](const char *request, const QByteArray &reply, const char *message) {
            QTest::addRow("%s %s", request, reply.constData()) << request << reply << message;
        };
        // A refusal without a code is reported under -1. When it has no text either, the whole
        // reply serves as the message.
        row("insert", "KVX_ERROR", "KVX_ERROR");
        row("insert", "KVX_ERROR[nr][nr]No code", "No code");
        row("insert", "", "Forbidden empty response from the server");
        row("insert", "2020-01-02 03:04:05", "The client required at least 2 columns but 1 was given.");
        row("insert", "today[nc]1", "Valid date expected but given was `today'");
        row("insert", "2020-01-02 03:04:05[nc]1[nc]x", "The returned id is not a valid integer. Value was `x'");
        row("update", "OK", "Valid date expected but given was `OK'");
        row("fields", "1[nc]a[nr]2", "The client required at least 2 columns but 1 was given.");
        row("same", "1", "The client required at least 2 columns but 1 was given.");
        // Four separators make five arrays, one short of the six required.
        row("dashboard", "[na][na][na][na]", "getDashBoard(): 6 array expected but 5 given");
        // Here the six arrays are complete, but the third has a second, empty row, which counts as
        // one field.
        row("dashboard", "[na][na]d[nc]t[nr][na][na][na]", "getDashBoard(): 2 fields per news expected but 1 given");
        row("dashboard", "[na][na][na]a[nc]b[na][na]", "getDashBoard(): 13 fields per sale expected but 2 given");
        row("wine", "1[nr]1[nc]2", "");
        row("search", "1[nr]1[nc]2", "");
        row("quick", "12", "");
    }

    void malformedReplies()
    {
        QFETCH(QString, request);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        const QHash<QString, std::function<bool()>> givesNothing{
            {"insert", [&] { return client.insertRecords("Cave", {"a"}, {{}}).second.isEmpty(); }},
            {"update", [&] { return !client.updateRecords("Cave", {"a"}, {{}}).isValid(); }},
            {"fields",
             [&] {
                 return client.getFieldsFromTable("Cru", {"a", "b"}).isEmpty();
             }},
            {"same", [&] { return client.getSameRecords("Cru", {"a"}, {"b"}, {"5"}).isEmpty(); }},
            {"wine", [&] { return client.getVin(QList<quint64>(10, 1)).second.isEmpty(); }},
            {"search", [&] { return client.globalWineSearch("a", 5).second.isEmpty(); }},
            {"quick",
             [&] {
                 return client.quickSearch("a", "Cru", {{"a", 1}}).isEmpty();
             }},
            {"dashboard", [&] {
                 DashboardReply dashboard;
                 dashboard.read(client);
                 return dashboard.running.isEmpty();
             }}};

        portal->willAnswer(reply);
        // The reply must be queued before the call. A request name with no entry in the table
        // would give an empty function, and calling that throws.
        QVERIFY(givesNothing[request]());
        QCOMPARE(client.lastError(), FluxError(message.isEmpty() ? "" : "-1", message));
        // The user reads that the answer could not be read, then what was wrong with it; the portal's own refusals
        // stand as they come.
        const bool refused = reply.startsWith("KVX_ERROR");
        QCOMPARE(client.errorMessage(),
                 message.isEmpty() || refused ? message : "The portal's answer could not be read. Detail: " + message);
    }

    void wrongCountsThrow()
    {
        // Two tables are asked about, so two numbers must come back: the first reply has only one,
        // and the second has "x" in place of a number. Unlike the malformed replies above, these
        // raise an exception.
        for (const char *reply : {"1", "1[nr]x"}) {
            portal->willAnswer(reply);
            QVERIFY_THROWS_EXCEPTION(GenericException, client.countUserRecords({"Cave", "Bouteille"}));
        }
    }

    void salesAreSortedByTheirBeginning()
    {
        // Builds the 13 fields that a sale must have, varying only the beginning. Each sale ends
        // in 2999.
        const auto sale = [](const QByteArray &begin) {
            return begin
                   + "[nc]2999-01-02 00:00:00[nc]12.5[nc]NULL[nc]http://s[nc]1[nc]T[nc]NULL[nc]3[nc]6[nc]A[nc]R[nc]D";
        };
        portal->willAnswer("a[nr]b[na][na][na]" + sale("2000-01-01") + "[nr]" + sale("2000-01-01 00:00:00") + "[nr]"
                           + sale("2999-01-01 00:00:00") + "[na][na]NULL");
        DashboardReply dashboard;
        dashboard.read(client);
        QVERIFY(!client.hasError());
        // The sale that began in 2000 is running and the one that begins in 2999 is still to come.
        // The beginning without a time of day does not count as a second running sale.
        QCOMPARE(dashboard.running.size(), 1);
        QCOMPARE(dashboard.running[0].price, 12.5F);
        // A NULL field is read as an empty text, not as the word.
        QCOMPARE(dashboard.running[0].line2, "");
        QCOMPARE(dashboard.incoming.size(), 1);
        QVERIFY(dashboard.terms.isEmpty());
    }

    void theConsoleUploadReportsOnlyARealAcknowledgement()
    {
        writeFile(databaseFilePath(), QByteArray("cellar\0data", 11));
        // For the first run: a redirect is an answer, but it does not acknowledge the upload, so
        // the program must exit with 1.
        portal->willAnswerRaw("HTTP/1.1 302 Found\r\nLocation: /login\r\nContent-Length: 0\r\n\r\n");
        // For the second run: an empty body with a good status is enough for success.
        portal->willAnswer("");
        for (const auto &[status, ending] : {std::pair(1, "Sending aborted!\n"), {0, "finished!\nThank you!\n"}}) {
            QProcess program;
            program.start(programPath("tavernol"), {"--send"});
            // Waits with the event loop running, because the portal answers the other process from
            // this one.
            TRY_COMPARE(program.state(), QProcess::NotRunning);
            QCOMPARE(program.exitCode(), status);
            QVERIFY(program.readAllStandardError().endsWith(ending));
        }
        // The file has a NUL in the middle, so equal contents show that all 11 bytes arrived and
        // the upload was not cut short there.
        QCOMPARE(portal->lastValue("data"), readFile(databaseFilePath()));
    }
};

TAVERNOL_TEST(RemoteDataTest)
#include "tst_remotedata.moc"

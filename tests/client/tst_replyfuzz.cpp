/*
 * Fuzzes the portal client over real HTTP: a small local server answers its requests with random
 * text that resembles the portal's replies, and weighted operations check what the client returns.
 * One seeded generator picks the column width, the operation and the bytes of the reply. Server
 * and client share the test's thread, so a reply is served while the client's request lets events
 * run. The server writes its address into the configuration, so it has to exist before the first
 * request.
 */
#include "dashboardreply.h"
#include "exceptions.h"
#include "remotedata.h"
#include "scriptedportal.h"
#include "testing.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

/// An HTTP server that answers every request with what the function makes of its decoded values.
class GeneratedPortal : public QTcpServer
{
public:
    using Generator = std::function<QByteArray(const ParameterMap &values)>;

    explicit GeneratedPortal(Generator generator) : m_generator(std::move(generator))
    {
        // No port is named, so the system picks a free one; serverPort() is known once listen()
        // has returned, which is why the address is stored after it.
        listen(QHostAddress::LocalHost);
        setConfigValue("network/host", QString("127.0.0.1:%1").arg(serverPort()));
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }

private:
    void serve(QTcpSocket *socket)
    {
        const std::optional<ScriptedRequest> request = takeScriptedRequest(socket);
        if (!request)
            return;
        const ParameterMap &values = request->values;
        // getSession gets a fixed answer and draws nothing from the generator, so the random
        // replies go to the other functions.
        socket->write(scriptedReply(values["function"] == "getSession" ? QByteArray("session") : m_generator(values)));
        socket->disconnectFromHost();
    }

    Generator m_generator;
};

/// Replies made of the pieces that the parsers look for, in shapes near the sound ones.
class ReplyMaker
{
public:
    explicit ReplyMaker(quint32 seed) : m_random(seed) {}

    QByteArray value()
    {
        // Words at the edges of the types: 4294967296 is 2^32 and 18446744073709551616 is 2^64,
        // one past the largest unsigned value of 32 and 64 bits, and -1e400 is beyond a double.
        // One date does not exist, and one time falls in the hour skipped where European summer
        // time starts. The last entries include separators cut short.
        static const QByteArrayList words{"NULL",
                                          "",
                                          "0",
                                          "-1",
                                          "4294967296",
                                          "18446744073709551616",
                                          "99999999999999999999999",
                                          "1e308",
                                          "-1e400",
                                          "nan",
                                          "2020-01-02 03:04:05",
                                          "2026-03-29 02:30:00",
                                          "2020-02-30 24:00:00",
                                          "2020-01-02",
                                          " ",
                                          "http://[::1",
                                          "KVX_ERROR",
                                          "[",
                                          "[n",
                                          "[nr",
                                          "]"};
        switch (m_random.bounded(4)) {
        case 0:
            return randomBytes(m_random, m_random.bounded(8));
        case 1:
            // The signed shift by 0 to 63 bits spreads the numbers over every magnitude: by 0 it
            // keeps the full 64 bits, by 63 it leaves 0 or -1.
            return QByteArray::number(qint64(m_random.generate64()) >> m_random.bounded(64));
        default:
            return words.at(m_random.bounded(words.size()));
        }
    }

    /// A row of about that many columns.
    QByteArray row(int width)
    {
        QByteArrayList columns;
        for (int i = 0, count = near(width); i < count; ++i)
            columns << value();
        return columns.join("[nc]");
    }

    QByteArray rows(int width)
    {
        QByteArrayList lines;
        for (int i = 0, count = int(m_random.bounded(5)); i < count; ++i)
            lines << row(width);
        return lines.join("[nr]");
    }

    QByteArray reply(int width)
    {
        switch (m_random.bounded(8)) {
        case 0:
            return "KVX_ERROR" + rows(2);
        case 1: {
            QByteArray bytes(qsizetype(m_random.bounded(64)), '\0');
            // The literal holds eleven characters, the null byte at index 6 among them, so
            // bounded(11) reaches each of them but not the terminator.
            for (char &byte : bytes)
                byte = "[]ncra\0N1-:"[m_random.bounded(11)];
            return bytes;
        }
        case 2: { // arrays of rows, as the dashboard sends
            QByteArrayList arrays;
            // near(6) can ask for up to 19 arrays, so the index wraps: the seventh array has the
            // width of the first, 1.
            static constexpr int widths[] = {1, 5, 2, 13, 5, 1};
            for (int i = 0, count = near(6); i < count; ++i)
                arrays << rows(widths[i % 6]);
            return arrays.join("[na]");
        }
        default:
            return rows(width);
        }
    }

    quint32 bounded(quint32 highest) { return m_random.bounded(highest); }

private:
    /// Mostly the number itself, sometimes one less or more, and now and then anything.
    int near(int number)
    {
        // For number 3, draws 0 to 4 give 3, draw 5 gives 3 + 10 - 11 = 2, draw 6 gives 3 + 12 -
        // 11 = 4, and draw 7 gives 0 to 19. qMax keeps 0 from becoming -1.
        const quint32 draw = m_random.bounded(8);
        return draw < 5 ? number : draw < 7 ? qMax(0, number + int(draw) * 2 - 11) : int(m_random.bounded(20));
    }

    QRandomGenerator m_random;
};

/// Runs one operation of the client on the reply and checks what the operation promises whatever the reply.
using Operation = std::function<void(RemoteData &)>;

// Each entry pairs a weight with an operation. A failed QVERIFY inside one returns from that
// lambda alone, so the caller has to ask whether the test has failed.
QList<QPair<int, Operation>> operations()
{
    const auto noErrorOrEmpty = [](const RemoteData &client, bool empty) { return !client.hasError() || empty; };
    return {
        {2,
         [=](RemoteData &client) {
             const auto [date, ids] = client.insertRecords("Cave", {"Cave_name"}, {{}});
             QVERIFY(client.hasError() || (date.isValid() && !ids.isEmpty()));
         }},
        {1,
         [=](RemoteData &client) {
             const QDateTime date = client.updateRecords("Cave", {"Cave_name"}, {{}});
             QVERIFY(client.hasError() || date.isValid());
         }},
        {1,
         [=](RemoteData &client) {
             // A GenericException is an accepted outcome here; without one, the result is empty or
             // has one count for each of the three tables asked.
             try {
                 const QHash<QString, int> counts = client.countUserRecords({"Cave", "Bouteille", "Appreciation"});
                 QVERIFY(counts.isEmpty() || counts.size() == 3);
             } catch (const GenericException &) {
             }
         }},
        {4,
         [=](RemoteData &client) {
             for (const QStringList &row : client.getFieldsFromTable("Cru", {"a", "b", "c"}))
                 QVERIFY(row.size() >= 3);
         }},
        {2,
         [=](RemoteData &client) {
             for (const QStringList &row : client.getSameRecords("Cru", {"a"}, {"b"}, {"5"}))
                 QVERIFY(row.size() >= 2);
         }},
        {3,
         [=](RemoteData &client) {
             const auto [count, wine] = client.getVin(QList<quint64>(10, 1));
             QVERIFY(wine.isEmpty() || wine.size() == portalBottleColumns.size());
             // An error and a wine must not come together: once the client has an error, the wine
             // has to be empty.
             QVERIFY(noErrorOrEmpty(client, wine.isEmpty()));
         }},
        {3,
         [=](RemoteData &client) {
             // With the cache emptied, an answer kept from an earlier round cannot stand in for
             // this round's reply.
             clearFluxCache();
             const auto [total, wines] = client.globalWineSearch("a", 5);
             for (const QVariantHash &wine : wines)
                 QCOMPARE(wine.size(), 14);
         }},
        {2,
         [=](RemoteData &client) {
             clearFluxCache();
             const auto [total, wines] = client.wineSearch(1, 0, 0, 0, 3, 0, 5);
             for (const QVariantHash &wine : wines)
                 QCOMPARE(wine.size(), 14);
         }},
        {3,
         [=](RemoteData &client) {
             for (const auto &[id, texts] : client.quickSearch("a", "Cru", {{"a", 1}, {"b", 2}}))
                 QCOMPARE(texts.size(), 2);
         }},
        {4,
         [=](RemoteData &client) {
             DashboardReply dashboard;
             dashboard.read(client);
             for (const DashboardSale &sale : dashboard.running + dashboard.incoming)
                 QVERIFY(sale.begin.isValid() && sale.end.isValid());
         }},
        {1, [=](RemoteData &client) { client.getUpdatedBddFromVersionArch("1", "2"); }},
        {1, [=](RemoteData &client) { client.getLastVersion("linux", "1"); }},
        {1, [=](RemoteData &client) { QVERIFY(!client.getLinkHome().contains(QChar(0))); }},
        {1,
         [=](RemoteData &client) {
             client.getBouteille({"a", ""});
         }},
        {1,
         [=](RemoteData &) {
             FluxError error;
             const UserProfile user = RemoteData::getEncryptedPassword("ann", "pw", "linux", error);
             // Exactly one of the two is empty: an error text without a login, or a login without
             // an error text.
             QVERIFY(error.first.isEmpty() != user.login.isEmpty());
         }},
    };
}

} // namespace

/// Random replies to each of the client's requests. Under "./check --sanitize" this also shows that no reply makes a
/// parser read beyond a row or rely on undefined behaviour.
class ReplyFuzzTest : public QObject
{
    Q_OBJECT

private slots:
    void everyParserCopesWithAnyReply()
    {
        ReplyMaker maker(fuzzSeed(20261229));
        int width = 3;
        // The lambda holds maker and width by reference, so a width set before an operation shapes
        // the replies to it.
        const GeneratedPortal portal([&](const ParameterMap &) { return maker.reply(width); });
        RemoteData client({1, "ann", "token", "English"});

        // The client reports each bad reply on the console; thousands of them would hide the test's own output.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type == QtFatalMsg) {
                    fprintf(stderr, "%s\n", qPrintable(message));
                    abort();
                }
            });
        // The guard puts the previous handler back also when QFAIL leaves the function early.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

        QList<Operation> weighted;
        // An operation is entered as often as its weight says; the weights add up to 30, so one of
        // weight 4 has 4 chances in 30.
        for (const auto &[weight, operation] : operations()) {
            for (int i = 0; i < weight; ++i)
                weighted << operation;
        }
        for (int round = 0, count = fuzzRounds(1500); round < count; ++round) {
            // Widths run from 0 to 15, on both sides of what the operations expect:
            // getFieldsFromTable asks for three fields, and a width of 2 mostly sends it rows too
            // short.
            width = int(maker.bounded(16));
            weighted.at(maker.bounded(weighted.size()))(client);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("round %1").arg(round)));
        }
    }
};

TAVERNOL_TEST(ReplyFuzzTest)
#include "tst_replyfuzz.moc"

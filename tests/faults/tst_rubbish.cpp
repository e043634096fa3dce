#include "application.h"
#include "checkedsql.h"
#include "homewindowtest.h"
#include "paths.h"
#include "signedinfixture.h"
#include "testing.h"
#include "twodevicesfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTreeWidget>

Q_DECLARE_METATYPE(Fault)

namespace {

constexpr qsizetype hugeReplyBytes = 24 * 1024 * 1024;

QByteArray httpMessage(const QByteArray &status, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

/// Whether a text is one that a user can read: short, printable, without markup or the reply's own bytes.
bool readable(const QString &text)
{
    return !text.isEmpty() && text.size() < 300 && !text.contains('<')
           && std::ranges::all_of(text, [](QChar c) { return c.isPrint(); });
}

} // namespace

/// A portal that answers rubbish at sign-in and during a synchronisation: the user reads why it failed, nothing
/// crashes, and the local data stays as it was until a sound portal takes it.
class RubbishTest : public HomeWindowTest
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_fixture;

    /// The synchronised tables of the local file, row by row.
    static QStringList localRows() { return TwoDevicesFixture::allRowsOf(Application::instance()->database()); }

private slots:
    void cleanup()
    {
        if (m_fixture)
            m_fixture->clearFaults();
        closeWindow();
        m_fixture.reset();
    }

    void explainsAndKeepsTheData_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Fault>("fault");
        // Whether the portal gives a whole answer, in a form that is not its own.
        QTest::addColumn<bool>("unreadable");
        const QList<std::tuple<const char *, Fault, bool>> replies{
            {"random bytes", Fault::raw(randomBytes(*QRandomGenerator::global(), 4096)), false},
            {"an HTML error page", Fault::raw(httpMessage("502 Bad Gateway", "<html><h1>502 Bad Gateway</h1></html>")),
             false},
            {"an HTML page", Fault::raw(httpMessage("200 OK", "<html><body>Welcome to our network</body></html>")),
             true},
            {"a truncated reply",
             Fault::raw("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + QByteArray("1[nc]alice").toBase64()),
             false},
            {"too few fields", Fault::answer("1"), true},
            {"too many fields", Fault::answer("1[nc]2[nc]3[nc]4[nc]5[nc]6[nc]7[nc]8[nr]9[nc]10[nr]11"), true},
            {"a huge reply", Fault::answer(QByteArray(hugeReplyBytes, 'x')), true},
            {"a closed connection", Fault::dropRequest(), false},
            {"a lost reply", Fault::dropReply(), false},
        };
        for (const char *request : {"getEncryptedPassword", "getBouteille", "insertRecords"}) {
            for (const auto &[name, fault, unreadable] : replies)
                QTest::addRow("%s, %s", request, name) << QString(request) << fault << unreadable;
        }
    }

    void explainsAndKeepsTheData()
    {
        QFETCH(QString, request);
        QFETCH(Fault, fault);
        QFETCH(bool, unreadable);
        m_fixture = std::make_unique<SignedInFixture>();
        const bool signingIn = request == "getEncryptedPassword";
        if (signingIn) {
            runSql(Application::instance()->database(), "DELETE FROM SystemUser");
            Application::instance()->remoteData()->setUser({});
        }
        openWindow();
        settle(signingIn ? CavesWidget::LoginPage : CavesWidget::CellarsPage);
        // Something to download, and something to upload.
        runSql(m_fixture->database(), "UPDATE Bouteille SET Bouteille_comment = 'from the portal', Bouteille_ddm = "
                                      "datetime('now', '+1 minute') WHERE Bouteille_id = (SELECT MIN(Bouteille_id) "
                                      "FROM Bouteille)");
        if (request == "insertRecords") {
            runSql(
                Application::instance()->database(),
                "INSERT INTO Bouteille (ElementDeRangement_id, Bouteille_comment, syncState) VALUES (?, 'unsent', 1)",
                {m_fixture->rootId()});
        }
        const QStringList rows = localRows();
        const QByteArray file = readFile(databaseFilePath());

        m_fixture->inject(request, fault, FaultProxy::always);
        if (signingIn) {
            widget<QLineEdit>("le_login")->setText(SignedInFixture::login);
            widget<QLineEdit>("le_mdp")->setText(PortalFixture::password);
            click(widget("pb_demarrer"));
            TRY_VERIFY(widget("pb_demarrer")->isEnabled());
            const QString error = widget<QLabel>("l_error")->text();
            QVERIFY2(readable(error), qPrintable(error));
            // An answer of three rows is read, and its empty profile refused as no connection.
            if (unreadable && !QString(QTest::currentDataTag()).endsWith("too many fields"))
                QVERIFY2(error.contains("The portal's answer could not be read. Detail: "), qPrintable(error));
            QCOMPARE(page(), CavesWidget::LoginPage);
            QCOMPARE(readFile(databaseFilePath()), file);
        } else {
            const QString last = failedSynchronisationLine();
            QVERIFY2(last.startsWith("The synchronisation failed: "), qPrintable(last));
            QVERIFY2(readable(last), qPrintable(last));
            if (unreadable) {
                QVERIFY2(last.contains("The portal's answer could not be read. Detail: ")
                             || last.contains("The portal's answer is incomplete or malformed"),
                         qPrintable(last));
            }
            QCOMPARE(localRows(), rows);
        }

        // Once the portal answers soundly again, everything goes on as if nothing had happened.
        m_fixture->clearFaults();
        if (signingIn)
            Application::instance()->remoteData()->setUser(m_fixture->profile(SignedInFixture::login));
        QVERIFY(m_fixture->synchronize());
        QCOMPARE(m_fixture->localCount("Bouteille", "syncState <> 0"), 0);
        QCOMPARE(m_fixture->localCount("Bouteille", "Bouteille_comment = 'from the portal'"), 1);
        QCOMPARE(m_fixture->count("Bouteille", "Bouteille_comment = 'unsent'"), request == "insertRecords" ? 1 : 0);
    }
};

TAVERNOL_TEST(RubbishTest)
#include "tst_rubbish.moc"

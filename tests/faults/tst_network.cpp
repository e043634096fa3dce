/*
 * Puts a fault in the way of one portal request and checks that the user reads its reason, in
 * English or French, on the update page after a synchronisation or on the login page after a
 * sign-in. Both tests run over the same table of faults, and prepare() sets the language, the
 * account and the short time-out before the window opens. The synchronisation test then removes
 * the fault and synchronises again, to show that no change was lost on either side.
 */
#include "application.h"
#include "checkedsql.h"
#include "homewindowtest.h"
#include "signedinfixture.h"
#include "synchttp.h"
#include "testing.h"
#include "twodevicesfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

// Lets a column of the test data carry a Fault inside a QVariant.
Q_DECLARE_METATYPE(Fault)

namespace {

/// The time-out of these tests, set in tavernol.conf.
constexpr int timeoutSeconds = 2;

QByteArray httpMessage(const QByteArray &status, const QByteArray &body)
{
    // The length is taken from the body, so the answer arrives whole and only its status reports
    // an error.
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

} // namespace

/// The network fails in the middle of a synchronisation or of a sign-in: the user reads what happened in the words
/// of the program, in his language, and the local data stays as it was.
class NetworkTest : public HomeWindowTest
{
    Q_OBJECT

    std::unique_ptr<TestLanguage> m_translation;
    std::unique_ptr<SignedInFixture> m_fixture;

    static QStringList localRows() { return TwoDevicesFixture::allRowsOf(Application::instance()->database()); }

    /// The cases, each with what it reads in English and in French.
    static void addFaultRows()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        // One byte over the limit. The header announces it but only four bytes of body follow, so
        // the refusal has to rest on the announced length.
        const QByteArray tooLarge = QByteArray::number(SyncHttp::maxReplySize + 1);
        // The answer that stops halfway announces 100 bytes and sends 4. It runs into the time-out
        // as no answer does, but must give a message of its own.
        const QList<std::tuple<const char *, Fault, const char *, const char *>> cases{
            {"a closed connection", Fault::dropRequest(), "The portal closed the connection",
             "Le portail a fermé la connexion"},
            {"HTTP 500",
             Fault::raw(httpMessage("500 Internal Server Error", "<html><h1>Internal Server Error</h1></html>")),
             "The portal answered with an error (HTTP status 500)",
             "Le portail a répondu par une erreur (statut HTTP 500)"},
            {"no answer", Fault::hold(), "The portal did not answer within 2 seconds",
             "Le portail n'a pas répondu en 2 secondes"},
            {"an answer that stops halfway", Fault::stall("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nAAAA"),
             "The portal's answer did not arrive whole within 2 seconds",
             "La réponse du portail n'est pas arrivée en entier en 2 secondes"},
            {"an answer that says it is too large",
             Fault::raw("HTTP/1.1 200 OK\r\nContent-Length: " + tooLarge + "\r\n\r\nAAAA"),
             "The portal's answer is larger than this program accepts (more than 256 MB)",
             "La réponse du portail dépasse ce que ce programme accepte (plus de 256 Mo)"},
            {"an answer that turns out too large", Fault::flood(2 * SyncHttp::maxReplySize),
             "The portal's answer is larger than this program accepts (more than 256 MB)",
             "La réponse du portail dépasse ce que ce programme accepte (plus de 256 Mo)"},
        };
        for (const auto &[name, fault, english, french] : cases) {
            QTest::addRow("%s, English", name) << fault << QString() << QString(english);
            QTest::addRow("%s, French", name) << fault << QString("fr") << QString(french);
        }
    }

    /// A signed-in account whose requests give up after the test's time-out, in that language (English when it is
    /// empty, as the program has it, with the singular and plural of its counts). False when the language is missing.
    bool prepare(const QString &language)
    {
        m_translation = std::make_unique<TestLanguage>(language.isEmpty() ? QString("en") : language);
        m_fixture = std::make_unique<SignedInFixture>();
        // The expected texts name these same 2 seconds, so a change of timeoutSeconds must change
        // the table of faults too.
        setConfigValue("network/timeout", QString::number(timeoutSeconds));
        return m_translation->ready();
    }

private slots:
    void cleanup()
    {
        m_translation.reset();
        // The faults go before the window closes, so that a request made while it closes does not
        // meet them. The fixture goes last, after the window that uses it.
        if (m_fixture)
            m_fixture->clearFaults();
        closeWindow();
        m_fixture.reset();
    }

    void aSynchronisationSaysWhatFailed_data() { addFaultRows(); }

    void aSynchronisationSaysWhatFailed()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QVERIFY(prepare(language));
        openWindow();
        settle(CavesWidget::CellarsPage);
        // Something to download, and something to upload.
        runSql(m_fixture->database(), "UPDATE Bouteille SET Bouteille_comment = 'from the portal', Bouteille_ddm = "
                                      "datetime('now', '+1 minute') WHERE Bouteille_id = (SELECT MIN(Bouteille_id) "
                                      "FROM Bouteille)");
        runSql(Application::instance()->database(),
               "INSERT INTO Bouteille (ElementDeRangement_id, Bouteille_comment, syncState) VALUES (?, 'unsent', 1)",
               {m_fixture->rootId()});
        // Taken with the unsent bottle in place, so the comparison below also proves that the
        // failed attempt keeps it.
        const QStringList rows = localRows();

        // The fault hits the request for the bottles alone, which is why the expected line names
        // them before the reason.
        m_fixture->inject("getBouteille", fault);
        const QString last = failedSynchronisationLine();
        const QString expected = language.isEmpty() ? "The synchronisation failed: Bottles: " + reason
                                                    : "La synchronisation a échoué : Bouteilles : " + reason;
        QCOMPARE(last, expected);
        QCOMPARE(localRows(), rows);

        m_fixture->clearFaults();
        // The second attempt must carry both changes: no local bottle waits any more, the portal's
        // comment has come down, and the unsent bottle is on the portal once, not twice.
        QVERIFY(m_fixture->synchronize());
        QCOMPARE(m_fixture->localCount("Bouteille", "syncState <> 0"), 0);
        QCOMPARE(m_fixture->localCount("Bouteille", "Bouteille_comment = 'from the portal'"), 1);
        QCOMPARE(m_fixture->count("Bouteille", "Bouteille_comment = 'unsent'"), 1);
    }

    void aSignInSaysWhatFailed_data() { addFaultRows(); }

    void aSignInSaysWhatFailed()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QVERIFY(prepare(language));
        // With no stored user and none set in the remote data, the window opens on the login page
        // instead of the cellars page.
        runSql(Application::instance()->database(), "DELETE FROM SystemUser");
        Application::instance()->remoteData()->setUser({});
        openWindow();
        settle(CavesWidget::LoginPage);

        m_fixture->inject("getEncryptedPassword", fault);
        widget<QLineEdit>("le_login")->setText(SignedInFixture::login);
        widget<QLineEdit>("le_mdp")->setText(PortalFixture::password);
        click(widget("pb_demarrer"));
        // The button is enabled again once the attempt is over, so the message is read only after
        // that.
        TRY_VERIFY(widget("pb_demarrer")->isEnabled());
        QCOMPARE(widget<QLabel>("l_error")->text(), reason);
        QCOMPARE(page(), CavesWidget::LoginPage);
    }
};

TAVERNOL_TEST(NetworkTest)
#include "tst_network.moc"

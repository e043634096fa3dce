/*
 * Runs SynchroThread against a test portal and checks what a listener sees of it: the messages,
 * the number of steps and the signals at the end. A helper starts the thread, lets the event loop
 * deliver its signals until "killme" arrives and returns what was heard as an Outcome. The tests
 * then look at the database file, to see that a run creates and fills it, leaves a damaged one
 * alone and applies a creation script or a migration wholly or not at all.
 */
#include "application.h"
#include "paths.h"
#include "signedinfixture.h"
#include "synchro.h"
#include "synchrothread.h"
#include "testing.h"

#include <QDir>

/// What the home page relies on: the signals of a run, the schema and the stored profile.
class SynchroThreadTest : public QObject
{
    Q_OBJECT

    struct Outcome
    {
        QStringList messages;
        QStringList ending;
        // Set to the announced number of steps and lowered by one for each step, so 0 at the end
        // means that as many steps were made as announced. It stays negative when no number was
        // announced.
        int stepsLeft = -1;
    };

    static RemoteData *remote() { return Application::instance()->remoteData(); }

    Outcome run(const QString &to = TAVERNOL_VERSION)
    {
        Outcome outcome;
        SynchroThread thread(remote());
        thread.setUser(remote()->user());
        thread.setVersions(TAVERNOL_VERSION, to);
        // This connection has no context object, so the lambda runs in the thread that emits the
        // signal, and the check inside proves that messages are emitted in the main thread. The
        // connections below name this object as context and are delivered in its thread.
        connect(&thread, &SynchroThread::message, [&](const QString &text) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            outcome.messages << text.trimmed();
        });
        connect(&thread, &SynchroThread::setNbEtapes, this, [&](int count) { outcome.stepsLeft = count; });
        connect(&thread, &SynchroThread::nextEtape, this, [&] { --outcome.stepsLeft; });
        connect(&thread, &SynchroThread::finishedTh, this, [&] { outcome.ending << "finished"; });
        connect(&thread, &SynchroThread::cancelled, this, [&] { outcome.ending << "cancelled"; });
        connect(&thread, &SynchroThread::killme, this, [&] { outcome.ending << "killme"; });
        thread.start();
        // The result of the wait is ignored because a timeout shows anyway: the ending then lacks
        // "killme" and equals neither success nor failure.
        std::ignore = QTest::qWaitFor([&] { return outcome.ending.contains("killme"); }, patienceMs);
        return outcome;
    }

    const QStringList success{"finished", "killme"};
    const QStringList failure{"cancelled", "killme"};

private slots:
    void firstRunCreatesFillsAndStoresTheProfile()
    {
        SignedInFixture portal(40);
        portal.removeLocalDatabase();
        // The file exists but holds no table, so no profile can be loaded from it, and the run
        // still has to create the schema.
        writeFile(databaseFilePath(), "\n");
        CSynchro synchro(Application::instance()->database());
        RemoteData restarted;
        QVERIFY(!synchro.loadProfile(&restarted));

        const Outcome outcome = run();
        QCOMPARE(outcome.ending, success);
        QCOMPARE(outcome.stepsLeft, 0);
        QCOMPARE(outcome.messages,
                 (QStringList{"Connecting to the portal", "Creating the local database", "Sending new records",
                              "Sending updated records", "Getting new records", "Suppliers: 4", "Cellars: 1",
                              "Storage elements: 4", "Bottles: 40", "Storage cells: 72", "Tasting notes: 2",
                              "Deletion of the deprecated local records"}));
        QCOMPARE(portal.localCount("Bouteille", "Bouteille_dSortie IS NULL AND Appellation_name <> ''"), 38);
        QVERIFY(synchro.loadProfile(&restarted));
        QVERIFY(restarted.getSession());
    }

    void failureIsAMessage()
    {
        SignedInFixture portal;
        portal.inject("countUserRecords", Fault::error("Closed for the harvest"));
        Outcome outcome = run();
        QCOMPARE(outcome.ending, failure);
        QCOMPARE(outcome.messages.last(), "The synchronisation failed: Closed for the harvest");

        portal.removeLocalDatabase();
        // These bytes have no SQLite header. The run must fail and leave them as they are, instead
        // of replacing the file with a new database.
        const QByteArray damaged(4096, 'x');
        writeFile(databaseFilePath(), damaged);
        QCOMPARE(run().ending, failure);
        QCOMPARE(readFile(databaseFilePath()), damaged);

        // A folder in the file's place makes opening fail. It is removed right after the run,
        // before the checks, so that a failing check does not leave it to the next test.
        QVERIFY(QFile::remove(databaseFilePath()) && QDir().mkdir(databaseFilePath()));
        outcome = run();
        QDir().rmdir(databaseFilePath());
        QCOMPARE(outcome.ending, failure);
        QVERIFY(outcome.messages.value(0).startsWith("The local database cannot be opened"));
    }

    void badCreationScriptLeavesNothingAndCanBeRetried_data()
    {
        QTest::addColumn<QByteArray>("script");
        const QByteArray schema = readFile(sourcePath("standin/portal/local-schema.sql"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << schema.left(schema.indexOf("CREATE INDEX"));
        QTest::newRow("broken") << schema + "CREATE TABLE (";
        // The keyword is in lower case and follows comments and a line break, so looking for
        // "ATTACH" at the start of a line or after a semicolon would not find it.
        QTest::newRow("attach") << schema + "/* x */ -- CREATE\n attach 'stolen' AS s";
        // VACUUM cannot run inside a transaction, hence the COMMIT before it, which would also end
        // a transaction that the run had opened around the script.
        QTest::newRow("vacuum") << schema + "COMMIT; VACUUM INTO 'stolen'";
    }

    void badCreationScriptLeavesNothingAndCanBeRetried()
    {
        QFETCH(QByteArray, script);
        SignedInFixture portal;
        portal.removeLocalDatabase();
        portal.inject("getBddFromVersion", Fault::answer(script));
        QCOMPARE(run().ending, failure);
        // QFileInfo gives 0 for a file that does not exist as well, so the check accepts no file
        // or an empty one.
        QCOMPARE(QFileInfo(databaseFilePath()).size(), 0);
        QVERIFY(!QFile::exists("stolen"));
        // The injected answer is used up by then, and the portal's own script must work on what
        // the failed run left.
        QCOMPARE(run().ending, success);
    }

    void migrationIsAllOrNothing()
    {
        SignedInFixture portal;
        const QByteArray addColumn = "ALTER TABLE Cave ADD COLUMN Cave_depth[nr]";
        // The second statement fails, so the column added by the first must go again. If it
        // stayed, the next migration below would fail on a duplicate column.
        portal.inject("getUpdatedBddFromVersionArch", Fault::answer(addColumn + "DROP TABLE Missing"));
        QCOMPARE(run("2.0.1.6").ending, failure);

        portal.inject("getUpdatedBddFromVersionArch",
                      Fault::answer(addColumn + "INSERT INTO Version (Version_desc) VALUES ('2.0.1.6');"));
        QCOMPARE(run("2.0.1.6").ending, success);
        QCOMPARE(portal.localCount("Cave", "Cave_depth IS NULL"), 1);
    }
};

TAVERNOL_TEST(SynchroThreadTest)
#include "tst_synchrothread.moc"

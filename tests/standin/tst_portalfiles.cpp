#include "filemodes.h"
#include "portalfixture.h"
#include "testing.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>

namespace {

/// Adds a user through the portal's command line, with the fixtures' password; its exit status.
int addUserByCommand(const QString &folder, const QString &login)
{
    QProcess command;
    command.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    command.start(programPath("tavernol-portal"), {"--data", folder, "add-user", login});
    command.write(PortalFixture::password);
    command.closeWriteChannel();
    return command.waitForFinished(patienceMs) && command.exitStatus() == QProcess::NormalExit ? command.exitCode()
                                                                                               : -1;
}

} // namespace

/// The portal's files hold every account's cellar and the hashes of its passwords: whatever the umask allows, only
/// the portal's own user may open them, from the moment they are made.
class PortalFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void aStoppedPortalLeavesItsDatabaseWhole_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    /// Whoever copies portal.db alone once the portal has stopped, as a backup would, has all that it wrote.
    void aStoppedPortalLeavesItsDatabaseWhole()
    {
        QFETCH(int, signal);
        const QTemporaryDir root;
        const QString folder = root.filePath("portal");
        QProcess server;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(programPath("tavernol-portal"), {"--data", folder, "serve", "--port", "0"});
        TRY_VERIFY(server.canReadLine() || !server.waitForReadyRead(patienceMs));
        QVERIFY(server.readLine().startsWith("http://"));

        // Written while the portal serves, so the write is in its journal.
        QCOMPARE(addUserByCommand(folder, "bob"), 0);

        QCOMPARE(::kill(pid_t(server.processId()), signal), 0);
        QVERIFY(server.waitForFinished(patienceMs));
        const QString copy = root.filePath("copy.db");
        QVERIFY(QFile::copy(folder + "/portal.db", copy));
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", copy);
            database.setDatabaseName(copy);
            QVERIFY(database.open());
            QSqlQuery users(database);
            QVERIFY2(users.exec("SELECT COUNT(*) FROM SystemUser WHERE SystemUser_login = 'bob'") && users.next(),
                     qPrintable(users.lastError().text()));
            QCOMPARE(users.value(0).toInt(), 1);
        }
        QSqlDatabase::removeDatabase(copy);
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
        QVERIFY(!QFile::exists(folder + "/portal.db-wal"));
    }

    void areClosedToOtherUsersFromTheStart_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 002") << 002;
    }

    void areClosedToOtherUsersFromTheStart()
    {
        QFETCH(int, mask);
        const FileCreationMask permissive{mode_t(mask)};
        const QTemporaryDir root;
        OpenFileWatch watch(root.path());

        // The first command makes the portal's folder, as the first start of the application does.
        const QString folder = root.filePath("portal");
        QCOMPARE(addUserByCommand(folder, "carol"), 0);
        QVERIFY(QFile::exists(folder + "/portal.db"));

        // A portal that serves, in a folder that is there, takes a recovery copy.
        PortalFixture portal;
        OpenFileWatch served(portal.dataDirectory());
        portal.addUser("alice");
        RemoteData alice;
        alice.setUser(portal.profile("alice"));
        QByteArray copy("a cellar");
        QBuffer file(&copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(alice.sendLocalData(&file), qPrintable(alice.errorMessage()));
        const QDir recovery(portal.dataDirectory() + "/recovery");
        QCOMPARE(recovery.entryList(QDir::Files).size(), 1);
        const QStringList written = QDir(portal.dataDirectory()).entryList(QDir::Files);
        for (const char *name : {"portal.db", "portal.db-wal", "portal.db-shm"})
            QVERIFY2(written.contains(name), qPrintable(written.join(", ")));

        const QStringList seen =
            watch.stop() + served.stop() + openToOthers(root.path()) + openToOthers(portal.dataDirectory());
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(", ")));
        QVERIFY(watch.looks() > 1 && served.looks() > 1);
    }
};

TAVERNOL_TEST(PortalFilesTest)
#include "tst_portalfiles.moc"

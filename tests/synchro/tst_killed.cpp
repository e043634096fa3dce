/*
 * Kills a device process or the portal while it works, then checks that one more synchronisation
 * repairs everything. Each data row names the work, the victim and the request that triggers the
 * kill. The work runs in a child process on the first device's file, so that SIGKILL can end it
 * without the test ending too. The kill happens either as the request arrives or, through a file
 * watch armed at that moment, at the next change on disk. The test then checks the files'
 * integrity, the atomicity of bulk edits and the agreement of portal and devices.
 */
#include "checkedsql.h"
#include "syncstate.h"
#include "testing.h"
#include "twodevicesfixture.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcessEnvironment>

#include <csignal>

#include <sys/prctl.h>

namespace {

// An upload starts from this many bottles and adds two copies of each, so it sends 1500 edited
// bottles, 3000 new ones and 3000 notes. The rows that skip insertRecords requests depend on how
// many batches those take.
constexpr int cellarBottles = 1500;

/// What the device does when it is killed.
enum class Work { FirstDownload, Upload, Consumption, Edit };

/// Who is killed, and when: as a request of that name (after `skip` of them) reaches the portal, or at the first
/// write to the killed one's file after that request.
enum class Victim { Device, DeviceWriting, Portal, PortalWriting };

/// The device: the program "tests-data killedchild <function>" on the first device's file.
class DeviceProcess
{
public:
    DeviceProcess(TwoDevicesFixture &portal, Work work)
    {
        const UserProfile user = portal.first().remote().user();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FAULT_DATABASE", portal.first().database().databaseName());
        environment.insert("FAULT_HOST", QString("127.0.0.1:%1").arg(portal.port()));
        // The child splits this text at the spaces, so neither the login nor the password may
        // contain one.
        environment.insert("FAULT_USER", QString("%1 %2 %3").arg(user.id).arg(user.login, user.password));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The modifier runs in the child before the program is loaded. It has the kernel kill the
        // child when the test dies, so that no orphan goes on working on the database file.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        static const QHash<Work, QString> functions{{Work::FirstDownload, "synchronize"},
                                                    {Work::Upload, "synchronize"},
                                                    {Work::Consumption, "consumeAll"},
                                                    {Work::Edit, "editAll"}};
        m_process.start(programPath("tests-data"), {"killedchild", functions[work]});
    }

    ~DeviceProcess()
    {
        // Killing a process that has ended does nothing. The wait keeps the child from still using
        // the file when the fixture, declared earlier in the test and thus destroyed later,
        // removes its folder.
        m_process.kill();
        m_process.waitForFinished(patienceMs);
    }

    void kill() { m_process.kill(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // waitForFinished(0) lets QProcess notice an exit without waiting. It returns false for a
    // process that is already known to have ended, which is why the state is looked at first.
    bool ended() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(0); }
    bool succeeded() const { return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0; }
    // On Unix, CrashExit stands for an end by a signal, which is how a SIGKILL shows.
    bool wasKilled() const { return m_process.exitStatus() == QProcess::CrashExit; }

private:
    QProcess m_process;
};

/// Calls the action once, at the first change that the file or the folder sees.
class WriteWatch
{
public:
    WriteWatch(const QString &path, std::function<void()> action) : m_action(std::move(action))
    {
        m_watcher.addPath(path);
        const auto fire = [this] {
            // exchange() empties m_action before the call, so a change reported while the action
            // runs, or after it, does not call it again. fired() is therefore already true during
            // the action.
            if (m_action)
                std::exchange(m_action, {})();
        };
        // The lambda keeps a pointer to this object, which must stay where it was built. The
        // QFileSystemWatcher member cannot be copied or moved, so neither can the WriteWatch, and
        // the test builds it in place with emplace().
        QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, fire);
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, fire);
    }

    bool fired() const { return !m_action; }

private:
    QFileSystemWatcher m_watcher;
    std::function<void()> m_action;
};

QString integrity(const QSqlDatabase &database)
{
    // SQLite answers with the single row "ok" when it finds no damage, and otherwise with
    // descriptions, of which this returns the first.
    return sqlValue(database, "PRAGMA integrity_check").toString();
}

} // namespace

/// The device, then the portal, killed in the middle of their work: once both are back, one more synchronisation
/// leaves every row once on the portal and as it is there on both devices, and no file is damaged.
class KilledTest : public QObject
{
    Q_OBJECT

    /// The changes of the upload: every bottle edited, and two new ones for each, with a note. They go up in more than
    /// one batch.
    static void changeEveryBottle(Device &device)
    {
        device.run(QString("UPDATE Bouteille SET %1, Bouteille_comment = 'edited ' || Bouteille_id")
                       .arg(SyncState::markChanged));
        // The second pass must not copy the rows of the first, and the condition on syncState sees
        // to that: both passes copy the 1500 edited bottles, giving comments such as "new a 17"
        // and "new b 17", 3000 different texts in all.
        for (const char *copy : {"a", "b"}) {
            device.run(QString("INSERT INTO Bouteille (ElementDeRangement_id, Vin_millesime, Bouteille_comment, "
                               "syncState) SELECT ElementDeRangement_id, 2020, 'new %1 ' || Bouteille_id, %2"
                               " FROM Bouteille WHERE syncState <> %2")
                           .arg(copy)
                           .arg(SyncState::Created));
        }
        // The note repeats the text of its bottle, as in "note of new a 17", so the final check
        // can recognise the notes of new bottles. Edited bottles get none, as their syncState
        // differs.
        device.run(QString("INSERT INTO Appreciation (Bouteille_id, Appreciation_commentaire, Appreciation_note, "
                           "syncState) SELECT Bouteille_id, 'note of ' || Bouteille_comment, 6, %1 FROM Bouteille "
                           "WHERE syncState = %1")
                       .arg(SyncState::Created));
    }

private slots:
    void killedInTheMiddle_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("victim");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("skip");
        // Without a request the watch is armed before the device starts. Such a row must have a
        // "writing" victim: a direct kill would come before the device process exists.
        const auto add = [](const char *name, Work work, Victim victim, const QString &request = {}, int skip = 0) {
            QTest::newRow(name) << int(work) << int(victim) << request << skip;
        };
        add("device, first download, asking for the bottles", Work::FirstDownload, Victim::Device, "getBouteille");
        add("device, first download, storing the bottles", Work::FirstDownload, Victim::DeviceWriting, "getBouteille");
        add("device, first download, creating the tables", Work::FirstDownload, Victim::DeviceWriting,
            "getBddFromVersion");
        add("device, upload, sending new bottles", Work::Upload, Victim::Device, "insertRecords");
        add("device, upload, numbering new bottles", Work::Upload, Victim::DeviceWriting, "insertRecords");
        add("device, upload, sending the second batch", Work::Upload, Victim::Device, "insertRecords", 1);
        add("device, upload, numbering new notes", Work::Upload, Victim::DeviceWriting, "insertRecords", 3);
        add("device, upload, sending edited bottles", Work::Upload, Victim::Device, "updateRecords");
        add("device, upload, acknowledging edited bottles", Work::Upload, Victim::DeviceWriting, "updateRecords");
        add("device, consuming every bottle", Work::Consumption, Victim::DeviceWriting);
        add("device, editing every bottle", Work::Edit, Victim::DeviceWriting);
        add("portal, first download", Work::FirstDownload, Victim::Portal, "getBouteille");
        add("portal, upload, between requests", Work::Upload, Victim::Portal, "insertRecords", 2);
        add("portal, upload, storing new bottles", Work::Upload, Victim::PortalWriting, "insertRecords");
        add("portal, upload, storing edited bottles", Work::Upload, Victim::PortalWriting, "updateRecords");
    }

    void killedInTheMiddle()
    {
        QFETCH(int, work);
        QFETCH(int, victim);
        QFETCH(QString, request);
        QFETCH(int, skip);

        TwoDevicesFixture portal(cellarBottles);
        Device &first = portal.first();
        const QString file = first.database().databaseName();
        switch (Work(work)) {
        case Work::FirstDownload:
            first.startAfresh();
            break;
        case Work::Upload:
            changeEveryBottle(first);
            break;
        default:
            break;
        }
        // Read after the preparation and before the child starts: these are the bytes to which a
        // bulk edit that did not commit must leave the file.
        const QByteArray before = readFile(file);
        const QString changed =
            Work(work) == Work::Consumption ? "Bouteille_dSortie IS NOT NULL" : "Bouteille_gardeMin = 2031";
        const bool bulkEdit = Work(work) == Work::Consumption || Work(work) == Work::Edit;
        // Bottles that already meet the condition are counted beforehand, so that they are not
        // taken for the work of the killed device.
        const int changedBefore = bulkEdit ? first.count("Bouteille", changed) : 0;

        std::optional<DeviceProcess> device;
        std::optional<WriteWatch> watch;
        bool killed = false;
        const auto kill = [&] {
            if (Victim(victim) == Victim::Device || Victim(victim) == Victim::DeviceWriting)
                device->kill();
            else
                portal.stop();
            killed = true;
        };
        const auto arm = [&] {
            switch (Victim(victim)) {
            case Victim::Device:
            case Victim::Portal:
                kill();
                break;
            case Victim::DeviceWriting:
                // The folder is watched rather than the file: a folder reports files that appear
                // or go, such as the journal that SQLite creates beside the database when it
                // writes.
                watch.emplace(QFileInfo(file).path(), kill);
                break;
            case Victim::PortalWriting:
                // In WAL mode SQLite writes a commit to this file before the database itself, so
                // its first change comes while the portal is storing the rows.
                watch.emplace(QDir(portal.dataDirectory()).filePath("portal.db-wal"), kill);
                break;
            }
        };
        if (request.isEmpty())
            arm();
        else
            portal.inject(request, Fault::before(arm), 1, skip);

        device.emplace(portal, Work(work));
        // The first wait ends with the kill or with the device, whichever comes first. The second
        // is for the device's end: when the portal is the victim, the device has to notice the
        // failure and finish by itself. Both waits run the event loop, without which the watch
        // would not fire.
        TRY_VERIFY(killed || device->ended());
        TRY_VERIFY(device->ended());
        // A device that finished its work unharmed would make the remaining checks pass without
        // proving anything.
        QVERIFY2(killed, "the device ended before it could be killed");
        if (Victim(victim) == Victim::Device || Victim(victim) == Victim::DeviceWriting)
            QVERIFY(device->wasKilled());
        else
            portal.start();
        portal.clearFaults();

        // This read also has SQLite recover from a journal that the killed process left, so it
        // must come before the file's bytes are compared below.
        QCOMPARE(integrity(first.database()), "ok");
        QCOMPARE(integrity(portal.database()), "ok");
        if (bulkEdit) {
            // A bulk edit is one transaction: all of it or nothing.
            const int count = first.count("Bouteille", changed);
            QVERIFY2(count == changedBefore || count == cellarBottles,
                     qPrintable(QString("%1 bottles changed, %2 before").arg(count).arg(changedBefore)));
            const int notes = first.count("Appreciation", "Appreciation_commentaire = 'Drunk at once'");
            if (count == changedBefore)
                QCOMPARE(readFile(file), before);
            else if (Work(work) == Work::Consumption)
                QCOMPARE(notes, cellarBottles - changedBefore);
        }

        portal.compareEverywhere(true);
        if (QTest::currentTestFailed())
            return;
        // An upload leaves 1500 edited bottles and 3000 new ones, 4500 in all. A batch stored
        // twice after a lost reply would raise that total, and the count of distinct comments
        // shows that no copy is absent behind the double of another.
        const int bottles = Work(work) == Work::Upload ? 3 * cellarBottles : cellarBottles;
        QCOMPARE(portal.count("Bouteille", QString("SystemUser_id = %1").arg(portal.userId())), bottles);
        if (Work(work) == Work::Upload) {
            QCOMPARE(portal.count("Bouteille", "Bouteille_comment LIKE 'edited %'"), cellarBottles);
            QCOMPARE(portal.value("SELECT COUNT(DISTINCT Bouteille_comment) FROM Bouteille"
                                  " WHERE Bouteille_comment LIKE 'new %'"),
                     2 * cellarBottles);
            QCOMPARE(portal.count("Appreciation", "Appreciation_commentaire LIKE 'note of new %'"), 2 * cellarBottles);
        }
    }
};

TAVERNOL_TEST(KilledTest)
#include "tst_killed.moc"

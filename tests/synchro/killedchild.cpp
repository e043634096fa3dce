#include "bottleactions.h"
#include "cellarloader.h"
#include "checkedsql.h"
#include "remotedata.h"
#include "scopedconnection.h"
#include "synchro.h"
#include "testing.h"

// Not a test of its own: the device that the test "killed" starts as "tests-data killedchild <function>" and kills
// in the middle of its work. It works on the database file that FAULT_DATABASE names, as the account that FAULT_USER
// gives as "id login password", with the portal at FAULT_HOST.

namespace {

QString environment(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        qFatal("%s is not set", name);
    return value;
}

/// Every bottle of the first cellar, in memory as its tab holds them.
void loadFirstCellar(const QSqlDatabase &database, Cave &cave)
{
    const quint64 caveId = sqlValue(database, "SELECT MIN(Cave_id) FROM Cave").toULongLong();
    for (const Bottle &bottle : readCellarBottles(database, caveId))
        cave.addBottle(bottle.getId(), bottle);
}

} // namespace

class KilledChild : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedConnection> m_connection;

private slots:
    void initTestCase()
    {
        setConfigValue("network/host", environment("FAULT_HOST"));
        m_connection = std::make_unique<ScopedConnection>(environment("FAULT_DATABASE"));
    }

    void cleanupTestCase() { m_connection.reset(); }

    void synchronize()
    {
        const QStringList user = environment("FAULT_USER").split(' ');
        RemoteData remote;
        remote.setUser({user.value(0).toULongLong(), user.value(1), user.value(2), "English"});
        CSynchro synchro(m_connection->database());
        QVERIFY2(synchro.synchronize(&remote, TAVERNOL_VERSION, TAVERNOL_VERSION), qPrintable(synchro.lastError()));
    }

    void consumeAll()
    {
        Cave cave("Killed");
        loadFirstCellar(m_connection->database(), cave);
        BottleActions(m_connection->database(), cave)
            .consume(cave.bottleIds(), QDateTime::currentDateTime(), 7, "Drunk at once");
    }

    void editAll()
    {
        Cave cave("Killed");
        loadFirstCellar(m_connection->database(), cave);
        BottleActions(m_connection->database(), cave).edit(cave.bottleIds(), ficmodif::Garde, {2031, 2042});
    }
};

TAVERNOL_TEST(KilledChild)
#include "killedchild.moc"

#include "cartethread.h"
#include "readerfixture.h"
#include "testing.h"

#include <QElapsedTimer>

/// Handles the reader thread's signals as the main window does.
class ReaderListener : public QObject
{
public:
    ReaderListener()
    {
        connect(&readerThread, &CarteThread::connected, this, [this] { ++connections; });
        connect(&readerThread, &CarteThread::disconnected, this, [this] { ++disconnections; });
        connect(&readerThread, &CarteThread::detected, this, [this](const QString &serial, int res) {
            const ReaderRestartGuard guard;
            if (res == 0)
                serials << serial;
            else
                ++runsWithoutTag;
        });
        readerThread.restart();
    }

    QStringList serials;
    int runsWithoutTag = 0;
    int connections = 0;
    int disconnections = 0;
};

class CarteThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsEachPresentationOnce()
    {
        ReaderFixture device;
        const ReaderListener listener;
        const QString large = "16140901064495857665";
        device.present(large.toULongLong());
        TRY_COMPARE(listener.serials, QStringList{large});

        // Left on the reader, also through a synchronisation's stop and start, the tag is not new.
        readerThread.stop_reader();
        readerThread.restart();
        TRY_VERIFY(readerThread.isDetecting());
        QTest::qWait(100);
        QCOMPARE(listener.serials.size(), 1);

        device.remove();
        device.present(large.toULongLong());
        TRY_COMPARE(listener.serials.size(), 2);
        device.present(2);
        TRY_COMPARE(listener.serials, QStringList({large, large, "2"}));
    }

    void restartsWhileTheRunIsStillReturning()
    {
        ReaderFixture device;
        const ReaderListener listener;
        connect(
            &readerThread, &CarteThread::detected, &listener, [] { QThread::msleep(200); }, Qt::DirectConnection);
        for (int serial = 1; serial <= 3; ++serial) {
            device.present(serial);
            TRY_COMPARE(listener.serials.size(), serial);
        }
    }

    void onlyTheOutermostGuardRestarts()
    {
        const ReaderFixture device;
        {
            const ReaderRestartGuard outer;
            {
                const ReaderRestartGuard inner;
            }
            QVERIFY(!readerThread.isRunning());
        }
        TRY_VERIFY(readerThread.isDetecting());
    }

    void findsALostReaderAgain_data()
    {
        QTest::addColumn<bool>("unplugged");
        QTest::newRow("unplugged") << true;
        QTest::newRow("silent") << false;
    }

    void findsALostReaderAgain()
    {
        QFETCH(bool, unplugged);
        ReaderFixture device;
        ReaderListener listener;
        TRY_VERIFY(listener.connections > 0);

        listener.disconnections = listener.runsWithoutTag = 0;
        QElapsedTimer clock;
        clock.start();
        if (unplugged)
            device.unplug();
        else
            device.command("line silent");
        TRY_VERIFY(listener.runsWithoutTag >= 2);
        QVERIFY2(clock.elapsed() >= 900, "the runs follow each other without a pause");
        QVERIFY(listener.disconnections > 0);
        QVERIFY(!readerThread.reader().is_open());

        if (unplugged)
            device.plugIn();
        device.heal();
        device.present(77);
        TRY_COMPARE(listener.serials, QStringList{"77"});
    }

    void stoppingEndsTheRunSilently_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::newRow("with a reader") << true;
        QTest::newRow("without") << false;
    }

    void stoppingEndsTheRunSilently()
    {
        QFETCH(bool, plugged);
        ReaderFixture device;
        if (!plugged)
            device.unplug();
        ReaderListener listener;
        TRY_VERIFY(plugged ? listener.connections > 0 : listener.disconnections > 0);

        listener.disconnections = listener.runsWithoutTag = 0;
        readerThread.stop_reader();
        QCoreApplication::processEvents();
        QVERIFY(!readerThread.isRunning());
        QVERIFY(!readerThread.reader().is_open());
        QCOMPARE(listener.disconnections, plugged ? 1 : 0);
        QCOMPARE(listener.runsWithoutTag, 0);
    }
};

TAVERNOL_TEST(CarteThreadTest)
#include "tst_cartethread.moc"

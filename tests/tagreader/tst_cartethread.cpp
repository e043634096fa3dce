/*
 * Runs the global readerThread against a simulated device and checks how its runs start, end and
 * report. ReaderListener records the thread's signals and starts the next run from its detected
 * handler, so that presentations in a row each meet a new run. A test that uses both builds the
 * device first and the listener second, so on return the listener's connections are gone before
 * the device is.
 */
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
        clock.start();
        connect(&readerThread, &CarteThread::detected, this, [this](const QString &serial, int res) {
            // Declared first and so destroyed last: the result is recorded before the end of the
            // guard starts the next run.
            const ReaderRestartGuard guard;
            if (res == 0)
                serials << serial;
            else
                endsWithoutTag << clock.elapsed();
        });
        readerThread.restart();
    }

    // Started before detected is connected. endsWithoutTag holds its readings in milliseconds, so
    // the difference of two neighbours is the time from one end without a tag to the next.
    QElapsedTimer clock;
    QStringList serials;
    QList<qint64> endsWithoutTag;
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
        // 2^63 + 2^62 + 2^61 + 1, too large for a signed 64-bit number: passed through one, it
        // would come back negative.
        const QString large = "16140901064495857665";
        device.present(large.toULongLong());
        TRY_COMPARE(listener.serials, QStringList{large});

        // Left on the reader, also through a synchronisation's stop and start, the tag is not new.
        readerThread.stop_reader();
        readerThread.restart();
        TRY_VERIFY(readerThread.isDetecting());
        // The size is already 1, so the comparison alone would pass at once; the wait gives a
        // second report time to arrive.
        QTest::qWait(100);
        QCOMPARE(listener.serials.size(), 1);

        device.remove();
        device.present(large.toULongLong());
        TRY_COMPARE(listener.serials.size(), 2);
        // No remove() comes before it: another serial is a new presentation by itself.
        device.present(2);
        TRY_COMPARE(listener.serials, QStringList({large, large, "2"}));
    }

    void restartsWhileTheRunIsStillReturning()
    {
        ReaderFixture device;
        const ReaderListener listener;
        // Direct, so the sleep runs in the thread that emits and holds the run open for 200 ms,
        // while the listener's handler already asks for the next one.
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
            // The inner guard has ended here and the thread must still be at rest; the restart
            // belongs to the end of the outer one.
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

        listener.disconnections = 0;
        if (unplugged)
            device.unplug();
        else
            device.command("line silent");
        // Each run is started again as soon as it ends, so each must wait before it ends without a tag.
        TRY_VERIFY(listener.endsWithoutTag.size() >= 3);
        // Three ends give two gaps to measure; the first run is left out, as its start was not
        // recorded.
        for (qsizetype run = 1; run < listener.endsWithoutTag.size(); ++run)
            QVERIFY2(listener.endsWithoutTag[run] - listener.endsWithoutTag[run - 1] >= 900, "a run ends at once");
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
        QTest::addColumn<QString>("reader");
        QTest::newRow("polled") << "polled";
        QTest::newRow("silent") << "silent";   // stopped in the middle of a read
        QTest::newRow("missing") << "missing"; // stopped in the pause before the next attempt
    }

    void stoppingEndsTheRunSilently()
    {
        QFETCH(QString, reader);
        ReaderFixture device;
        const bool plugged = reader != "missing";
        if (!plugged)
            device.unplug();
        ReaderListener listener;
        // Without a device the thread does not get as far as detecting, so the signal of a failed
        // attempt shows that it is at work.
        TRY_VERIFY(plugged ? readerThread.isDetecting() : listener.disconnections > 0);
        if (reader == "silent")
            device.command("line silent");

        listener.disconnections = 0;
        QElapsedTimer clock;
        clock.start();
        readerThread.stop_reader();
        // What the program waits for when it ends: far less than a pause between two attempts.
        QVERIFY2(clock.elapsed() < 800, QByteArray::number(clock.elapsed()));
        // Signals from the reader thread are delivered by the event loop; unless it turns here,
        // the counts below could miss one.
        QCoreApplication::processEvents();
        QVERIFY(!readerThread.isRunning());
        QVERIFY(!readerThread.reader().is_open());
        // The stop reports a connected reader lost once; a missing one was already reported before
        // the counter was reset.
        QCOMPARE(listener.disconnections, plugged ? 1 : 0);
        QCOMPARE(listener.endsWithoutTag, QList<qint64>());
        QVERIFY(listener.serials.isEmpty());
    }
};

TAVERNOL_TEST(CarteThreadTest)
#include "tst_cartethread.moc"

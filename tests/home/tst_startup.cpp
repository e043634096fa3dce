#include "application.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "localdata.h"
#include "mainwindowtest.h"
#include "paths.h"
#include "pc.h"
#include "readerfixture.h"
#include "signedinfixture.h"
#include "testing.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QThread>

#include <atomic>

namespace {

/// How the program starts.
enum class Start { FirstStart, Offline, Synchronising, DamagedFile };

} // namespace

/// The start-up against what can come before it: a tag that lies on the reader, or a machine so slow that the window
/// shows after the start-up's timer.
class StartupTest : public MainWindowTest
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_fixture;

private slots:
    void cleanup()
    {
        closeWindow();
        m_fixture.reset();
    }

    void aWindowShownLateGetsTheBox()
    {
        SignedInFixture::removeLocalDatabase();
        writeFile(databaseFilePath(), QByteArray(4096, 'x'));
        QWidget *parent = nullptr;
        onNextDialog([&parent](QDialog *dialog) {
            parent = dialog->parentWidget();
            dialog->accept();
        });
        m_window = std::make_unique<pc>();
        // As on a slow machine, the start-up's timer runs out before the window is shown.
        QThread::msleep(600);
        QCoreApplication::processEvents();
        QCOMPARE(pendingDialogs(), 1);
        m_window->show();
        TRY_VERIFY(!m_window->isVisible());
        QCOMPARE(parent, m_window.get());
        QVERIFY(home()->startupFailed());
    }

    /// The tag reaches the home page before the start-up has chosen its page: it is ignored without any box, and once
    /// presented again it opens its cellar.
    void aTagOnTheReaderAtStartUp_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<quint64>("serial");
        // Each row its own tag: the reader thread remembers the last one it saw on the reader.
        QTest::newRow("first start") << int(Start::FirstStart) << quint64(7101);
        QTest::newRow("profile, portal unreachable") << int(Start::Offline) << quint64(7102);
        QTest::newRow("profile, portal answers") << int(Start::Synchronising) << quint64(7103);
        QTest::newRow("damaged file") << int(Start::DamagedFile) << quint64(7104);
    }

    void aTagOnTheReaderAtStartUp()
    {
        QFETCH(int, start);
        QFETCH(quint64, serial);
        ReaderFixture reader;
        m_fixture = std::make_unique<SignedInFixture>();
        const quint64 bottle = m_fixture
                                   ->localValue("SELECT MIN(Bouteille_id) FROM Bouteille "
                                                "WHERE Bouteille_dSortie IS NULL")
                                   .toULongLong();
        LocalData(Application::instance()->database()).updateBouteille(bottle, {{"Tag_sn", QString::number(serial)}});

        QString box;
        switch (Start(start)) {
        case Start::FirstStart:
            QVERIFY(m_fixture->synchronize());
            SignedInFixture::removeLocalDatabase();
            Application::instance()->remoteData()->setUser({});
            break;
        case Start::Offline:
            m_fixture->stop();
            break;
        case Start::Synchronising:
            break;
        case Start::DamagedFile:
            Application::instance()->database().close();
            writeFile(databaseFilePath(), QByteArray(4096, 'x'));
            onNextMessageBox(&box);
            break;
        }

        reader.present(serial);
        openWindow();
        // The reader reports the tag before the event loop turns, as a quick one does, however slow this build is.
        std::atomic_bool reported = false;
        const QMetaObject::Connection watch = connect(
            &readerThread, &CarteThread::detected, this, [&reported] { reported = true; }, Qt::DirectConnection);
        readerThread.restart();
        const QDeadlineTimer patience(patienceMs);
        while (!reported && !patience.hasExpired())
            QThread::msleep(10);
        disconnect(watch);
        QVERIFY(reported);
        // The report is handled before the start-up's timer can run.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(page(), CavesWidget::CellarsPage);
        QVERIFY(widget<QLabel>("labelWelcome")->text().isEmpty());

        if (Start(start) == Start::DamagedFile) {
            TRY_VERIFY(!m_window->isVisible());
            QVERIFY2(box.contains("damaged"), qPrintable(box));
            return;
        }
        if (Start(start) == Start::FirstStart) {
            settle(CavesWidget::LoginPage);
            widget<QLineEdit>("le_login")->setText(SignedInFixture::login);
            widget<QLineEdit>("le_mdp")->setText(PortalFixture::password);
            click(widget("pb_demarrer"));
        }
        settle(CavesWidget::CellarsPage);
        QCOMPARE(tabs()->count(), 1);
        TRY_VERIFY(readerThread.isDetecting());

        // Left on the reader, the tag is not new; presented again, it opens its cellar on its bottle.
        reader.remove();
        reader.present(serial);
        TRY_COMPARE(tabs()->count(), 2);
        auto *tab = qobject_cast<CaveWidget *>(tabs()->currentWidget());
        QVERIFY(tab);
        const quint64 tagged =
            m_fixture->localValue("SELECT Bouteille_id FROM Bouteille WHERE Tag_sn = ?", {QString::number(serial)})
                .toULongLong();
        QVERIFY(tagged != 0);
        TRY_COMPARE(tab->selectedBottleIds(), QSet<quint64>{tagged});
        TRY_VERIFY(readerThread.isDetecting());
    }
};

TAVERNOL_TEST(StartupTest)
#include "tst_startup.moc"

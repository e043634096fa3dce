/*
 * Opens cellar tabs against a signed-in test portal and checks when label pictures are asked for,
 * kept on disk, replaced or dropped. init() sets up what the tests share: an empty picture
 * directory, a new portal, a picture uploaded for each wine and vintage, and then a cleared
 * request log. The tests scroll a tab so that its headers come on screen, and compare the logged
 * "getEtiquette" requests with the files in the directory. Pictures arrive while the event loop
 * runs, so they are awaited with TRY_VERIFY.
 */
#include "application.h"
#include "cellartab.h"
#include "filemodes.h"
#include "headerwine.h"
#include "httppixmap.h"
#include "paths.h"
#include "signedinfixture.h"
#include "testing.h"
#include "tileview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

/// The label pictures of the wines of a tab, from the portal.
class LabelPicturesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_portal;
    // One key for each wine and vintage in the local database, refilled by init(). Requests and
    // files are counted against it.
    QList<LabelKey> m_wines;

    static QByteArray jpeg(QColor colour)
    {
        // Not square, so that a quarter turn can be told from the size of the picture alone.
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(colour);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
        return buffer.data();
    }

    static bool onDisk(LabelKey key) { return QFile::exists(labelPixmapPath(key.first, key.second)); }

    // Counts the picture requests that reached the portal, repeats included. An empty list counts
    // all of them, otherwise only those for the given keys.
    int requested(const QList<LabelKey> &keys = {}) const
    {
        int count = 0;
        for (const SeenRequest &request : m_portal->requests("getEtiquette")) {
            const LabelKey key(request.parameters.value("param0").toULongLong(),
                               request.parameters.value("param1").toUInt());
            count += keys.isEmpty() || keys.contains(key) ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<CellarTab> openTab() const
    {
        // The tab is built from the id alone, so the cellar is registered under that id first.
        Application::instance()->caves().insert(m_portal->cellarId(), Cave("Ma cave"));
        return std::make_unique<CellarTab>(m_portal->cellarId());
    }

    /// Scrolls from the top of the tiles to their end, so that every header is on screen once.
    static void scrollThrough(const CellarTab &tab)
    {
        QScrollBar *bar = tab.tileView()->verticalScrollBar();
        // Events are handled at each stop, so that the headers there can appear and ask for their
        // pictures. The bar limits setValue() to its maximum, which ends the loop: with a maximum
        // of 250 and a page of 100 the stops are 0, 100, 200 and 250.
        for (bar->setValue(0); bar->value() < bar->maximum(); bar->setValue(bar->value() + bar->pageStep()))
            QCoreApplication::processEvents();
        // The loop ends on reaching the last stop without handling its events, so they are handled
        // here.
        QCoreApplication::processEvents();
    }

    // The headers belong to the tile view and go away when it is rebuilt, so ask again after a
    // refresh instead of keeping the pointers.
    static QList<HeaderWine *> shownHeaders(const CellarTab &tab)
    {
        QList<HeaderWine *> headers = tab.tileView()->findChildren<HeaderWine *>();
        headers.removeIf([](const HeaderWine *header) { return !header->isVisible(); });
        return headers;
    }

private slots:
    void init()
    {
        // A picture left by the test before would be found on disk and not asked for, which would
        // upset the counts.
        QDir(pixmapDirPath()).removeRecursively();
        QDir().mkpath(pixmapDirPath());
        m_portal = std::make_unique<SignedInFixture>(200);
        QSqlQuery wines(Application::instance()->database());
        QVERIFY(wines.exec("SELECT DISTINCT Vin_id, Vin_millesime FROM Bouteille ORDER BY Vin_id"));
        // Qt Test runs all test functions on one object, so the keys of the test before are still
        // here.
        m_wines.clear();
        RemoteData *portal = Application::instance()->remoteData();
        while (wines.next()) {
            m_wines.append({wines.value(0).toULongLong(), wines.value(1).toUInt()});
            QCOMPARE(portal->setVinPicture(uint(m_wines.last().first), m_wines.last().second, jpeg(Qt::darkRed)), "OK");
        }
        // The check that fewer pictures than wines are asked for at first needs enough wines to
        // leave some off screen.
        QVERIFY(m_wines.size() > 10);
        // The log now holds only what the test itself causes.
        m_portal->clearRequests();
    }

    // Ends the old portal before init() builds the next. Assigning over it would create the new
    // one while the old one was still running.
    void cleanup() { m_portal.reset(); }

    void aPictureIsFetchedOncePerWineWhenItIsOnScreen()
    {
        {
            const std::unique_ptr<CellarTab> tab = openTab();
            const QList<HeaderWine *> first = shownHeaders(*tab);
            QVERIFY(!first.isEmpty());
            TRY_VERIFY(requested() >= 1);
            // Must come before any scrolling, which brings the other headers on screen.
            QVERIFY2(requested() < m_wines.size(), "Pictures were asked for wines that are not on screen");

            scrollThrough(*tab);
            TRY_VERIFY(std::ranges::all_of(m_wines, onDisk));
            for (const LabelKey &key : std::as_const(m_wines))
                QCOMPARE(requested({key}), 1);
            // With exactly one request for each key, an equal total rules out requests for
            // anything outside the list.
            QCOMPARE(requested(), m_wines.size());

            // The headers on screen show the picture, not the placeholder.
            const HeaderWine *header = shownHeaders(*tab).value(0);
            // value(0) is null for an empty list, and this stops the test before the pointer is
            // used.
            QVERIFY(header);
            TRY_VERIFY(!header->findChild<HttpPixmap *>("l_httpimg")->image().isNull());
        }

        // Once on disk, a picture is never asked for again.
        const std::unique_ptr<CellarTab> tab = openTab();
        scrollThrough(*tab);
        // The log was not cleared in between, so an unchanged total means that the second tab
        // asked for nothing.
        QCOMPARE(requested(), m_wines.size());
    }

    void anEditedPictureIsSentAndARefusalIsShown()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        HeaderWine *header = shownHeaders(*tab).value(0);
        QVERIFY(header);
        auto *label = header->findChild<HttpPixmap *>("l_httpimg");
        TRY_VERIFY(!label->image().isNull());
        const QImage before = label->image();
        const QStringList files = QDir(pixmapDirPath()).entryList(QDir::Files);
        QString refusal;

        // The view is rebuilt while the editor is open, so the header is gone when it closes.
        const auto editAndValidate = [&tab] {
            // The mouse press that opens the editor returns only when the editor closes. A timer
            // set beforehand fires inside the editor's own event loop and can work its buttons.
            QTimer::singleShot(0, [&tab] {
                QWidget *editor = nullptr;
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (window->inherits("ImageEditorForm") && window->isVisible())
                        editor = window;
                }
                QVERIFY(editor);
                click(child(editor, "toolButtonRotateRight"));
                (*tab)->refreshBottles(false);
                dismissMessages();
                click(child(editor, "pushButtonValidate"));
            });
        };
        // Injected for a single call, so the second edit below gets through without the fault
        // being cleared.
        m_portal->inject("setVinPicture", Fault::error("Label refused"));
        onNextMessageBox(&refusal);
        editAndValidate();
        // Only a press: the label is gone once the editor closes.
        QTest::mousePress(label, Qt::LeftButton);
        QCOMPARE(refusal, "Label refused");
        QCOMPARE(pendingDialogs(), 0);
        // A refused edit must neither add nor remove a file.
        QCOMPARE(QDir(pixmapDirPath()).entryList(QDir::Files), files);

        // Accepted: the picture is fetched again, turned.
        header = shownHeaders(*tab).value(0);
        // The refresh during the first edit destroyed the earlier label, so it is looked up again
        // before it is pressed.
        label = header->findChild<HttpPixmap *>("l_httpimg");
        TRY_VERIFY(!label->image().isNull());
        editAndValidate();
        QTest::mousePress(label, Qt::LeftButton);
        label = shownHeaders(*tab).value(0)->findChild<HttpPixmap *>("l_httpimg");
        // Width and height have changed places: 120 by 90 comes back as 90 by 120.
        TRY_VERIFY(label->image().size() == before.size().transposed());
    }

    void closingTheTabDuringDownloadsIsSafe()
    {
        // Holds back every answer, so that downloads are still under way when the tab is destroyed
        // at the end of the block.
        m_portal->inject("getEtiquette", Fault::delay(300), FaultProxy::always);
        {
            const std::unique_ptr<CellarTab> tab = openTab();
            scrollThrough(*tab);
            TRY_VERIFY(requested() >= 1);
        }
        // Lets whatever is still on its way to the destroyed tab be delivered, where a stale
        // pointer would show.
        QCoreApplication::processEvents();
        QTest::qWait(50);
        m_portal->clearFaults();

        const std::unique_ptr<CellarTab> tab = openTab();
        scrollThrough(*tab);
        // An interrupted download must not keep its wine from getting a picture later.
        TRY_VERIFY(std::ranges::all_of(m_wines, onDisk));
        for (const LabelKey &key : std::as_const(m_wines))
            QVERIFY(!LabelPictures::cached(key).isNull());
    }

    void anUndecodablePictureIsNeverKept()
    {
        m_portal->inject("getEtiquette", Fault::answer("not a picture"), FaultProxy::always);
        LabelKey spoilt;
        {
            const std::unique_ptr<CellarTab> tab = openTab();
            TRY_VERIFY(requested() >= 1);
            const SeenRequest request = m_portal->requests("getEtiquette").first();
            spoilt = {request.parameters.value("param0").toULongLong(), request.parameters.value("param1").toUInt()};
            // That nothing is written cannot be awaited, only checked after a pause that gives a
            // wrong write time to happen.
            QTest::qWait(200);
            QVERIFY(std::ranges::none_of(m_wines, onDisk));
        }

        // A file spoilt on disk is dropped when it is read, and fetched again.
        m_portal->clearFaults();
        const QString path = labelPixmapPath(spoilt.first, spoilt.second);
        writeFile(path, "\xFF\xD8\xFF half a picture");
        // Reading is what finds the damage: cached() gives a null image and removes the file
        // itself, so the next tab has to fetch the picture.
        QVERIFY(LabelPictures::cached(spoilt).isNull());
        QVERIFY(!QFile::exists(path));
        const std::unique_ptr<CellarTab> tab = openTab();
        TRY_VERIFY(onDisk(spoilt));
        QVERIFY(!LabelPictures::cached(spoilt).isNull());
    }

    // A disk that takes only part of a picture keeps none of it, and the picture comes once the disk has room.
    void aPictureThatTheDiskCannotTakeWholeIsNotKept()
    {
        // Holding the pointer keeps one store alive across both tabs, together with the failures
        // it has noted.
        const std::shared_ptr<LabelPictures> store = LabelPictures::shared();
        // Connected before the tab opens, so that no signal is missed.
        QSignalSpy idle(store.get(), &LabelPictures::idle);
        {
            // The limit lasts until the end of this block, so the second tab can write its
            // pictures whole.
            const FileSizeLimit full(100);
            const std::unique_ptr<CellarTab> tab = openTab();
            // A request is logged before its answer is stored, so the count alone would be too
            // early to look at the disk.
            TRY_VERIFY(requested() >= 1 && !idle.isEmpty());
            // Hidden files are listed too, so that a partial file under a dotted name would be
            // noticed.
            QCOMPARE(QDir(pixmapDirPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
            const HeaderWine *header = shownHeaders(*tab).value(0);
            QVERIFY(header);
            QVERIFY(header->findChild<HttpPixmap *>("l_httpimg")->image().isNull());
        }

        store->forgetFailures();
        const std::unique_ptr<CellarTab> tab = openTab();
        const HeaderWine *header = shownHeaders(*tab).value(0);
        QVERIFY(header);
        TRY_VERIFY(!header->findChild<HttpPixmap *>("l_httpimg")->image().isNull());
    }
};

TAVERNOL_TEST(LabelPicturesTest)
#include "tst_labelpictures.moc"

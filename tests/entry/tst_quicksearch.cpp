/*
 * Types into the reference field as a user would, and checks what its completer proposes and which
 * id the field ends up with; a last test checks that a tile ignores a picture that comes too late.
 * Each test gets a new field and an empty list of portal requests, while one signed-in portal
 * serves them all. Faults on the quickSearch request give a fixed answer, drop the request or run
 * code in the middle of a search.
 */
#include "application.h"
#include "portalfixture.h"
#include "quicksearchcompleter.h"
#include "quicksearchlineedit.h"
#include "testing.h"
#include "winewidget.h"

#include <QAbstractItemView>
#include <QBuffer>

/// The reference field with its completer, and the result tile.
class QuickSearchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortalFixture> m_portal;
    std::unique_ptr<QuickSearchLineEdit> m_field;

    void type(const QString &text)
    {
        // Selecting first makes the keys replace the old text. The wait below lets callers read
        // the proposals as soon as this returns.
        m_field->selectAll();
        QTest::keyClicks(m_field.get(), text);
        TRY_VERIFY(!m_field->isSearching());
    }

    QStringList proposals() const
    {
        const QAbstractItemModel *model = m_field->completer()->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

private slots:
    void initTestCase()
    {
        m_portal = std::make_unique<PortalFixture>();
        QVERIFY(m_portal->signInHere("alice") != 0);
    }

    void init()
    {
        m_portal->clearRequests();
        m_field = std::make_unique<QuickSearchLineEdit>();
        m_field->setCompleter(new QuickSearchCompleter(Application::instance()->remoteData(), "Appellation",
                                                       {{"Appellation_name", 1}}, m_field.get()));
        m_field->show();
        m_field->activateWindow();
        TRY_VERIFY(m_field->hasFocus());
    }

    void cleanupTestCase()
    {
        // The field goes first, since its completer works with the remote data that the portal
        // serves.
        m_field.reset();
        m_portal.reset();
    }

    void ignoresAccentsAndSingleLetters()
    {
        type("c ");
        QVERIFY(m_portal->requests().isEmpty());

        QSignalSpy finished(m_field.get(), &QuickSearchLineEdit::editingFinished);
        type("CHENAS ");
        QCOMPARE(proposals().value(0), "Chénas");
        // The first Return picks the proposal in the popup, the second ends the editing; together
        // they must emit editingFinished once.
        QTest::keyClick(m_field->completer()->popup(), Qt::Key_Return);
        QTest::keyClick(m_field.get(), Qt::Key_Return);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(
            m_field->id(),
            m_portal->value("SELECT Appellation_id FROM Appellation WHERE Appellation_name = 'Chénas'").toULongLong());
    }

    void listsBeginningsFirstAndPicksARow()
    {
        // [nc] parts the columns and [nr] the rows. Beau Chateau comes first in the answer but
        // last in the list, because only the other two begin with "cha". The id 5000000000 does
        // not fit in 32 bits.
        m_portal->inject("quickSearch", Fault::answer("1[nc]Beau Chateau[nr]5000000000[nc]Chateau X[nr]3[nc]Chablis"));
        type("cha");
        QCOMPARE(proposals(), QStringList({"Chablis", "Chateau X", "Beau Chateau"}));

        QSignalSpy activated(m_field.get(), &QuickSearchLineEdit::activated);
        QAbstractItemView *popup = m_field->completer()->popup();
        QVERIFY(popup->isVisible());
        popup->setCurrentIndex(popup->model()->index(1, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        TRY_COMPARE(activated.size(), 1);
        QCOMPARE(m_field->text(), "Chateau X");
        QCOMPARE(m_field->id(), 5000000000);

        // With the requests dropped, the proposal has to come from rows received before. BEAU is
        // enough to find it, although zzz matches none.
        m_portal->inject("quickSearch", Fault::dropRequest(), FaultProxy::always);
        type("zzz BEAU");
        m_portal->clearFaults();
        QCOMPARE(proposals(), QStringList{"Beau Chateau"});
    }

    void followsKeysTypedDuringASearch()
    {
        QSignalSpy finished(m_field.get(), &QuickSearchLineEdit::editingFinished);
        // These keys arrive while the search for "al" is under way. Their Return must still end
        // the editing once, with an id.
        m_portal->inject("quickSearch", Fault::before([this] {
                             m_field->selectAll();
                             QTest::keyClicks(m_field.get(), "fleurie\r");
                         }));
        type("al");
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().toULongLong() != 0);
    }

    void aLatePictureStaysWithItsAddress()
    {
        const auto address = [](Qt::GlobalColor colour) {
            QImage image(2, 2, QImage::Format_RGB32);
            image.fill(colour);
            QBuffer png;
            image.save(&png, "PNG");
            return QUrl("data:image/png;base64," + png.data().toBase64());
        };
        WineWidget tile;
        const auto shown = [&tile] {
            return tile.picture().isNull() ? QColor() : tile.picture().toImage().pixelColor(0, 0);
        };
        tile.setPixmapUrl(address(Qt::blue));
        TRY_COMPARE(shown(), QColor(Qt::blue));

        tile.setPixmapUrl(address(Qt::red));
        QMetaObject::invokeMethod(&tile, "setPixmapDelayed"); // the download starts now
        tile.setPixmapUrl(address(Qt::blue));
        // This tile serves as a clock: its picture is asked for after the red one, so once it
        // shows, the red one has had time to arrive.
        WineWidget other;
        other.setPixmapUrl(address(Qt::green));
        TRY_VERIFY(!other.picture().isNull());
        QCOMPARE(shown(), QColor(Qt::blue));
    }
};

TAVERNOL_TEST(QuickSearchTest)
#include "tst_quicksearch.moc"

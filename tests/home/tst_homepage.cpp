/*
 * Drives the main window and its home page as a user would, and checks the outcome in the widgets,
 * the local database and the portal's own data. A test usually creates a SignedInFixture, prepares
 * rows or injects portal faults, opens the window, waits with settle() for the page it expects and
 * then presses buttons. Much of the work, such as synchronising, laying out new buttons and
 * reading tags, goes on in the event loop, so many checks poll instead of comparing at once. Shown
 * messages, opened addresses and stored settings outlive a single test, so init() clears them, and
 * cleanup() closes the window before it drops the fixture.
 */
#include "application.h"
#include "bottleactions.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "chart.h"
#include "checkedsql.h"
#include "dashboardsample.h"
#include "elidedbutton.h"
#include "filemodes.h"
#include "infoelement.h"
#include "localdata.h"
#include "mainwindowtest.h"
#include "paths.h"
#include "pc.h"
#include "pieview.h"
#include "readerfixture.h"
#include "salewidget.h"
#include "signedinfixture.h"
#include "synchrothread.h"
#include "testing.h"
#include "texthelpers.h"
#include "thlinegraph.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTranslator>
#include <QTreeWidget>

namespace {

/// Whether the whole widget is in the scroll area's view, or one of the area's scroll bars leads to it.
bool reachable(const QScrollArea *area, const QWidget *part)
{
    // Nothing between the widget and the scrolled page cuts it.
    QRect whole = part->rect();
    // Each turn moves the rectangle into the parent's coordinates and clips it to the parent's
    // bounds, ending in those of the scrolled page. The part must be that page or lie below it,
    // otherwise the walk never meets its end.
    for (const QWidget *each = part; each != area->widget(); each = each->parentWidget())
        whole = whole.translated(each->pos()) & each->parentWidget()->rect();
    // Clipping can only shrink the rectangle, so a smaller size means that some ancestor cuts the
    // part, and no scrolling would bring it out.
    if (whole.size() != part->size())
        return false;
    // The reach is the view plus what a visible bar can scroll. With a view of 300 and a bar
    // maximum of 200, a part ending at 480 is within reach and one ending at 520 is not. A part
    // longer than the view fails in either case, as it could never be seen whole at once.
    const auto within = [](int end, int length, int view, const QScrollBar *bar) {
        return length <= view && end <= view + (bar->isVisible() ? bar->maximum() : 0);
    };
    const QSize view = area->viewport()->size();
    // QRect::right() and bottom() give the last pixel inside, so one is added to get the end.
    return within(whole.right() + 1, whole.width(), view.width(), area->horizontalScrollBar())
           && within(whole.bottom() + 1, whole.height(), view.height(), area->verticalScrollBar());
}

} // namespace

/// The main window and its home page, with the real portal and the simulated reader.
class HomePageTest : public MainWindowTest
{
    Q_OBJECT

    QString localText(const QString &statement, const QVariantList &values = {}) const
    {
        return m_fixture->localValue(statement, values).toString();
    }

    /// A button that the cellars page made, by its text. New buttons are shown and placed by the next turns of the
    /// event loop.
    QPushButton *menuButton(const QString &text) const
    {
        // Searches again at each poll until a visible button with this text has a height, because
        // a button can be visible before its layout has given it any room.
        QPushButton *found = nullptr;
        std::ignore = QTest::qWaitFor(
            [&] {
                for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
                    if (button->text() == text && button->isVisible() && button->height() > 0)
                        found = button;
                }
                return found != nullptr;
            },
            patienceMs);
        // QVERIFY cannot be used in a function that returns a value, so a missing button ends the
        // whole program, with the texts that are there. Callers therefore need not check for null.
        if (!found)
            qFatal("No button %s among %s", qPrintable(text), qPrintable(menuTexts().join(", ")));
        // The links stand in a scroll area; the button is brought into its view so that the caller
        // can click it.
        widget<QScrollArea>("sa_menu")->ensureWidgetVisible(found);
        return found;
    }

    // Visible buttons in the order of the object tree, which the tests compare with whole lists.
    // Pending events run first, but unlike menuButton() this does not wait for a given button, so
    // call it once the page has settled.
    QStringList menuTexts() const
    {
        QCoreApplication::processEvents();
        QStringList texts;
        for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
            if (button->isVisible())
                texts << button->text();
        }
        return texts;
    }

    // Messages still open from an earlier step are dismissed first, so that they do not stand in
    // the way of the click. A test that wants to see a message must look for it before its next
    // press.
    void press(QWidget *button)
    {
        dismissMessages();
        click(button);
    }

    /// The link to the batch page in the language of the test.
    static QString batchText() { return QCoreApplication::translate("CavesWidget", "Consume bottles per batch"); }

    /// Rebuilds the cellars page the way the user can: through the batch page and back.
    void rebuildCellarsPage()
    {
        // Leaving for the batch page needs its link, so at least one cellar must be on the page.
        press(menuButton(batchText()));
        press(widget("pb_conso_termine"));
        // A failed comparison returns from this helper only; by default the calling test goes on,
        // already marked as failed.
        QCOMPARE(page(), CavesWidget::CellarsPage);
    }

    /// Types as the keyboard does, into whatever has the window's focus.
    void type(const QString &text) const
    {
        // The keys go to the window, not to a widget, so the text lands wherever the focus really
        // is. Only letters that exist in Latin-1 can be typed this way.
        for (const QChar letter : text)
            QTest::keyClick(m_window->windowHandle(), letter.toLatin1());
    }

    // Waits for a message that equals the whole text, not one that merely contains it. A message
    // recorded earlier counts as well, so clear shownMessages() first when only a new one should
    // match.
    bool shown(const QString &text) const
    {
        return QTest::qWaitFor([&text] { return shownMessages().contains(text); }, patienceMs);
    }

    // Owned for one test: the tests that need an account ready to use create it, and cleanup()
    // drops it after the window.
    std::unique_ptr<SignedInFixture> m_fixture;

private slots:
    // Qt Test calls this before every test function and every data row. The settings must go too:
    // a closing window stores its position and size there, and the next one would open with them.
    void init()
    {
        shownMessages().clear();
        openedUrls().clear();
        QSettings("kvx_stock", "general").clear();
    }

    // Also runs when a test failed halfway or returned early, so tests need not tidy up
    // themselves.
    void cleanup()
    {
        // The window goes first, since it still works with the session and the data that the
        // fixture provides.
        closeWindow();
        m_fixture.reset();
    }

    void firstStartSignsInAndSynchronises()
    {
        PortalFixture portal;
        portal.addUser("alice");
        // Without a local database and with an empty user, no profile is known, and the window
        // starts on the sign-in page.
        SignedInFixture::removeLocalDatabase();
        Application::instance()->remoteData()->setUser({});
        openWindow();
        settle(CavesWidget::LoginPage);
        // The focus comes with a later turn of the event loop, hence the waiting check.
        QTRY_VERIFY(widget("le_login")->hasFocus());
        auto *login = widget<QLineEdit>("le_login");
        auto *password = widget<QLineEdit>("le_mdp");
        auto *error = widget<QLabel>("l_error");
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // The login is checked before the password. Once it is filled in, the next attempt names
        // the missing password and moves the focus to its field.
        press(widget("pb_demarrer"));
        QCOMPARE(error->text(), "Missing login");
        login->setText("alice");
        press(widget("pb_demarrer"));
        QCOMPARE(error->text(), "Missing password");
        QVERIFY(password->hasFocus());

        password->setText("wrong");
        // Return in the password field must do the same as the button.
        QTest::keyClick(password, Qt::Key_Return);
        TRY_COMPARE(error->text(), "Wrong login or password");
        // The wrapped message fits in the smallest window, without making the window scroll.
        m_window->resize(800, 600);
        // Only a direct child of the central widget is meant; a scroll area of the same name
        // deeper in a page would otherwise match too.
        const auto *window =
            m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        TRY_COMPARE(m_window->size(), QSize(800, 600));
        QVERIFY(!window->verticalScrollBar()->isVisible());
        // After a refusal the form can be used again at once, with the login kept and the password
        // still masked.
        QVERIFY(widget("pb_demarrer")->isEnabled() && widget("gr_mdp")->isEnabled());
        QCOMPARE(login->text(), "alice");
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // A request lost on the way is not a refusal: the user must see some error, but not be
        // told that the password is wrong, and must stay on the sign-in page.
        portal.inject("getEncryptedPassword", Fault::dropRequest());
        password->setText(PortalFixture::password);
        press(widget("pb_demarrer"));
        // The button is enabled again when the attempt is over, which makes it the sign to wait
        // for.
        TRY_VERIFY(widget("pb_demarrer")->isEnabled());
        QVERIFY(!error->text().isEmpty() && error->text() != "Wrong login or password");
        QCOMPARE(page(), CavesWidget::LoginPage);

        // The password is still in its field after the lost request, so Return alone is enough.
        // The page is compared without polling: it must change to the update page right away, not
        // when the portal has answered.
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(page(), CavesWidget::UpdatePage);
        QVERIFY(widget("majbar")->isVisible());
        settle();
        QVERIFY(widget<QTreeWidget>("majlist")->topLevelItemCount() > 3);
        QCOMPARE(widget<QLabel>("labelWelcome")->text(), "Welcome alice!");

        // The stored password is not the typed one, yet a new RemoteData built from the stored row
        // gets a session. A later start can thus sign in without asking for the password.
        const QString stored = localText("SELECT SystemUser_pwd FROM SystemUser");
        QVERIFY(!stored.isEmpty() && stored != PortalFixture::password);
        RemoteData again({localText("SELECT SystemUser_id FROM SystemUser").toULongLong(), "alice", stored, {}});
        QVERIFY(again.getSession());
        // The account has no cellar, so neither the batch link nor the one to the online cellar is
        // listed.
        QCOMPARE(menuTexts(), QStringList({"Add a cellar", "Synchronize / update", "Documentation", "Online help",
                                           "Disconnect me"}));
    }

    void offlineStartShowsTheLocalCellars()
    {
        m_fixture = std::make_unique<SignedInFixture>(40);
        // Stopped before the window opens, so that the start finds no portal and has only the
        // local database to show.
        m_fixture->stop();
        // More origins than the pie's height holds in its legend.
        runSql(Application::instance()->database(),
               "UPDATE Bouteille SET Provenance_fullName = 'France>Région ' || (Bouteille_id % 12)");
        openWindow();
        settle();
        // The portal was never asked for this count, so the start began no synchronisation with
        // it.
        QVERIFY(!m_fixture->requestNames().contains("countUserRecords"));

        const quint64 cellar = m_fixture->cellarId();
        const QString name = localText("SELECT Cave_name FROM Cave WHERE Cave_id = ?", {cellar});
        const LocalData data(Application::instance()->database());
        const int present = m_fixture->localCount("Bouteille", "Bouteille_dSortie IS NULL");
        const QStringList texts = menuTexts();
        QCOMPARE(texts.value(0), name + " - " + CaveWidget::bottleCountText(present));
        // The page makes a button only for a state that has bottles, so the expected list is built
        // with the same condition and in the page's order: to consume, optimized, to keep.
        QStringList states;
        if (const int count = data.countBottlesToConsume(cellar))
            states << QString("%1 bottle(s)\nTo be consumed").arg(count);
        if (const int count = data.countBottlesOptimized(cellar))
            states << QString("%1 bottles\nOptimized").arg(count);
        if (const int count = data.countBottlesToKeep(cellar))
            states << QString("%1 bottles\nTo be kept").arg(count);
        // Without at least one state the next comparison would hold for an empty list and prove
        // nothing.
        QVERIFY(!states.isEmpty());
        QCOMPARE(texts.mid(1, states.size()), states);
        // Since the account has a cellar, the batch link and the online cellar join the five links
        // that an account without one gets.
        QCOMPARE(texts.mid(1 + states.size()),
                 QStringList({"Add a cellar", "Consume bottles per batch", "Synchronize / update", "My online cellar",
                              "Documentation", "Online help", "Disconnect me"}));

        const auto *graph = widget("mi_evol")->findChild<THLineGraph *>();
        QVERIFY(graph);
        // Two years by month, ending with the coming month and not the current one.
        QCOMPARE(graph->points().size(), 24);
        const QDate next = QDate::currentDate().addMonths(1);
        QCOMPARE(graph->points().last().label, next.toString("MM/yyyy"));
        // The last value is the stock at the start of next month: bottles that came in before that
        // day and had not left before it. If next month is June 2024, a bottle that entered on
        // 2024-05-31 counts, and so does one that leaves on 2024-06-03. Dates written as year,
        // month and day can be compared as text.
        const QString start = QDate(next.year(), next.month(), 1).toString("yyyy-MM-dd");
        QCOMPARE(graph->points().last().value.toInt(),
                 m_fixture->localCount("Bouteille", QString("Bouteille_dEntree < '%1' AND (Bouteille_dSortie IS NULL "
                                                            "OR Bouteille_dSortie >= '%1')")
                                                        .arg(start)));

        // A slice stands for the second level of the origin: "France>Région 3" counts as "Région
        // 3". Only present bottles are read, and the set removes duplicates, so its size is the
        // number of rows the pie must have.
        QSet<QString> origins;
        QSqlQuery rows(Application::instance()->database());
        rows.exec("SELECT Provenance_fullName FROM Bouteille WHERE Bouteille_dSortie IS NULL");
        while (rows.next()) {
            const QStringList levels = rows.value(0).toString().split('>');
            if (levels.size() > 1)
                origins << levels[1].trimmed();
        }
        const auto *pie = widget("widget_2")->findChild<chart *>();
        QVERIFY(pie && !origins.isEmpty());
        QCOMPARE(pie->findChild<QStandardItemModel *>()->rowCount(), origins.size());
        // In the smallest window the pie keeps its whole legend, and the page stays whole: the links give way.
        m_window->resize(800, 600);
        TRY_COMPARE(m_window->size(), QSize(800, 600));
        const auto *view = pie->findChild<PieView *>();
        // The legend is reckoned as one line of text per origin.
        const int legend = int(origins.size()) * view->fontMetrics().height();
        QTRY_VERIFY2(view->viewport()->height() >= legend,
                     qPrintable(QString("%1 < %2").arg(view->viewport()->height()).arg(legend)));
        const QWidget *links = widget("sa_menu");
        // Links and pie are compared in the window's coordinates, because positions relative to
        // different parents could not be. The bottom of the links may touch the top of the pie but
        // not pass it.
        QTRY_VERIFY2(links->mapTo(m_window.get(), QPoint(0, links->height())).y()
                         <= pie->mapTo(m_window.get(), QPoint()).y(),
                     qPrintable(QString("links end at %1, pie starts at %2, links %3 high")
                                    .arg(links->mapTo(m_window.get(), QPoint(0, links->height())).y())
                                    .arg(pie->mapTo(m_window.get(), QPoint()).y())
                                    .arg(links->height())));
        const auto *window =
            m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        // A maximum of 0 means that the page as a whole fits and there is nothing to scroll.
        QCOMPARE(window->verticalScrollBar()->maximum(), 0);
        QVERIFY(widget("widgetBottlesToBeConsummed")->isVisible() == (data.countBottlesToConsume(cellar) > 0));
        // The dashboard comes from the portal, which is stopped, so its sections stay hidden.
        QVERIFY(!widget("labelPostIt")->isVisible() && !widget("widgetNews")->isVisible());

        // A keeping state opens the cellar with that state only; the cellar button shows them all again.
        press(menuButton(states.last()));
        QCOMPARE(tabs()->count(), 2);
        auto *tab = qobject_cast<CaveWidget *>(tabs()->currentWidget());
        QVERIFY(tab && tab->filterFlags() != 0 && tab->filterFlags() != AllKeepingStates);
        tabs()->setCurrentIndex(0);
        press(menuButton(texts.value(0)));
        // The cellar button comes back to the tab already open instead of adding another; a filter
        // of 0 means that no state is singled out.
        QCOMPARE(tabs()->currentWidget(), tab);
        QCOMPARE(tab->filterFlags(), 0u);
    }

    void addsACellarOnceAndSendsIt()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        press(menuButton("Add a cellar"));
        QCOMPARE(page(), CavesWidget::AddCellarPage);
        auto *name = widget<QLineEdit>("le_nom_cave");
        QVERIFY(name->hasFocus());
        // An empty name is refused with a message, and the page stays open for another try.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(widget<QLabel>("l_error_add")->text(), "Invalid cellar name!");

        name->setText("A;B");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(page(), CavesWidget::CellarsPage);
        // A second Return, sent to the home page after the cellar was added, must not add it
        // again: the count below stays 1.
        QTest::keyClick(home(), Qt::Key_Return);
        QCOMPARE(m_fixture->localCount("Cave", "Cave_name = 'A;B' AND syncState = 1"), 1);
        // Read before the synchronisation, while the cellar still has the id it was given locally;
        // its root element must hang on that id.
        const quint64 localId = m_fixture->localValue("SELECT Cave_id FROM Cave WHERE Cave_name = 'A;B'").toULongLong();
        QCOMPARE(m_fixture->localCount("ElementDeRangement", QString("Cave_id = %1 AND ElementDeRangement_ref IS NULL "
                                                                     "AND ElementDeRangement_desc = 'A;B'")
                                                                 .arg(localId)),
                 1);

        press(menuButton("A;B - No bottle"));
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(tabs()->tabText(1), "A;B");
        QCOMPARE(qobject_cast<CaveWidget *>(tabs()->currentWidget())->filterFlags(), 0u);

        tabs()->setCurrentIndex(0);
        press(menuButton("Synchronize / update"));
        QCOMPARE(page(), CavesWidget::UpdatePage);
        press(widget("pb_maj"));
        settle();
        // The synchronisation closes the cellar tab that was open, which leaves the home tab
        // alone.
        QCOMPARE(tabs()->count(), 1);
        QCOMPARE(m_fixture->count("Cave", "Cave_name = 'A;B'"), 1);
        // The portal gives the cellar an id of its own. Afterwards the local row must carry that
        // id and a syncState of 0, and the portal must hold the cellar and its root element once
        // each.
        const QVariant portalId = m_fixture->value("SELECT Cave_id FROM Cave WHERE Cave_name = 'A;B'");
        QCOMPARE(
            m_fixture->localCount("Cave", "Cave_name = 'A;B' AND syncState = 0 AND Cave_id = " + portalId.toString()),
            1);
        QCOMPARE(m_fixture->count("ElementDeRangement", "Cave_id = " + portalId.toString()), 1);
        QVERIFY(menuTexts().contains("A;B - No bottle"));

        press(menuButton("Add a cellar"));
        // Qt reads a single ampersand in the text of a button or a tab as the mark of a shortcut
        // and draws none, so the name has to appear with the ampersand doubled.
        name->setText("Bread & Wine");
        press(widget("pb_add_valider"));
        press(menuButton("Bread && Wine - No bottle"));
        QCOMPARE(tabs()->tabText(tabs()->currentIndex()), "Bread && Wine");
    }

    void consumesBottlesByTheirTags()
    {
        ReaderFixture reader;
        m_fixture = std::make_unique<SignedInFixture>();
        // The portal is not needed here: consuming by tag works on the local database alone.
        m_fixture->stop();
        // The present bottle at this rank, counted from 0 in the order of the ids.
        const auto bottle = [this](int rank) {
            return m_fixture
                ->localValue("SELECT Bouteille_id FROM Bouteille WHERE Bouteille_dSortie IS NULL "
                             "ORDER BY Bouteille_id LIMIT 1 OFFSET ?",
                             {rank})
                .toULongLong();
        };
        // All three are looked up before anything changes. The rank counts present bottles only,
        // so once the twin has left, rank 2 would give another bottle.
        const quint64 first = bottle(0), twin = bottle(1), second = bottle(2);
        QSqlDatabase &database = Application::instance()->database();
        LocalData(database).updateBouteille(first, {{"Tag_sn", "9001"}});
        // The twin carries the same tag but left earlier; the tag must find the first bottle and
        // leave the twin's exit date alone.
        LocalData(database).updateBouteille(twin, {{"Tag_sn", "9001"}, {"Bouteille_dSortie", "2022-02-02 10:00:00"}});
        LocalData(database).updateBouteille(second, {{"Tag_sn", "9002"}});
        // The sample account may already have notes, so later counts are measured from this one.
        const int notes = m_fixture->localCount("Appreciation");

        openWindow();
        settle();
        // An open tab of the cellar is told of what the batch consumed.
        press(menuButton(menuTexts().value(0)));
        QCOMPARE(tabs()->count(), 2);
        // A view of the cached cellar that the open tab works with, kept so that the end of the
        // test can see what the batch page changed there.
        const Cave &shown = Application::instance()->cave(m_fixture->cellarId());
        QVERIFY(shown.bottle(first) && !shown.bottle(first)->isConsumed());
        tabs()->setCurrentIndex(0);
        press(menuButton("Consume bottles per batch"));
        QCOMPARE(page(), CavesWidget::BatchConsumptionPage);
        QCOMPARE(widget<QLabel>("l_conso_txt")->text(), "Waiting for tag");
        // The open tab has widgets of the same names.
        QWidget *batch = widget("w_conso");
        child<QDateEdit>(batch, "dateEdit")->setDate(QDate(2024, 5, 17));
        child<QTimeEdit>(batch, "timeEdit")->setTime(QTime(19, 30));
        // The index in the list is the rating itself: 7 here is stored as a note of 7.
        child<QComboBox>(batch, "cb_note")->setCurrentIndex(7);
        child<QTextEdit>(batch, "lab_com")->setPlainText("Fruity");
        // A tag presented before the reader is detecting could go unnoticed, so each one waits for
        // this state.
        TRY_VERIFY(readerThread.isDetecting());

        // The spy proves that the unknown tag was read. Without it an empty list could simply mean
        // that the tag had not arrived yet.
        QSignalSpy tags(&readerThread, &CarteThread::detected);
        auto *list = widget<QTreeWidget>("tw_tag");
        reader.present(12345);
        TRY_VERIFY(!tags.isEmpty() && readerThread.isDetecting());
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(m_fixture->localCount("Appreciation"), notes);

        reader.present(9001);
        TRY_COMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), "9001");
        // The exit date joins the two fields to the second. The tag stays on the bottle, so that
        // presenting it again still finds the bottle's history.
        QCOMPARE(m_fixture->localCount("Bouteille", QString("Bouteille_id = %1 AND Bouteille_dSortie = '2024-05-17 "
                                                            "19:30:00' AND Tag_sn = '9001' AND syncState = 2 AND "
                                                            "TagCategory_id = 5")
                                                        .arg(first)),
                 1);
        QCOMPARE(localText("SELECT Bouteille_dSortie FROM Bouteille WHERE Bouteille_id = ?", {twin}),
                 "2022-02-02 10:00:00");
        QCOMPARE(m_fixture->localCount("Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 7 AND "
                                                               "Appreciation_commentaire = 'Fruity'")
                                                           .arg(first)),
                 1);

        reader.present(9002);
        TRY_COMPARE(list->topLevelItemCount(), 2);
        // One note for each consumed bottle, and none for the unknown tag.
        QCOMPARE(m_fixture->localCount("Appreciation"), notes + 2);
        press(widget("pb_conso_termine"));
        const int present = m_fixture->localCount("Bouteille", "Bouteille_dSortie IS NULL");
        // Back on the cellars page, the count on the cellar's button already leaves out the two
        // bottles.
        QVERIFY(menuTexts().value(0).endsWith(" - " + CaveWidget::bottleCountText(present)));
        for (const quint64 id : {first, second})
            QVERIFY(shown.bottle(id) && shown.bottle(id)->isConsumed());
    }

    void routesATagToTheCellarOfItsBottle()
    {
        ReaderFixture reader;
        m_fixture = std::make_unique<SignedInFixture>();
        m_fixture->stop();
        const quint64 bottle = m_fixture
                                   ->localValue("SELECT MIN(Bouteille_id) FROM Bouteille "
                                                "WHERE Bouteille_dSortie IS NULL")
                                   .toULongLong();
        LocalData(Application::instance()->database()).updateBouteille(bottle, {{"Tag_sn", "4242"}});
        openWindow();
        settle();
        TRY_VERIFY(readerThread.isDetecting());

        // No cellar tab is open yet, so the tag has to open the tab of the cellar and also select
        // the bottle in it.
        reader.present(4242);
        TRY_COMPARE(tabs()->count(), 2);
        auto *tab = qobject_cast<CaveWidget *>(tabs()->currentWidget());
        QVERIFY(tab);
        TRY_COMPARE(tab->selectedBottleIds(), QSet<quint64>{bottle});
        TRY_VERIFY(readerThread.isDetecting());

        // The database puts the next bottle in the open cellar, which has not loaded it: the tab refuses the tag,
        // and it is not handed back to it again and again.
        const quint64 other = bottle + 1;
        LocalData(Application::instance()->database()).updateBouteille(other, {{"Tag_sn", "4343"}});
        // Cleared so that the count below concerns this tag alone.
        shownMessages().clear();
        reader.present(4343);
        QVERIFY(shown("Unknown tag"));
        // Waiting until the reader detects again gives a tag handed back in a loop the time to
        // show its message twice; the count of exactly one then rules that out.
        TRY_VERIFY(readerThread.isDetecting());
        QCOMPARE(shownMessages().count("Unknown tag"), 1);
        QCOMPARE(tabs()->count(), 2);
    }

    void deletingACellarClosesItsTab()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        press(menuButton(menuTexts().value(0)));
        // A QPointer turns null when its object is destroyed, which is how the test sees the tab
        // go.
        QPointer tab = qobject_cast<CaveWidget *>(tabs()->currentWidget());
        QVERIFY(tab);
        // Armed before the slot that opens the dialog, so that the answer comes even if the slot
        // waits for it.
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        tab->pb_deletecave_slot();
        TRY_VERIFY(!tab);
        QCOMPARE(tabs()->count(), 1);
        QCOMPARE(m_fixture->localCount("Cave"), 0);
        // The cellar must leave the application's cache as well as the database, or the home page
        // could still offer it.
        QVERIFY(!Application::instance()->caves().contains(m_fixture->cellarId()));
        QCOMPARE(menuTexts().mid(0, 2), QStringList({"Add a cellar", "Synchronize / update"}));
    }

    void showsTheDashboardAndANewVersionOnce()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        // Written before the window opens, as the page asks for the dashboard at the start. Events
        // and comments are left out, so their sections must stay hidden while post-its and news
        // appear.
        writeFile(
            m_fixture->dataDirectory() + "/dashboard.json",
            QJsonDocument(QJsonObject{{"postIts", QJsonArray{"Welcome to the fair"}},
                                      {"news", QJsonArray{QJsonObject{{"date", "2024-05-01"}, {"text", "Harvest"}},
                                                          QJsonObject{{"date", "2024-05-02"}, {"text", "Bottling"}}}},
                                      {"terms", "http://x/terms"}})
                .toJson());
        // The portal speaks Latin-1.
        m_fixture->inject("getLastVersion",
                          Fault::answer(QString("2.1[nc]http://x/get?a=1&b=2[nc]Vins à l'honneur").toLatin1()));
        openWindow();
        settle();

        TRY_VERIFY(widget("labelPostIt")->isVisible() && widget("widgetNews")->isVisible());
        QVERIFY(!widget("labelEvents")->isVisible() && !widget("widgetComments")->isVisible());
        const QString announcement = "http://x/get?a=1&amp;b=2";
        // Other messages may come in between, hence the search. The address must appear three
        // times with its ampersand escaped, as in the announcement built by VersionCheck.
        TRY_VERIFY(std::ranges::any_of(shownMessages(), [&](const QString &text) {
            return text.contains("A new version") && text.count(announcement) == 3;
        }));

        const QString notesTitle = "<b>What's new in Tavernol?</b>";
        dismissMessages();
        // The page is built twice, yet the release notes show once: showing them takes them from
        // their file, so the second build finds nothing.
        rebuildCellarsPage();
        rebuildCellarsPage();
        QCOMPARE(shownMessages().count(notesTitle), 1);
        QVERIFY(!QFile::exists(whatsNewFilePath()));
        QVERIFY(std::ranges::any_of(m_window->findChildren<QLabel *>("te_info"),
                                    [](const QLabel *label) { return label->text() == "Vins à l'honneur"; }));

        // Hidden labels are skipped, so the list is what the user reads.
        const auto postIts = [this] {
            QStringList texts;
            for (const QLabel *label : widget("widgetPostIt")->findChildren<QLabel *>()) {
                if (label->isVisible())
                    texts << label->text();
            }
            return texts;
        };
        TRY_VERIFY(postIts().contains("Welcome to the fair"));
        const QStringList before = postIts();
        // The answer holds two items where six are expected. The failure must be reported with
        // that detail and must not wipe the dashboard already on the page.
        m_fixture->inject("getDashBoard", Fault::answer("one[na]two"));
        shownMessages().clear();
        rebuildCellarsPage();
        TRY_VERIFY(std::ranges::any_of(shownMessages(), [](const QString &text) {
            return text.contains("Unable to retrieve the dash board: The portal's answer could not be read. Detail: "
                                 "getDashBoard(): 6 array expected but 2 given");
        }));
        QVERIFY(widget("labelPostIt")->isVisible());
        QCOMPARE(postIts(), before);
    }

    // The flags choose what hinders the last synchronisation: nothing, an error from the portal
    // when all three are false, a stopped portal, or one record that is too large. The notice is
    // the message expected last.
    void signsOutWithoutLosingAChange_data()
    {
        QTest::addColumn<bool>("synchronised");
        QTest::addColumn<bool>("portalDown");
        QTest::addColumn<bool>("tooLarge");
        QTest::addColumn<QString>("notice");
        const QString sentLater = "The synchronisation failed: your changes are kept on this computer and will be "
                                  "sent when this account signs in again.";
        QTest::newRow("synchronised") << true << false << false << QString();
        QTest::newRow("synchronisation failed") << false << false << false << sentLater;
        QTest::newRow("portal down") << false << true << false << sentLater;
        // The portal answers, and takes everything but that record, now and at the next sign-in.
        QTest::newRow("record too large")
            << false << false << true
            << "The synchronisation failed: your changes are kept on this computer. One or more records are too "
               "large for the portal: they are sent only once this account signs in again and their text is "
               "shortened.";
    }

    void signsOutWithoutLosingAChange()
    {
        QFETCH(bool, synchronised);
        QFETCH(bool, portalDown);
        QFETCH(bool, tooLarge);
        QFETCH(QString, notice);
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        const QString log = logFilePath("alice");
        QVERIFY(QFile::exists(log));
        press(menuButton(menuTexts().value(0)));
        QCOMPARE(tabs()->count(), 2);
        tabs()->setCurrentIndex(0);

        // Changes that the last synchronisation is to send.
        QSqlDatabase &database = Application::instance()->database();
        // The same query picks three different bottles by rank. All are read before one is
        // consumed, because consuming a bottle shifts the ranks after it.
        const QString present = "SELECT Bouteille_id FROM Bouteille WHERE Bouteille_dSortie IS NULL "
                                "ORDER BY Bouteille_id LIMIT 1 OFFSET ?";
        const quint64 priced = m_fixture->localValue(present, {0}).toULongLong();
        const quint64 drunk = m_fixture->localValue(present, {1}).toULongLong();
        const quint64 large = m_fixture->localValue(present, {2}).toULongLong();
        // The pending changes are of several kinds: an edited price, a consumption with its note
        // and, in one row, a very long comment.
        LocalData(database).updateBouteille(priced, {{"Bouteille_prix", 31.5}});
        BottleActions(database, Application::instance()->cave(m_fixture->cellarId()))
            .consume({drunk}, QDateTime::currentDateTime(), 8, "Leather and plums");
        // One-byte letters, so the number of letters is also the number of bytes.
        if (tooLarge)
            LocalData(database).updateBouteille(large,
                                                {{"Bouteille_comment", QString(RemoteData::MaxValueBytes, 'z')}});
        if (portalDown)
            m_fixture->stop();
        else if (!synchronised && !tooLarge)
            m_fixture->inject("insertRecords", Fault::error("The portal's file is locked"));

        // The window may close at the end of the synchronisation, so by then the sign-out must be complete.
        const QString recovery = m_fixture->dataDirectory() + "/recovery";
        // Filled at the very moment the signal comes: first the page, then the number of files in
        // the recovery directory. Since the whole list is compared later, it also proves that the
        // signal comes exactly once.
        QList<int> atEnd;
        connect(home(), &CavesWidget::synchroend, this,
                [&] { atEnd << page() << int(QDir(recovery).entryList(QDir::Files).size()); });
        press(menuButton("Disconnect me"));
        settle(CavesWidget::LoginPage);
        // A recovery file is expected only if the portal answers but does not take everything. A
        // stopped portal cannot receive one, and a complete synchronisation needs none.
        const bool recovered = !synchronised && !portalDown;
        QCOMPARE(atEnd, QList<int>({CavesWidget::LoginPage, recovered ? 1 : 0}));
        QCOMPARE(tabs()->count(), 1);
        // Nothing of the former account may remain in the form, and the form must be ready for the
        // next one.
        QVERIFY(widget<QLineEdit>("le_login")->text().isEmpty() && widget<QLineEdit>("le_mdp")->text().isEmpty());
        QVERIFY(widget("pb_demarrer")->isEnabled() && widget("gr_compte")->isEnabled());
        QVERIFY(!QFile::exists(log));
        QCOMPARE(Application::instance()->remoteData()->user().id, quint64(0));
        // The database file survives the sign-out without its profile row, so that unsent changes
        // can wait in it for the account.
        QVERIFY(QFile::exists(databaseFilePath()));
        QCOMPARE(m_fixture->localCount("SystemUser"), 0);
        if (!synchronised) {
            QVERIFY(shown("An error occured. Sending recovery informations"));
            QVERIFY2(shown(notice), qPrintable(shownMessages().join('\n')));
            // The notice must come last, as it tells the user what became of the changes.
            QCOMPARE(shownMessages().last(), notice);
        }

        // The next sign-in of the account sends whatever the sign-out could not.
        if (portalDown)
            m_fixture->start();
        // The injected errors end here, but the record that is too large stays so, since its own
        // length is the reason.
        m_fixture->clearFaults();
        // Typed as at the first start: the account field has the keyboard, and Tab leads to the password.
        dismissMessages();
        type(SignedInFixture::login);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
        type(PortalFixture::password);
        auto *password = widget<QLineEdit>("le_mdp");
        QCOMPARE(widget<QLineEdit>("le_login")->text(), SignedInFixture::login);
        QCOMPARE(password->text(), PortalFixture::password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
        // With a record still refused the synchronisation fails again and the window remains on
        // the update page instead of going on to the cellars.
        if (tooLarge)
            settle(CavesWidget::UpdatePage);
        else
            settle();
        // Each change is expected exactly once on both sides: zero would mean that it was lost,
        // two that it was sent twice.
        const QList<QPair<QString, QString>> changes{
            {"Bouteille", QString("Bouteille_id = %1 AND Bouteille_prix = 31.5").arg(priced)},
            {"Bouteille", QString("Bouteille_id = %1 AND Bouteille_dSortie IS NOT NULL").arg(drunk)},
            {"Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 8 AND "
                                     "Appreciation_commentaire = 'Leather and plums'")
                                 .arg(drunk)}};
        for (const auto &[table, condition] : changes) {
            QCOMPARE(m_fixture->localCount(table, condition), 1);
            QCOMPARE(m_fixture->count(table, condition), 1);
        }
        QCOMPARE(m_fixture->localCount("Appreciation", "syncState <> 0"), 0);
        // Only the record too large for the portal stays behind, whole.
        QCOMPARE(m_fixture->localCount("Bouteille", "syncState <> 0"), tooLarge ? 1 : 0);
        if (tooLarge) {
            QCOMPARE(m_fixture->localCount("Bouteille", QString("Bouteille_id = %1 AND syncState <> 0 AND "
                                                                "length(Bouteille_comment) = %2")
                                                            .arg(large)
                                                            .arg(RemoteData::MaxValueBytes)),
                     1);
            // The portal must not hold a shortened copy of the long comment either. The limit of
            // 1000 only has to lie above the sample's own comments.
            QCOMPARE(m_fixture->count("Bouteille", "length(Bouteille_comment) > 1000"), 0);
        }
    }

    // Two ways to keep the profile from being deleted, with the part of the message that must tell
    // the user why.
    void aSignOutThatCannotForgetTheProfileKeepsTheAccount_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << true << "the disk is full, or refuses to write";
        QTest::newRow("refused by the file") << false << "Try again later.";
    }

    /// A sign-out that leaves the profile in the file has not signed out, and a sign-in on a full disk goes on as the
    /// account typed once space is freed, never as the one before.
    void aSignOutThatCannotForgetTheProfileKeepsTheAccount()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        m_fixture = std::make_unique<SignedInFixture>();
        // A second account with data of its own, needed by the last part of the test to tell whose
        // rows are in the file.
        const quint64 bob = m_fixture->addUser("bob");
        m_fixture->fill("bob", 3);
        openWindow();
        settle();
        QSqlDatabase &database = Application::instance()->database();
        const QString log = logFilePath(SignedInFixture::login);
        QVERIFY(QFile::exists(log));

        // Held in an optional so that the limit can be lifted with reset() and set again with
        // emplace(), as if space were freed and used up.
        std::optional<FileSizeLimit> full;
        QString storageBox;
        QString signOutBox;
        // On a full disk two boxes are expected, one about the storage and then the one about the
        // sign-out, and they are armed in that order. The trigger refuses the deletion alone, so
        // there only the second box comes.
        if (fullDisk) {
            full.emplace(1);
            onNextMessageBox(&storageBox);
        } else {
            runSql(database, "CREATE TRIGGER kept BEFORE DELETE ON SystemUser BEGIN SELECT RAISE(ABORT, 'kept'); END");
        }
        onNextMessageBox(&signOutBox);
        press(menuButton("Disconnect me"));
        // No armed answer may be left over: each expected box has really been shown.
        TRY_COMPARE(pendingDialogs(), 0);
        settle(CavesWidget::CellarsPage);
        QVERIFY2(signOutBox.startsWith("You are still signed in as alice: your profile could not be removed from this "
                                       "computer"),
                 qPrintable(signOutBox));
        QVERIFY2(signOutBox.contains(reason), qPrintable(signOutBox));
        // The user gets the reason in plain words, without the texts of the database or its
        // driver.
        for (const char *technical : {"Unable to fetch row", "database or disk is full", "kept Unable", "SQL"})
            QVERIFY2(!signOutBox.contains(technical), qPrintable(signOutBox));
        QCOMPARE(widget<QLabel>("labelWelcome")->text(), "Welcome alice!");
        // The user in memory, the row in the file and the log must all still be there. Had only
        // some of them gone, the window would be half signed out.
        QCOMPARE(Application::instance()->remoteData()->user().login, SignedInFixture::login);
        QCOMPARE(m_fixture->localCount("SystemUser"), 1);
        QVERIFY(QFile::exists(log));
        if (fullDisk)
            QVERIFY2(storageBox.contains(reason), qPrintable(storageBox));

        // Once the file takes it, the same button signs out.
        full.reset();
        if (!fullDisk)
            runSql(database, "DROP TRIGGER kept");
        // The first attempt must leave nothing behind that stops a second one from succeeding.
        press(menuButton("Disconnect me"));
        settle(CavesWidget::LoginPage);
        QCOMPARE(m_fixture->localCount("SystemUser"), 0);
        QVERIFY(!QFile::exists(log));
        // The rest concerns the full disk only; the trigger is gone by now.
        if (!fullDisk)
            return;

        // Another account signs in on a full disk: the first one's rows cannot be set aside, and stay.
        full.emplace(1);
        onNextMessageBox(&storageBox);
        widget<QLineEdit>("le_login")->setText("bob");
        widget<QLineEdit>("le_mdp")->setText(PortalFixture::password);
        click(widget("pb_demarrer"));
        TRY_COMPARE(pendingDialogs(), 0);
        // The synchronisation cannot store anything, so the window stays on the update page.
        settle(CavesWidget::UpdatePage);
        QVERIFY2(storageBox.contains(reason), qPrintable(storageBox));
        // Copies begun on the full disk must be removed, hidden ones included.
        QCOMPARE(QDir(userDirPath()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
        // The first account's cellar is still in the file, since it could not be set aside;
        // deleting it instead would lose it.
        QCOMPARE(m_fixture->localCount("Cave", QString("SystemUser_id = %1").arg(m_fixture->userId())), 1);

        // Space is freed: the update that the user starts again is bob's.
        full.reset();
        click(widget("pb_majnok"));
        // The rows in the file are still those of the first account, and no way back to a cellars
        // page is offered.
        QVERIFY(!widget("pb_backmaj")->isVisible());
        click(widget("pb_maj"));
        settle();
        QCOMPARE(widget<QLabel>("labelWelcome")->text(), "Welcome bob!");
        QCOMPARE(Application::instance()->remoteData()->user().login, "bob");
        QCOMPARE(m_fixture->localValue("SELECT SystemUser_login FROM SystemUser").toString(), "bob");
        // No cellar of another account remains. The next check makes sure that this does not hold
        // merely because the table is empty.
        QCOMPARE(m_fixture->localCount("Cave", QString("SystemUser_id <> %1").arg(bob)), 0);
        QVERIFY(m_fixture->localCount("Cave") > 0);
        QCOMPARE(QDir(userDirPath()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void aNewSignInShowsTheNewsFromTheirTop()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        QJsonArray news;
        // Twenty entries make the panel scroll. The day is padded to two digits, so 7 gives
        // 2027-01-07.
        for (int day = 1; day <= 20; ++day)
            news << QJsonObject{{"date", QString("2027-01-%1").arg(day, 2, 10, QChar('0'))},
                                {"text", QString("News of day %1").arg(day)}};
        writeFile(m_fixture->dataDirectory() + "/dashboard.json", QJsonDocument(QJsonObject{{"news", news}}).toJson());
        openWindow();
        settle();
        const auto *panel = widget<QScrollArea>("scrollAreaBreakingNews");
        QScrollBar *bar = panel->verticalScrollBar();
        // The range must be above 0 before the bar is moved; otherwise its last position would be
        // the top and the final check would prove nothing.
        TRY_VERIFY(widget("widgetNews")->isVisible() && bar->maximum() > 0);
        bar->setValue(bar->maximum()); // the user reads the last news

        // The window is not reopened between the two sign-ins, so the bar still exists and could
        // keep its old position.
        press(menuButton("Disconnect me"));
        settle(CavesWidget::LoginPage);
        type(SignedInFixture::login);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
        type(PortalFixture::password);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
        settle();
        // Waits for the news to be back with something to scroll; only then does a value of 0 say
        // that the panel starts at its top.
        TRY_VERIFY(widget("widgetNews")->isVisible() && bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        const QWidget *first = widget("widgetNews")->findChildren<QLabel *>("newsDate").value(0);
        QVERIFY(first);
        // The date label is mapped into the viewport and must lie in it whole, which shows that
        // the first entry is really in view.
        QVERIFY(panel->viewport()->rect().contains(QRect(first->mapTo(panel->viewport(), QPoint()), first->size())));
    }

    void aSignOutShowsItsFirstStepWhileThePortalHoldsIt()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        // The portal keeps this request unanswered until release(), which freezes the sign-out in
        // its first step.
        m_fixture->inject("getSession", Fault::hold());
        press(menuButton("Disconnect me"));
        // Once the portal holds the request, the page is known to be waiting for it and cannot
        // move on during the checks.
        TRY_COMPARE(m_fixture->held(), 1);
        QCOMPARE(page(), CavesWidget::UpdatePage);
        const auto *log = widget<QTreeWidget>("majlist");
        TRY_COMPARE(log->topLevelItemCount(), 1);
        QCOMPARE(log->topLevelItem(0)->text(0), "Connecting to the portal");
        // Not a step is done, yet the bar is drawn.
        auto *bar = widget<QProgressBar>("majbar");
        QVERIFY(bar->isVisible() && bar->value() == 0);
        // Looks at the pixels instead of the properties: the bar counts as drawn when at least one
        // pixel is not fully transparent. The loops stop at the first one found.
        const QImage drawn = bar->grab().toImage();
        bool painted = false;
        for (int y = 0; y < drawn.height() && !painted; ++y) {
            for (int x = 0; x < drawn.width() && !painted; ++x)
                painted = qAlpha(drawn.pixel(x, y)) > 0;
        }
        QVERIFY(painted);
        // Without the answer the sign-out would never reach the sign-in page.
        m_fixture->release();
        settle(CavesWidget::LoginPage);
    }

    // One row per language, since the length of the translated texts decides what fits.
    void theCellarsPageIsWholeInTheSmallestWindow_data() { addLanguageRows(); }

    /// A long cellar name and a dashboard of news, sales and comments in a window of 800 by 600: the section
    /// titles keep whole letters, every part of every card is in view or a scroll bar leads to it, and the counters
    /// keep their icons in the cellar column.
    void theCellarsPageIsWholeInTheSmallestWindow()
    {
        QFETCH(QString, language);
        // Set up before the window is opened, so that its texts are built in this language. It
        // lasts until the end of the test.
        const TestLanguage texts(language);
        QVERIFY(texts.ready());
        m_fixture = std::make_unique<SignedInFixture>(40);
        const QString name = "The cellar under the old house by the river, behind the barn";
        // Changed in the local database before the window opens, so that the cellar's button is
        // built with the long name from the start.
        LocalData(Application::instance()->database()).updateCave(m_fixture->cellarId(), {{"Cave_name", name}});
        QJsonObject dashboard = fullDashboard();
        dashboard["comments"] =
            QJsonArray{QJsonObject{{"author", "Bob"}, {"title", "Fine"}, {"comment", "Round and long."}, {"rating", 7}},
                       QJsonObject{{"author", "Ann"}, {"title", "Young"}, {"comment", "Wait."}, {"rating", 4}}};
        writeFile(m_fixture->dataDirectory() + "/dashboard.json", QJsonDocument(dashboard).toJson());
        openWindow();
        m_window->resize(800, 600);
        // Also shows that the window accepts this size, so its contents do not force a larger
        // minimum.
        TRY_COMPARE(m_window->size(), QSize(800, 600));
        settle();
        TRY_VERIFY(widget("widgetComments")->isVisible() && widget("widgetIncommingSales")->isVisible());

        const auto *window =
            m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        auto *news = widget<QScrollArea>("scrollAreaBreakingNews");
        // Two areas are nested: the window's own must lead to the news panel, and the panel to the
        // parts inside it, which are checked further down.
        QVERIFY(reachable(window, news));
        for (const char *title :
             {"labelPostIt", "labelNews", "labelEvents", "labelRunningSales", "labelIncommingSales", "labelComments"}) {
            const auto *label = widget<QLabel>(title);
            QVERIFY2(label->isVisible(), title);
            // The height of a wrapped label depends on its width, that of a single line does not.
            // Besides the label as a whole, its contents rectangle must hold one full line, or
            // margins could still cut the letters.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QTRY_VERIFY2_WITH_TIMEOUT(
                label->height() >= needed && label->contentsRect().height() >= label->fontMetrics().height(),
                qPrintable(QString("%1: %2 high for %3").arg(title).arg(label->height()).arg(needed)), patienceMs);
        }

        // Lists the parts that cannot be brought into view whole, with class and object name, so
        // that a failure says which they are. It is evaluated anew at each poll while the layout
        // is settling.
        const auto cutParts = [news] {
            QList<const QWidget *> parts;
            const auto add = [&parts](const QWidget *item, const QStringList &names) {
                for (const QString &name : names)
                    parts << child(item, name);
            };
            // The card is checked and also each of its texts: a card can be in reach while a label
            // inside it is cut.
            for (const SaleWidget *card : news->findChildren<SaleWidget *>()) {
                parts << card;
                add(card, {"periodLabel", "priceLabel", "headlineLabel", "upperLineLabel", "lowerLineLabel",
                           "countLabel", "colorLabel", "descriptionLabel", "saleLinkLabel", "termsLabel"});
            }
            for (const infoelement *comment : news->findChildren<infoelement *>()) {
                parts << comment;
                add(comment, {"labelTitle", "labelNote", "labelComment", "labelAuthor"});
            }
            for (const QLabel *text : news->findChildren<QLabel *>("newsText"))
                parts << text;
            QStringList cut;
            for (const QWidget *part : parts) {
                // Parts that the card itself hides are left out; isVisibleTo() asks only about the
                // levels up to the page.
                if (part->isVisibleTo(news->widget()) && !reachable(news, part))
                    cut << QString("%1 %2").arg(part->metaObject()->className(), part->objectName());
            }
            return cut;
        };
        // At least three cards must exist, otherwise the empty list expected next could come from
        // an empty panel.
        TRY_VERIFY(news->findChildren<SaleWidget *>().size() >= 3);
        TRY_COMPARE(cutParts(), QStringList());
        // Here the sections stand in one column, which needs no scrolling sideways.
        QVERIFY(!news->horizontalScrollBar()->isVisible());

        // The long name gives way to the count, which stays whole, and is shown whole in its tool tip.
        const auto *menu = widget<QScrollArea>("sa_menu");
        const QString count =
            " - " + CaveWidget::bottleCountText(m_fixture->localCount("Bouteille", "Bouteille_dSortie IS NULL"));
        // The search goes by the button's full text, which stays unshortened; only what is drawn
        // is elided.
        const auto *cellarButton = qobject_cast<const ElidedButton *>(menuButton(name + count));
        QVERIFY(cellarButton);
        for (const QPushButton *button : menu->widget()->findChildren<QPushButton *>()) {
            if (button->isVisibleTo(menu->widget()))
                QVERIFY2(reachable(menu, button), qPrintable(button->text()));
        }
        QCOMPARE(cellarButton->toolTip(), name + count);
        // The drawn text is a start of the name, one ellipsis and the count. Cutting off the
        // length of the count plus 1 for the ellipsis leaves a piece that the name must begin
        // with.
        const QString shown = cellarButton->shownText();
        QVERIFY2(shown.endsWith(QStringLiteral("\u2026") + count) && name.startsWith(shown.chopped(count.size() + 1)),
                 qPrintable(shown));
    }

    // One row per language, as for the smallest window: longer link texts and titles need more
    // room.
    void theCellarsPageFitsAMaximisedSmallScreen_data() { addLanguageRows(); }

    /// A sample account of 300 bottles from 14 origins, with a cellarman, in the window that fills an 800 by 600
    /// screen below its title bar: the page needs no scrolling, the pie keeps its whole legend and the graph its
    /// height, and the links, which scroll, give way. The column ends with the pie once the logo is left out.
    void theCellarsPageFitsAMaximisedSmallScreen()
    {
        QFETCH(QString, language);
        const TestLanguage texts(language);
        QVERIFY(texts.ready());
        m_fixture = std::make_unique<SignedInFixture>(300);
        // The cellarman is added at the portal and reaches the local database only through the
        // synchronisation. The portal can be stopped after that, not before.
        m_fixture->addCellarman(SignedInFixture::login, "Les Chais du Port");
        QVERIFY(m_fixture->synchronize());
        m_fixture->stop();
        const QStringList regions{
            "Alsace",   "Beaujolais", "Bordeaux",  "Bourgogne",          "Corse",           "Languedoc-Roussillon",
            "Provence", "Savoie",     "Sud-Ouest", "Vallée de la Loire", "Vallée du Rhône", "Tokaj",
            "Piémont",  "Toscane"};
        QSqlQuery origins(Application::instance()->database());
        // Spreads the bottles over the origins by the remainder of their id. With 14 regions, id
        // 30 leaves 2 and becomes "Europe>Bordeaux"; the pie groups by the second level, so each
        // region is a slice.
        QVERIFY(
            origins.prepare("UPDATE Bouteille SET Provenance_fullName = 'Europe>' || ? WHERE Bouteille_id % ? = ?"));
        for (int index = 0; index < regions.size(); ++index) {
            // Bound by position, so the order must follow the statement: the text, the divisor,
            // the remainder.
            origins.addBindValue(regions[index]);
            origins.addBindValue(int(regions.size()));
            origins.addBindValue(index);
            QVERIFY(origins.exec());
        }
        openWindow();
        m_window->resize(800, 581);
        TRY_COMPARE(m_window->size(), QSize(800, 581));
        settle();
        // This link comes with the cellarman and makes the list of links longer. menuButton()
        // itself ends the program if the link is missing.
        QVERIFY(menuButton(QCoreApplication::translate("CavesWidget", "My order")));

        const auto *pie = widget("widget_2")->findChild<PieView *>();
        QVERIFY(pie);
        QCOMPARE(pie->model()->rowCount(), regions.size());
        const auto *window =
            m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        const auto *column = widget("mi_gerer");
        const auto *links = widget("sa_menu");
        const auto *logo = widget("w_logo_gerer");
        const auto *graph = widget("mi_evol")->findChild<THLineGraph *>();
        QVERIFY(graph);
        // The lower edge of a part in the column's coordinates, so that parts with different
        // parents can be compared.
        const auto bottomIn = [column](const QWidget *part) {
            return part->mapTo(column, QPoint(0, part->height())).y();
        };
        // Describes the layout in one text, with -1 for a hidden part. It serves both to notice
        // that the layout still moves and as the message of a failed check.
        const auto layoutText = [&] {
            QStringList parts;
            for (const char *name : {"w_header", "labelWelcome", "sa_menu", "widget_2", "line_4", "w_logo_gerer"}) {
                const QWidget *part = widget(name);
                parts << QString("%1 %2 at %3").arg(name).arg(part->isVisible() ? part->height() : -1).arg(part->y());
            }
            return QString("the window scrolls by %1, the column is %2 high: %3")
                .arg(window->verticalScrollBar()->maximum())
                .arg(column->height())
                .arg(parts.join(", "));
        };
        // New buttons are placed, and the least heights climb to the window, over several turns of the event loop.
        QString last;
        // Counts the polls in a row that gave the same text. A single change sets it back to 0,
        // and five repeats count as settled.
        int unchanged = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QString now = layoutText();
                unchanged = now == last ? unchanged + 1 : 0;
                last = now;
                return unchanged >= 5;
            },
            patienceMs));

        // One line of text per region, the least height at which the legend shows without
        // scrolling.
        const int legend = int(regions.size()) * pie->fontMetrics().height();
        QVERIFY2(pie->viewport()->height() >= legend && bottomIn(pie) <= column->height(), qPrintable(last));
        QVERIFY2(window->verticalScrollBar()->maximum() == 0, qPrintable(last));
        // The links give way, yet keep room for a few of them.
        QVERIFY2(bottomIn(links) <= pie->mapTo(column, QPoint()).y() && links->height() >= 150, qPrintable(last));
        // The graph's place is taken within the scrolled page but compared with the viewport. That
        // is valid because the page has just been found not to scroll, so the two share an origin.
        const QRect shownGraph = graph->rect().translated(graph->mapTo(window->widget(), QPoint()));
        QVERIFY(window->viewport()->rect().contains(shownGraph));
        QVERIFY2(graph->height() >= 180, qPrintable(QString::number(graph->height())));
        // No empty band below the pie: a logo too low to be read is left out with its line, and takes no room.
        QVERIFY2(logo->isVisible() ? logo->height() >= 40 : column->height() - bottomIn(pie) <= 10, qPrintable(last));
    }

    /// On the sign-in page in French, in a window of 800 by 600, every stop of Tab shows that it has the keyboard:
    /// the account and the password by their frame, not by the caret alone.
    void theSignInStopsShowTheKeyboard()
    {
        const TestLanguage french("fr");
        m_fixture = std::make_unique<SignedInFixture>(1);
        // The fixture provides the portal, but its profile is removed, so that the window opens on
        // the sign-in page.
        SignedInFixture::removeLocalDatabase();
        Application::instance()->remoteData()->setUser({});
        openWindow();
        m_window->resize(800, 600);
        settle(CavesWidget::LoginPage);
        m_window->activateWindow();
        // A widget has the keyboard focus, and draws it, only in the active window; without this
        // wait the stops could look unfocused.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        VERIFY_STOPS_SEEN(widget("le_login"), m_window.get());
        QVERIFY(drawsFocus(widget("le_login"), widget("pb_demarrer")));
    }

    /// On the cellars page in French, in a window of 800 by 600, with news, events, sales and comments: every stop of
    /// Tab shows that it has the keyboard and none is a scroll area; Return on a link does what Space does.
    void theCellarsPageStopsShowTheKeyboard()
    {
        const TestLanguage french("fr");
        m_fixture = std::make_unique<SignedInFixture>(20);
        writeFile(m_fixture->dataDirectory() + "/dashboard.json", QJsonDocument(fullDashboard()).toJson());
        openWindow();
        m_window->resize(800, 600);
        settle();
        // The comments must be there before the stops are visited, as the dashboard arrives after
        // the page and may bring stops of its own.
        TRY_VERIFY(widget("widgetComments")->isVisible());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QPushButton *cellar = menuButton(menuTexts().value(0));
        VERIFY_STOPS_SEEN(cellar, m_window.get());

        // Space, Return and Enter must each open the cellar from the focused link. The first turn
        // creates the tab; the later ones go back to the home tab and must return to that same
        // tab, so the count stays 2.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            tabs()->setCurrentIndex(0);
            // Looked up again in each turn, as the page may have made its buttons anew.
            cellar = menuButton(menuTexts().value(0));
            dismissMessages(); // the notice of the tab opened before
            cellar->setFocus(Qt::TabFocusReason);
            pressKey(key);
            QVERIFY2(tabs()->count() == 2 && tabs()->currentIndex() == 1, qPrintable(QKeySequence(key).toString()));
        }
    }

    /// On the batch page in French, in a window of 800 by 600, the keyboard alone fills in the rating and the
    /// comment: Tab leaves the comment without typing into it, and every stop shows that it has the keyboard.
    void theBatchPageKeysLeaveTheComment()
    {
        const TestLanguage french("fr");
        m_fixture = std::make_unique<SignedInFixture>(5);
        openWindow();
        m_window->resize(800, 600);
        settle();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        press(menuButton(batchText()));
        QCOMPARE(page(), CavesWidget::BatchConsumptionPage);
        auto *rating = widget<QComboBox>("cb_note");
        auto *comment = widget<QTextEdit>("lab_com");
        rating->setFocus(Qt::TabFocusReason);
        // One step down takes the rating from index 0 to 1, which is checked at the end to show
        // that the keys typed later did not change it.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), comment);
        // Sent to the window that has the focus, so the letters reach the comment only if Tab
        // really led there.
        for (const char letter : std::string_view("Fruity"))
            QTest::keyClick(QGuiApplication::focusWindow(), letter);
        // A QTextEdit takes Tab as a character by default, which would trap the keyboard in the
        // comment. Here it must move the focus and leave the text as typed.
        pressKey(Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != comment, qPrintable(comment->toPlainText()));
        QCOMPARE(comment->toPlainText(), "Fruity");
        // The way back must work too, and without adding anything to the rating or the comment.
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), comment);
        QCOMPARE(rating->currentIndex(), 1);
        VERIFY_STOPS_SEEN(widget("pb_conso_termine"), m_window.get());
    }

    void aBrokenLocalVersionKeepsTheButtons()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        // Dropped once the start is over, so that only the synchronisation started by hand meets
        // the missing table.
        runSql(Application::instance()->database(), "DROP TABLE Version");
        press(menuButton("Synchronize / update"));
        QString failure;
        // The box is armed before the call is queued, so that it is answered whenever the event
        // loop gets to it.
        onNextMessageBox(&failure);
        // As the button would, but not through the toolkit's mouse handling, which leaks when an exception crosses it.
        QMetaObject::invokeMethod(home(), "pb_maj_slot", Qt::QueuedConnection);
        TRY_VERIFY(failure.startsWith("Exception thrown: SQL failure"));
        // After the exception the user must be able to try again or go back, and the page must no
        // longer count as synchronising, since a synchronisation in progress holds back the
        // closing of the window.
        QVERIFY(widget("pb_maj")->isVisible() && widget("pb_backmaj")->isVisible());
        QVERIFY(!home()->isSynchronising());
    }

    // One row per language: the sentence around the portal's reason is translated, so its length
    // changes where the lines break.
    void aLongFailureIsShownWhole_data() { addLanguageRows(); }

    /// A failure higher than the log's box, that needs one line more beside the log's scroll bar than without it: the
    /// bar comes only once the failure is in. Every row keeps the height its wrapped text needs at the width left
    /// beside the bar, and the log shows the end of the failure. In a large window the log takes the room and needs no
    /// bar; back in the small one the rows grow again.
    void aLongFailureIsShownWhole()
    {
        QFETCH(QString, language);
        const TestLanguage texts(language);
        QVERIFY(texts.ready());
        m_fixture = std::make_unique<SignedInFixture>();
        // The synchronisation at the start fails with a short reason, which leaves the window on
        // the update page with its log in view, ready to be measured.
        m_fixture->inject("countUserRecords", Fault::error("Closed"));
        openWindow();
        m_window->resize(800, 600);
        TRY_VERIFY(widget("pb_majnok")->isVisible());
        auto *log = widget<QTreeWidget>("majlist");
        const QScrollBar *bar = log->verticalScrollBar();

        // The room an item keeps free on each side of its text, which has to be taken off twice to
        // get the width for wrapping.
        const int margin = log->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, log) + 1;
        // The text width without the scroll bar; if the bar is showing, its width is added back
        // first. With a hidden bar, a viewport of 500, a margin of 3 and a bar of 16, wide is 494
        // and narrow 478.
        const int wide = log->viewport()->width() + (bar->isVisible() ? bar->sizeHint().width() : 0) - 2 * margin;
        const int narrow = wide - bar->sizeHint().width();
        const QString failure = QCoreApplication::translate("CSynchro", "The synchronisation failed: %1");
        const QByteArray end = "; come back then";
        QByteArray reason = "The portal is closed for the harvest";
        // The height of the whole failure message, translated sentence included, when wrapped at
        // the given width.
        const auto height = [&](int width) {
            return log->fontMetrics()
                .boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, failure.arg(QString::fromLatin1(reason + end)))
                .height();
        };
        const QList<QByteArray> words =
            QByteArray("until the end of the month, while the cellar master checks every account and bottle")
                .split(' ');
        // Adds one word at a time, starting over at the end of the list, until the message is
        // higher than the box and also wraps to a different height beside the bar. Both depend on
        // font and language, so the length is found by measuring instead of being fixed.
        for (qsizetype next = 0; height(narrow) == height(wide) || height(wide) <= widget("w_maj_central")->height();
             ++next) {
            // Stops the search if no length ever meets both conditions.
            QVERIFY(next < 100 * words.size());
            reason += ' ' + words[next % words.size()];
        }
        press(widget("pb_majnok"));
        // The first step fails, so that the log needs no bar until the failure is in.
        m_fixture->inject("getFieldsFromTable", Fault::error(reason + end));
        press(widget("pb_maj"));
        TRY_VERIFY(widget("pb_majnok")->isVisible());
        const QTreeWidgetItem *last = log->topLevelItem(log->topLevelItemCount() - 1);
        // The end of the reason must be there, so the message was not shortened on its way into
        // the log.
        QVERIFY(last->text(0).endsWith(end));

        // Rows whose text, wrapped at the width the row really has, needs more room than the row
        // gives. The widths are read at each call, so it holds with and without the bar.
        const auto cutRows = [log, margin] {
            QStringList cut;
            for (int index = 0; index < log->topLevelItemCount(); ++index) {
                const QTreeWidgetItem *item = log->topLevelItem(index);
                const QRect text = log->visualItemRect(item).adjusted(margin, 0, -margin, 0);
                const QRect needed = log->fontMetrics().boundingRect(text, Qt::TextWordWrap, item->text(0));
                if (needed.height() > text.height() || needed.width() > text.width())
                    cut << QString("%1 high for %2: %3").arg(text.height()).arg(needed.height()).arg(item->text(0));
            }
            return cut;
        };
        // The last row ends above the lower edge of the view, so the log has scrolled to the end
        // of the failure.
        const auto showsEnd = [log, last] { return log->visualItemRect(last).bottom() < log->viewport()->height(); };
        TRY_VERIFY(bar->isVisible());
        TRY_COMPARE(cutRows(), QStringList());
        TRY_VERIFY(showsEnd());

        // With more room the rows become wider and lower, and the bar must go. Going back checks
        // the opposite way: narrower rows must grow again and the end must come back into view.
        m_window->resize(1600, 1200);
        TRY_VERIFY(!bar->isVisible());
        TRY_COMPARE(cutRows(), QStringList());

        m_window->resize(800, 600);
        TRY_VERIFY(bar->isVisible());
        TRY_COMPARE(cutRows(), QStringList());
        TRY_VERIFY(showsEnd());
    }

    void closesAfterSendingTheLastChanges()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        // A change not yet sent, which gives the closing window something to synchronise.
        LocalData(Application::instance()->database()).updateCave(m_fixture->cellarId(), {{"Cave_name", "Renamed"}});
        m_window->move(150, 120);
        m_window->resize(600, 440);

        m_window->close();
        // The first close is held back while the change is being sent; the window then closes on
        // its own, without a second request.
        QVERIFY(m_window->isVisible());
        TRY_VERIFY(!m_window->isVisible());
        QCOMPARE(m_fixture->value("SELECT Cave_name FROM Cave WHERE Cave_id = ?", {m_fixture->cellarId()}).toString(),
                 "Renamed");
        // The window object is destroyed, so that the next one can know its geometry only from the
        // stored settings.
        m_window.reset();

        // With no portal to send to, closing takes effect at once, as checked right after the
        // geometry.
        m_fixture->stop();
        openWindow();
        settle();
        QCOMPARE(m_window->pos(), QPoint(150, 120));
        QCOMPARE(m_window->size(), QSize(600, 440));
        m_window->close();
        QVERIFY(!m_window->isVisible());
        m_window.reset();

        // Stored for a larger screen, or for one that is gone: the window comes back whole on this one.
        QSettings("kvx_stock", "general").setValue("pos", QPoint(5000, -300));
        // Larger than the screen is expected to be, so the size must be brought down as well as
        // the position.
        QSettings("kvx_stock", "general").setValue("size", QSize(3000, 2000));
        openWindow();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(m_window->frameGeometry().topLeft()));
        // expandedTo() takes the larger value in each direction, so the result equals the
        // available size only if the window exceeds it in neither.
        QVERIFY(available.size().expandedTo(m_window->size()) == available.size());
        QVERIFY(m_window->isMaximized());
        m_window->close();
        m_window.reset();

        // Stored maximised, the window still waits for its caller to show it: shown earlier, it would start the
        // start-up, whose boxes wait for the user, before the splash's closing is armed. Restored, it takes the
        // normal geometry it had, and closed maximised it keeps that one stored.
        const QRect normal(available.topLeft() + QPoint(40, 30), QSize(640, 420));
        QSettings("kvx_stock", "general").setValue("pos", normal.topLeft());
        QSettings("kvx_stock", "general").setValue("size", normal.size());
        // The first run opens with the settings written above, the second with those that the
        // first stored while closing maximised. Had it stored the maximised size, the normal
        // geometry would be wrong in the second run.
        for (int run = 0; run < 2; ++run) {
            // Built directly, because the test must see the window between its construction and
            // show().
            m_window = std::make_unique<pc>();
            QVERIFY(!m_window->isVisible());
            m_window->show();
            QVERIFY(m_window->isMaximized());
            QCOMPARE(m_window->normalGeometry().size(), normal.size());
            m_window->close();
            m_window.reset();
        }
        QCOMPARE(QSettings("kvx_stock", "general").value("size").toSize(), normal.size());

        // A window as high as the screen, as the default one is on an 800 by 600 screen: a title bar would push its
        // bottom off the screen, so it fills the screen instead. A lower one keeps its size.
        for (const int height : {available.height(), available.height() - 100}) {
            // Reset in each turn: the window before may have been closed maximised, and the choice
            // must come from the height alone. The width stays 100 below the screen's, so it plays
            // no part.
            QSettings("kvx_stock", "general").setValue("showMaximized", false);
            QSettings("kvx_stock", "general").setValue("pos", available.topLeft());
            QSettings("kvx_stock", "general").setValue("size", QSize(available.width() - 100, height));
            openWindow();
            // Only the full height leads to a maximised window; 100 less leaves room for the title
            // bar.
            QCOMPARE(m_window->isMaximized(), height == available.height());
            // Maximised, it would be restored to its normal geometry, which the screen holds too.
            QVERIFY(
                available.contains(m_window->isMaximized() ? m_window->normalGeometry() : m_window->frameGeometry()));
            m_window->close();
            m_window.reset();
        }
    }

    void aRunningSynchronisationHoldsTheCloseEvenOffline()
    {
        m_fixture = std::make_unique<SignedInFixture>();
        openWindow();
        settle();
        // Injected after the synchronisation of the start has finished, so that the one started by
        // hand is the one held.
        m_fixture->inject("countUserRecords", Fault::hold());
        press(menuButton("Synchronize / update"));
        press(widget("pb_maj"));
        // The request has arrived and is unanswered, so the synchronisation is certain to be
        // running when the window is asked to close.
        TRY_COMPARE(m_fixture->held(), 1);
        QVERIFY(home()->isSynchronising());

        // Without a portal an idle window closes at once. Here the running synchronisation must
        // come first, and asking a second time must not force the window shut.
        m_fixture->stop();
        m_window->close();
        m_window->close();
        QVERIFY(m_window->isVisible());
        // Once the held request is let go the synchronisation can end, and the close asked for
        // earlier takes place without another request.
        m_fixture->release();
        TRY_VERIFY(!m_window->isVisible());
        QVERIFY(!home()->isSynchronising());
    }
};

TAVERNOL_TEST(HomePageTest)
#include "tst_homepage.moc"

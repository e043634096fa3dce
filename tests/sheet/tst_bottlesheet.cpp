/*
 * Drives a cellar's tab against a running portal fixture and checks the sheet, menus and dialogs
 * that act on the selected bottles. A typical test prepares rows in the local database, opens the
 * tab, selects bottles by clicking their tiles, then triggers an action. Dialogs are modal, so the
 * handler that will answer one is registered before the action that opens it. Results are then
 * read back from the local database, the in-memory cave, the portal or the messages shown. The tab
 * and the fixture are rebuilt for each test and each data row, and the tab goes first at the end.
 */
#include "application.h"
#include "appreciationline.h"
#include "apprecier.h"
#include "bottlesheet.h"
#include "boutelement.h"
#include "cartethread.h"
#include "cavewidget.h"
#include "checkedsql.h"
#include "ficmodif.h"
#include "filemodes.h"
#include "headerwine.h"
#include "httppixmap.h"
#include "labelpictures.h"
#include "localdata.h"
#include "paths.h"
#include "propertyelement.h"
#include "readerfixture.h"
#include "signedinfixture.h"
#include "storagewidget.h"
#include "tabviews.h"
#include "testing.h"
#include "tileview.h"
#include "twodevicesfixture.h"
#include "usersettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

#include <optional>
#include <string_view>

/// The sheet of the selected bottles and every action on them, through the real tab, with the real portal.
class BottleSheetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_portal;
    // Declared after the portal, so that it is destroyed before it even when nothing resets the
    // two by hand.
    std::unique_ptr<CaveWidget> m_tab;

    QSqlDatabase &db() const { return Application::instance()->database(); }
    // The entry for this cellar is put in by openTab(), so the tests call this only after it.
    Cave &cave() const { return Application::instance()->cave(m_portal->cellarId()); }
    QVariant column(quint64 bottle, const QString &name) const
    {
        // The name is spliced into the statement rather than bound, so it may be a whole SQL
        // expression: editsEachField() passes "Bouteille_gardeMin || '-' || Bouteille_gardeMax"
        // and gets "3-33". The tests take an invalid result for a row that is gone, and a null one
        // for a column without a value.
        return m_portal->localValue(QString("SELECT %1 FROM Bouteille WHERE Bouteille_id = ?").arg(name), {bottle});
    }
    void exec(const QString &statement, const QVariantList &values = {}) const { runSql(db(), statement, values); }

    /// Present bottles of the cellar, in ascending order of id.
    QList<quint64> presentBottles() const
    {
        QList<quint64> ids;
        // The ascending order is part of the contract: tests take first() and fixed positions for
        // bottles to act on, and last() as the greatest id among the present ones.
        QSqlQuery query = runSql(db(), "SELECT Bouteille_id FROM Bouteille WHERE Bouteille_dSortie IS NULL "
                                       "ORDER BY Bouteille_id");
        while (query.next())
            ids << query.value(0).toULongLong();
        return ids;
    }

    /// The first present bottle of another wine than the given one.
    quint64 otherWine(quint64 bottle) const
    {
        // With bottles 1 and 2 of one wine and 3 of another, bottle 1 gives 3. MIN over no row is
        // NULL, which becomes 0 here, so 0 means that every present bottle has the same wine.
        return m_portal
            ->localValue("SELECT MIN(Bouteille_id) FROM Bouteille WHERE Bouteille_dSortie IS NULL "
                         "AND Vin_id != (SELECT Vin_id FROM Bouteille WHERE Bouteille_id = ?)",
                         {bottle})
            .toULongLong();
    }

    static bool said(const QString &text)
    {
        // Matches a part of a message, for texts that come wrapped in others, as a portal's error
        // does. Where the whole message is known, the tests use contains() on the list itself.
        return std::ranges::any_of(shownMessages(), [&text](const QString &shown) { return shown.contains(text); });
    }

    // The map goes from a cellar's id to a cellarman's. Empty, it gives an ordinary cellar; with
    // this cellar as a key, the tab is that of a cellarman; with another cellar as a key, the tab
    // is the user's own and offers deposits. Rows that a test needs must be in the database before
    // this call. A failed check here returns from this helper alone, and the caller goes on with
    // the test marked as failed.
    void openTab(const QHash<quint64, quint64> &cellarmen = {})
    {
        // The tab receives an id and not the Cave, so the Cave has to be registered under that id
        // before the tab is built.
        Application::instance()->caves().insert(m_portal->cellarId(), Cave("Ma cave"));
        m_tab = std::make_unique<CaveWidget>(m_portal->cellarId(), 7, cellarmen);
        m_tab->resize(1280, 860);
        m_tab->show();
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));
        dismissMessages();
    }

    boutelement *tile(quint64 bottle) const
    {
        // The view is scrolled to the bottle and the events run before the tile is asked for. The
        // result may be null, as for a bottle that the current view leaves out, so callers check
        // it or know that the bottle is shown. Ask again after any action rather than keep the
        // pointer.
        auto *view = child<TileView>(m_tab.get(), "sa_cave");
        view->scrollToBottle(bottle, 0);
        QCoreApplication::processEvents();
        return view->tile(bottle);
    }

    /// Clicks the tile of the first bottle, then Ctrl-clicks the others.
    void select(const QList<quint64> &bottles)
    {
        // The plain click starts a new selection and the Ctrl-clicks extend it, so what was
        // selected before doesn't count. Each bottle must be in the current view: a consumed one
        // needs a click on "tb_consom" first.
        for (qsizetype i = 0; i < bottles.size(); ++i) {
            boutelement *shown = tile(bottles[i]);
            QVERIFY2(shown, "the bottle has no tile");
            click(shown, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
        // Compared as a set, since the order of the clicks is of no matter to the selection. This
        // also catches a bottle left over from an earlier selection.
        QCOMPARE(m_tab->selectedBottleIds(), Cave::IdSet(bottles.begin(), bottles.end()));
    }

    void trigger(const QString &action) const
    {
        QAction *found = child<QAction>(m_tab.get(), action);
        // QAction::trigger() does nothing on a disabled action, so without this check the test
        // would fail further on, for a reason that is hard to trace.
        QVERIFY2(found->isEnabled(), qPrintable(action));
        found->trigger();
        // The dialogs run inside trigger(), so by now each registered handler must have had its
        // dialog. One left over means that the action opened fewer dialogs than the test expected.
        QCOMPARE(pendingDialogs(), 0);
    }

    /// Answers the next field editor, then validates it.
    static void answer(const std::function<void(ficmodif *)> &fill)
    {
        // The handler runs later, once an action has opened the dialog, hence the copy of fill.
        // What fill itself captures by reference must live until then, which holds as long as the
        // test triggers the action in the same scope. The click on "pb_ok" is queued, so it comes
        // after the handler has returned and the dialog is back in its own event loop.
        onNextDialog([fill](QDialog *dialog) {
            auto *editor = qobject_cast<ficmodif *>(dialog);
            QVERIFY(editor);
            fill(editor);
            QMetaObject::invokeMethod(child<QPushButton>(editor, "pb_ok"), &QPushButton::click, Qt::QueuedConnection);
        });
    }

    /// The key goes to the tile area of the active tab, as a user's would.
    void pressDelete()
    {
        // A message still on the screen could hold the keyboard, so messages go before the tab is
        // activated and the key is sent.
        dismissMessages();
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));
        QTest::keyClick(child(m_tab.get(), "sa_cave"), Qt::Key_Delete);
    }

    // Looked up at each call. The sheet is a child of the tab, so it can't be used once m_tab is
    // reset.
    BottleSheet *sheet() const { return m_tab->findChild<BottleSheet *>(); }
    // The page "sw_monosel" is there for a selection of exactly one bottle. With none, or with
    // several, the stack shows another page.
    bool showsSheet() const
    {
        return child<QStackedWidget>(m_tab.get(), "sw_detail")->currentWidget()->objectName() == "sw_monosel";
    }

    /// The cards of one box of the sheet, by title.
    QMap<QString, propertyelement *> cards(const QString &box) const
    {
        // Keyed by title, so of two visible cards with the same title only the later one would be
        // kept. Hidden cards are left out, which makes an empty map mean that the box shows
        // nothing. Items of the layout that hold no widget give a null cast and are passed over.
        QMap<QString, propertyelement *> found;
        QCoreApplication::processEvents();
        QLayout *layout = child<QLayout>(sheet(), box);
        for (int i = 0; i < layout->count(); ++i) {
            if (auto *card = qobject_cast<propertyelement *>(layout->itemAt(i)->widget()); card && !card->isHidden())
                found.insert(card->title(), card);
        }
        return found;
    }

    int presentCount() const
    {
        // Each present bottle falls in one of the three groups by its period of keeping. The sum
        // therefore drops by exactly 1 when a bottle is consumed, whichever group it was in, and
        // comes back when it is restored.
        const LocalData local(db());
        const quint64 cellar = m_portal->cellarId();
        return local.countBottlesToKeep(cellar) + local.countBottlesOptimized(cellar)
               + local.countBottlesToConsume(cellar);
    }

private slots:
    // Qt Test runs this before each test function and before each row of its data, so no test sees
    // the rows, settings or messages of another. The settings and the list of messages outlive the
    // fixture, hence the explicit clearing.
    void init()
    {
        m_portal = std::make_unique<SignedInFixture>(60);
        userSettings().clear(); // the view mode that a test chooses is remembered
        shownMessages().clear();
    }

    void cleanup()
    {
        // The tab goes while the portal, the database and the application's data behind it are
        // still there. Qt Test calls this after a failed test too, so a test may return early
        // without tidying the tab.
        m_tab.reset();
        m_portal.reset();
    }

    void showsOneBottleLiterallyAndTwoAsARecap()
    {
        const quint64 bottle = presentBottles().first();
        // Each value has a trap. The comment holds markup that must show as typed; the address has
        // capitals and no scheme; the barcode has spaces around it; the price has one decimal and
        // must show two. In the grape list "£££" separates the grapes and "@@@" ends a prefix that
        // isn't shown: "1@@@Syrah£££Grenache" gives " - Syrah" and " - Grenache". The update comes
        // before openTab(), so that the tab starts from these values.
        exec("UPDATE Bouteille SET Bouteille_comment = '<b>x</b>', Company_website = 'WWW.Example.org/Cave', "
             "Cepage_list = '1@@@Syrah£££Grenache', Bouteille_EAN13 = ' 3760000000017 ', "
             "Bouteille_prix = 12.5 WHERE Bouteille_id = ?",
             {bottle});
        openTab();
        QVERIFY(!showsSheet());
        select({bottle});
        QVERIFY(showsSheet());

        // Taken once into a map, as each call of cards() runs the event loop and walks the layout
        // again. The pointers hold only until the selection changes.
        const auto general = cards("vl_fiche");
        for (const char *title :
             {"Vintage", "Period of keeping", "Origin", "Format", "Incoming date", "Color", "Storage"})
            QVERIFY2(general.contains(title), title);
        QCOMPARE(general["Vintage"]->text(), "<qt>" + column(bottle, "Vin_millesime").toString() + "</qt>");
        QCOMPARE(general["Storage"]->kind(), ficmodif::Storage);
        QCOMPARE(cards("vl_fiche_cepage")["Grape(s)"]->text(), "<qt> - Syrah<br/><br/> - Grenache</qt>");

        const auto various = cards("vl_fiche_divers");
        QCOMPARE(various["Free comment"]->text(), "<qt>&lt;b&gt;x&lt;/b&gt;</qt>");
        QCOMPARE(various["Price"]->text(), "<qt>12.50</qt>");
        QCOMPARE(various["Barcode (EAN13)"]->text(), "<qt>3760000000017</qt>");
        QVERIFY(!various.contains("Electronic tag"));
        QCOMPARE(cards("vl_fiche_producteur")["Web site"]->text(),
                 "<qt><a href=\"http://www.example.org/cave\">http://www.example.org/cave</a></qt>");
        QCOMPARE(cards("vl_fiche_fournisseur")["City"]->text(), "<qt>21000<br>Dijon</qt>");
        QCOMPARE(child<QToolButton>(sheet(), "pb_bout_consommer")->text(), "Consume");
        // No cellarman was given to openTab(), so there is nobody to deposit the bottle with.
        // anOwnCellarAsksForADeposit() covers the case where the button shows.
        QVERIFY(child<QToolButton>(sheet(), "pb_bout_depot")->isHidden());

        // With two bottles the recap takes the place of the sheet, and the cards of the single
        // bottle have to go as well: changing the page alone would leave them to be found below.
        select({bottle, otherWine(bottle)});
        QVERIFY(!showsSheet());
        QVERIFY(cards("vl_fiche").isEmpty());
    }

    /// A tab 1280 wide gives the sheet room for its longest titles on one line, in French too; at 800 a long title
    /// takes two lines, whole, and the sheet scrolls to the cards below.
    void theSheetsTitlesShowWholeWhenThereIsRoom_data() { addLanguageRows(); }

    void theSheetsTitlesShowWholeWhenThereIsRoom()
    {
        QFETCH(QString, language);
        // Built before openTab(), so that the widgets take their texts in this language from the
        // start, and kept to the end of the test.
        const TestLanguage texts(language);
        QVERIFY(texts.ready());
        const quint64 bottle = presentBottles().first();
        openTab();
        // Low enough for the cards to need a scroll bar, which takes from their width.
        m_tab->resize(1280, 600);
        select({bottle});
        QTRY_VERIFY(child<QScrollArea>(sheet(), "scrollArea_general")->verticalScrollBar()->isVisible());
        // The last argument is the number of lines that a title may take, and the result lists the
        // titles that don't fit, which the failure message then prints. The scroll bar must be
        // there first, since it narrows the cards: measured earlier, a title could pass that is
        // cut a moment later.
        QStringList cut = cutSheetTitles(m_tab.get(), 1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));

        m_tab->resize(800, 600);
        auto *general = child<QScrollArea>(sheet(), "scrollArea_general");
        QTRY_VERIFY(general->verticalScrollBar()->maximum() > 0);
        cut = cutSheetTitles(m_tab.get(), 2);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        const QList<propertyelement *> shown = cards("vl_fiche").values();
        // Brings the card's rectangle into the viewport's coordinates, which already take the
        // scrolling into account. A card cut by an edge, even by one pixel, doesn't count as
        // whole.
        const auto whole = [general](const QWidget *card) {
            return general->viewport()->rect().contains(
                QRect(card->mapTo(general->viewport(), QPoint()), card->size()));
        };
        // At least four cards must be whole without scrolling. The check also proves that the list
        // isn't empty, which std::ranges::max() below requires.
        QVERIFY(std::ranges::count_if(shown, whole) >= 4);
        general->verticalScrollBar()->setValue(general->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // The card with the greatest y must be whole once the bar is at its end. If the contents
        // were sized too short for titles of two lines, it would stay cut with nothing left to
        // scroll.
        const auto lowest = std::ranges::max(shown, {}, [](const QWidget *card) { return card->y(); });
        QVERIFY(whole(lowest));
    }

    // Pairs what the user typed with the rich text shown. A missing scheme becomes http, an
    // existing one is kept, and capitals are lowered. Text that can't be read as an address, such
    // as one with a quote in it or "::", is shown escaped and without a link, so its characters
    // can't end the href attribute. An empty site gives an empty string, without even the "<qt>"
    // around it.
    void buildsSafeLinks_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no scheme") << "Vins.fr"
                                   << "<qt><a href=\"http://vins.fr\">http://vins.fr</a></qt>";
        QTest::newRow("secure") << "HTTPS://vins.fr/a"
                                << "<qt><a href=\"https://vins.fr/a\">https://vins.fr/a</a></qt>";
        QTest::newRow("quote") << "vins.fr\" onclick=\"x"
                               << "<qt>vins.fr&quot; onclick=&quot;x</qt>";
        QTest::newRow("no address") << "::"
                                    << "<qt>::</qt>";
        QTest::newRow("empty") << ""
                               << "";
    }

    void buildsSafeLinks()
    {
        QFETCH(QString, site);
        QFETCH(QString, shown);
        QCOMPARE(siteLink(site), shown);
    }

    void consumesWithANoteThenRestores()
    {
        const QList<quint64> bottles = presentBottles();
        const quint64 bottle = bottles.first();
        // The tag is set so that its removal can be seen: consuming has to empty Tag_sn, and
        // restoring must not bring it back.
        exec("UPDATE Bouteille SET Tag_sn = '77' WHERE Bouteille_id = ?", {bottle});
        openTab();
        const int before = presentCount();
        QSignalSpy refreshed(m_tab.get(), &CaveWidget::refresh_caves_info);
        select({bottle});

        // A moment in the past, so that the checks below tell the time chosen in the dialog from
        // the time of the click.
        const QDateTime moment(QDate(2024, 5, 17), QTime(20, 30));
        answer([&moment](ficmodif *editor) {
            child<QDateEdit>(editor, "dateEdit")->setDate(moment.date());
            child<QTimeEdit>(editor, "timeEdit")->setTime(moment.time());
            child<QGroupBox>(editor, "gr_app_note")->setChecked(true);
            auto *rating = child<QComboBox>(editor, "cb_note");
            // Chosen by its data and not by its position, as the list starts with an item for no
            // rating and positions are therefore shifted from the ratings.
            rating->setCurrentIndex(rating->findData(7));
            child<QTextEdit>(editor, "lab_com")->setPlainText("Fine <b>tannins</b>");
        });
        click(child<QToolButton>(sheet(), "pb_bout_consommer"));
        QCOMPARE(pendingDialogs(), 0);

        // The same moment must be the bottle's way out and the stamp of its note. The note has
        // syncState 1, for a row that the portal hasn't received, and the bottle 2, for a row that
        // the portal has and that changed here.
        QCOMPARE(column(bottle, "Bouteille_dSortie").toString(), "2024-05-17 20:30:00");
        QCOMPARE(column(bottle, "Tag_sn").toString(), "");
        QCOMPARE(column(bottle, "TagCategory_id").toInt(), 5);
        QCOMPARE(column(bottle, "syncState").toInt(), 2);
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 7 AND "
                                                              "Appreciation_commentaire = 'Fine <b>tannins</b>' AND "
                                                              "Appreciation_isEnabled = 2 AND syncState = 1 AND "
                                                              "Appreciation_ddm = '2024-05-17 20:30:00'")
                                                          .arg(bottle)),
                 1);
        QCOMPARE(presentCount(), before - 1);
        // One signal for the whole action. A second one would mean that the caves are refreshed
        // for each step of it.
        QCOMPARE(refreshed.size(), 1);
        QVERIFY(m_tab->selectedBottleIds().isEmpty());
        QVERIFY(!showsSheet());
        // The database and the Cave in memory are written separately, so both are checked. A
        // bottle consumed in the table alone would stay among the present ones until the next
        // loading.
        QVERIFY(cave().bottle(bottle)->isConsumed());
        QCOMPARE(cave().bottle(bottle)->appreciations().size(), 1);
        QVERIFY(shownMessages().contains("The bottle have been consumed"));

        // The consumed bottle has left the view of the present ones. This button brings the
        // consumed ones in, without which select() would find no tile.
        QTest::mouseClick(child(m_tab.get(), "tb_consom"), Qt::LeftButton);
        select({bottle});
        QCOMPARE(child<QToolButton>(sheet(), "pb_bout_consommer")->text(), "Restore");
        trigger("restoreAction");
        // Restoring undoes the way out only: the date is NULL again, while the tag stays empty and
        // the note written at the consumption is kept.
        QVERIFY(column(bottle, "Bouteille_dSortie").isNull());
        QCOMPARE(column(bottle, "Tag_sn").toString(), "");
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1").arg(bottle)), 1);
        QCOMPARE(presentCount(), before);
        // The spy has counted since before the consumption, so 2 stands for one refresh by each of
        // the two actions.
        QCOMPARE(refreshed.size(), 2);
        QVERIFY(!cave().bottle(bottle)->isConsumed());
    }

    // The last column counts the notes added for two bottles, hence 0 or 2. An unticked box wins
    // over anything typed under it. In a ticked one, a rating of 0 with no comment is nothing to
    // write, while a comment makes a note even with the rating 0.
    void writesANoteOnlyWhenThereIsOne_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<int>("notes");
        QTest::newRow("no note asked") << false << 6 << "kept aside" << 0;
        QTest::newRow("rating 0 alone") << true << 0 << "" << 0;
        QTest::newRow("rating 0 and a comment") << true << 0 << "flat" << 2;
        QTest::newRow("a rating") << true << 3 << "" << 2;
    }

    void writesANoteOnlyWhenThereIsOne()
    {
        QFETCH(bool, checked);
        QFETCH(int, rating);
        QFETCH(QString, comment);
        QFETCH(int, notes);
        const QList<quint64> bottles = presentBottles().mid(0, 2);
        openTab();
        // Counted over the whole table and compared as a difference, so notes that the fixture may
        // already hold don't disturb the result.
        const int before = m_portal->localCount("Appreciation");
        select(bottles);
        answer([&](ficmodif *editor) {
            child<QGroupBox>(editor, "gr_app_note")->setChecked(checked);
            auto *ratings = child<QComboBox>(editor, "cb_note");
            ratings->setCurrentIndex(ratings->findData(rating));
            child<QTextEdit>(editor, "lab_com")->setPlainText(comment);
        });
        trigger("consumeAction");
        QCOMPARE(m_portal->localCount("Appreciation") - before, notes);
        // Both bottles are consumed in every row of the data, including those that write no note:
        // leaving the note out must not stop the consumption.
        QCOMPARE(m_portal->localCount("Bouteille", "Bouteille_dSortie IS NOT NULL AND Bouteille_id IN ("
                                                       + QString("%1, %2").arg(bottles[0]).arg(bottles[1]) + ")"),
                 2);
        QVERIFY(shownMessages().contains("The bottles have been consumed"));
    }

    void addsAndRemovesNotes()
    {
        const quint64 bottle = presentBottles().first();
        // This row stands for a note that the portal knows, hence syncState 0. RETURNING hands
        // back the id that the database gave it, which is needed to find its line on the sheet
        // later.
        const quint64 synced =
            m_portal
                ->localValue("INSERT INTO Appreciation (Bouteille_id, Appreciation_commentaire, "
                             "Appreciation_note, Appreciation_ddm, Appreciation_isEnabled, syncState) "
                             "VALUES (?, 'old <i>one</i>', 4, '2020-01-01 10:00:00', 2, 0) "
                             "RETURNING Appreciation_id",
                             {bottle})
                .toULongLong();
        openTab();
        select({bottle});
        trigger("evaluateAction");
        QCOMPARE(child<QToolBox>(sheet(), "tab_fiche")->currentIndex(), int(BottleSheet::Appreciations));
        QCOMPARE(sheet()->findChildren<AppreciationLine *>().size(), 1);
        // A line shows the date in Qt's text format, a line break, then the comment exactly as
        // stored, with its tags readable and not applied.
        QCOMPARE(sheet()->findChild<AppreciationLine *>()->comment(),
                 QDateTime(QDate(2020, 1, 1), QTime(10, 0)).toString(Qt::TextDate) + "\nold <i>one</i>");

        auto *form = sheet()->findChild<apprecier *>();
        // The first click comes with no rating chosen and must be refused. The handler that reads
        // the box is registered before the click, since the box blocks until it is closed.
        QString refusal;
        onNextMessageBox(&refusal);
        click(child(form, "pb_ok"));
        QCOMPARE(pendingDialogs(), 0);
        QCOMPARE(refusal, "Select a rating please");
        auto *ratings = child<QComboBox>(form, "comboBox");
        ratings->setCurrentIndex(ratings->findData(9));
        child<QTextEdit>(form, "lab_com")->setPlainText("Better now");
        click(child(form, "pb_ok"));
        // Gives 0 when no row matches, which the next check refuses. The condition on syncState
        // shows that the note is marked as new to the portal.
        const quint64 added =
            m_portal
                ->localValue("SELECT Appreciation_id FROM Appreciation WHERE Appreciation_commentaire = "
                             "'Better now' AND Appreciation_note = 9 AND syncState = 1 AND Bouteille_id = ?",
                             {bottle})
                .toULongLong();
        QVERIFY(added != 0);
        QVERIFY(cave().bottle(bottle)->appreciations().contains(added));
        TRY_COMPARE(sheet()->findChildren<AppreciationLine *>().size(), 2);

        // Searches the lines afresh at each call, because the list changes after each note added
        // or removed. Hidden lines are passed over, as they may be on their way out. QFAIL is
        // reached only when no visible line has this id.
        const auto removeNote = [this](quint64 id) {
            QCoreApplication::processEvents();
            for (AppreciationLine *line : sheet()->findChildren<AppreciationLine *>()) {
                if (line->id() == id && !line->isHidden())
                    return click(child(line, "pb_supprimer"));
            }
            QFAIL("no such note");
        };
        removeNote(added);
        // The portal never received this note, so its row can simply go.
        QCOMPARE(m_portal->localCount("Appreciation", QString("Appreciation_id = %1").arg(added)), 0);
        removeNote(synced);
        // The portal has this one, so the row stays, disabled and marked 2, for the next
        // synchronization to carry the removal. Stamps compare as text: the old one, '2020-01-01
        // 10:00:00', sorts before '2021' and a stamp of now after it, so the condition proves that
        // the stamp was renewed.
        QCOMPARE(m_portal->localCount("Appreciation", QString("Appreciation_id = %1 AND Appreciation_isEnabled = 0 "
                                                              "AND syncState = 2 AND Appreciation_ddm > '2021'")
                                                          .arg(synced)),
                 1);
        QVERIFY(cave().bottle(bottle)->appreciations().isEmpty());
        TRY_COMPARE(sheet()->findChildren<AppreciationLine *>().size(), 0);
    }

    /// In French, in an 800 by 600 window, the keyboard alone writes a note: "Evaluation" of the right-click menu
    /// puts it on the rating, Down chooses one, Tab goes into the comment and out of it to "Validate", Shift+Tab back,
    /// and Space validates. Each of them, and the remove button of a note, shows that it has the keyboard.
    void theKeyboardWritesANote()
    {
        // Must exist before the tab is built and live as long as the test, since it sets the
        // language that the widgets take their texts in.
        const TestLanguage french("fr");
        const quint64 bottle = presentBottles().first();
        openTab();
        m_tab->resize(800, 560);
        select({bottle});
        auto *menu = child<QMenu>(m_tab.get(), "bottleMenu");
        QTest::mouseClick(tile(bottle), Qt::RightButton);
        TRY_VERIFY(menu->isVisible());
        // A real click on the entry, and not trigger(), so that the menu closes as it does for a
        // user. Where the keyboard goes after that is part of what is tested.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(child<QAction>(m_tab.get(), "evaluateAction")).center());
        QCOMPARE(child<QToolBox>(sheet(), "tab_fiche")->currentIndex(), int(BottleSheet::Appreciations));
        auto *form = sheet()->findChild<apprecier *>();
        auto *rating = child<QComboBox>(form, "comboBox");
        auto *comment = child<QTextEdit>(form, "lab_com");
        auto *validate = child(form, "pb_ok");
        // Gives a name rather than a pointer, so that a failed comparison prints which widget had
        // the keyboard, and "nothing" when none had it.
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("nothing");
        };
        // A window system gives the keyboard back to the window once the menu has gone; the one off the screen
        // leaves it to the menu.
        TRY_VERIFY(!menu->isVisible());
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));
        TRY_COMPARE(focused(), rating->objectName());
        for (int times = 0; times < 8; ++times) // past the item of no rating, from 0 to 7
            pressKey(Qt::Key_Down);
        QCOMPARE(rating->currentData().toInt(), 7);
        pressKey(Qt::Key_Tab);
        QCOMPARE(focused(), comment->objectName());
        // Sent to the focused window and not to the comment itself, so the letters land in the
        // comment only if Tab really took the keyboard there.
        for (const char letter : std::string_view("Fruity"))
            QTest::keyClick(QGuiApplication::focusWindow(), letter);
        pressKey(Qt::Key_Tab);
        QCOMPARE(focused(), validate->objectName());
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), comment->objectName());
        QCOMPARE(comment->toPlainText(), "Fruity");
        // The second widget given to drawsFocus() must differ from the first, hence the pairing of
        // the rating with the validate button. The order matters too: validate comes last, since
        // the Space that follows the loop must reach it to write the note.
        for (QWidget *stop : {static_cast<QWidget *>(rating), static_cast<QWidget *>(comment), validate}) {
            stop->setFocus(Qt::TabFocusReason);
            QVERIFY2(drawsFocus(stop, stop == rating ? validate : rating), qPrintable(stop->objectName()));
        }
        pressKey(Qt::Key_Space);
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 7 AND "
                                                              "Appreciation_commentaire = 'Fruity'")
                                                          .arg(bottle)),
                 1);
        TRY_COMPARE(sheet()->findChildren<AppreciationLine *>().size(), 1);
        QWidget *remove = child(sheet()->findChild<AppreciationLine *>(), "pb_supprimer");
        TRY_VERIFY(remove->isVisible());
        remove->setFocus(Qt::TabFocusReason);
        QVERIFY(drawsFocus(remove, rating));
    }

    void notesOfBothDevicesAreNewestFirstAtTheirTime()
    {
        const quint64 bottle = presentBottles().first();
        // Declared before the other device, whose files it holds, so that the folder is removed
        // only after the device is gone.
        const QTemporaryDir files;
        Device other(files.filePath("other"), m_portal->profile(SignedInFixture::login));
        // The first synchronization brings the bottles to the other device and the second sends
        // its note. The one of this device then fetches the note, so both sides hold it before the
        // tab opens.
        QVERIFY2(other.synchronize(), qPrintable(other.lastError()));
        other.add("Appreciation", {{"Bouteille_id", bottle},
                                   {"Appreciation_commentaire", "over there"},
                                   {"Appreciation_note", 6},
                                   {"Appreciation_isEnabled", 2}});
        QVERIFY2(other.synchronize(), qPrintable(other.lastError()));
        QVERIFY(m_portal->synchronize());

        // A second later at least, so that the order is certain. A stamp ahead of the clock fails below.
        const QString stamp =
            m_portal
                ->localValue("SELECT Appreciation_ddm FROM Appreciation WHERE Appreciation_commentaire = ?",
                             {"over there"})
                .toString();
        // Stamps are written from the year down to the second, so comparing them as text puts them
        // in order of time. The wait gives up after 3 seconds and its result is ignored on
        // purpose: the checks on the lines below decide.
        [[maybe_unused]] const bool later =
            QTest::qWaitFor([&stamp] { return Flux::formatDateTime(QDateTime::currentDateTime()) > stamp; }, 3000);
        openTab();
        select({bottle});
        trigger("evaluateAction");
        auto *form = sheet()->findChild<apprecier *>();
        auto *ratings = child<QComboBox>(form, "comboBox");
        ratings->setCurrentIndex(ratings->findData(8));
        child<QTextEdit>(form, "lab_com")->setPlainText("right here");
        click(child(form, "pb_ok"));

        // Each line: its time, then its comment.
        const auto shownNotes = [this] {
            // Read from the layout, item by item, because the order on the page is what is tested.
            // findChildren() gives no promise about the order shown.
            QStringList shown;
            const QLayout *page = child<QLayout>(sheet(), "vl_fiche_appreciation");
            for (int i = 0; i < page->count(); ++i) {
                if (auto *line = qobject_cast<AppreciationLine *>(page->itemAt(i)->widget()))
                    shown << line->comment();
            }
            return shown;
        };
        const auto checkNotes = [&](const QStringList &shown) {
            QCOMPARE(shown.size(), 2);
            for (int i = 0; i < 2; ++i) {
                // The first line of a note is its time and the rest its comment. Two minutes leave
                // room for a slow run, yet catch a stamp shown in the wrong time zone, where even
                // one hour is 3600 seconds off.
                const QDateTime moment = QLocale().toDateTime(shown[i].section('\n', 0, 0), "ddd MMM d HH:mm:ss yyyy");
                QVERIFY2(qAbs(moment.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(shown[i]));
                QCOMPARE(shown[i].section('\n', 1), i == 0 ? "right here" : "over there");
            }
        };
        checkNotes(shownNotes());
        // A failed check inside a lambda leaves only the lambda. Without this test the function
        // would go on to synchronize and report failures that follow from the first.
        if (QTest::currentTestFailed())
            return;

        // Once both devices have the portal's stamps, the sheet and the other device agree.
        QVERIFY(m_portal->synchronize());
        QVERIFY2(other.synchronize(), qPrintable(other.lastError()));
        // Folds the notes into one string, newest first with the id to settle equal times, so a
        // single comparison covers their stamps, texts and order on both devices.
        const QString notes = "SELECT group_concat(Appreciation_ddm || ' ' || Appreciation_commentaire, ' | ') FROM "
                              "(SELECT * FROM Appreciation WHERE Appreciation_isEnabled <> 0 AND Bouteille_id = ? "
                              "ORDER BY Appreciation_ddm DESC, Appreciation_id DESC)";
        QCOMPARE(other.value(notes, {bottle}), m_portal->localValue(notes, {bottle}));
        // Selecting another bottle and coming back makes the sheet build its notes again, now with
        // the stamps that came from the portal.
        select({otherWine(bottle)});
        select({bottle});
        checkNotes(shownNotes());
    }

    /// Gives the first bottle notes with these comments, opens the tab and the floating list of its wine's notes.
    QScrollArea *openWineNotes(const QStringList &comments)
    {
        // The notes go in before the tab opens, so that the wine has some when its header is
        // built. A null result means that a step on the way failed: no tile, no header, no visible
        // notes button or no visible list. Callers must check it.
        const quint64 bottle = presentBottles().first();
        for (const QString &comment : comments) {
            exec("INSERT INTO Appreciation (Bouteille_id, Appreciation_note, Appreciation_commentaire, "
                 "Appreciation_ddm, Appreciation_isEnabled, syncState) VALUES (?, 6, ?, '2021-03-04 05:06:07', 2, 0)",
                 {bottle, comment});
        }
        openTab();
        const boutelement *shownTile = tile(bottle);
        if (!shownTile)
            return nullptr;
        // The header of a wine stands beside its tiles.
        const QPoint centre = shownTile->mapToGlobal(shownTile->rect().center());
        // The tile and the header have different parents, so both are compared in global
        // coordinates. The header wanted is the visible one whose rectangle contains the centre of
        // the bottle's tile, which keeps the test off the notes of another wine.
        HeaderWine *header = nullptr;
        for (HeaderWine *shown : m_tab->findChildren<HeaderWine *>()) {
            if (shown->isVisible() && QRect(shown->mapToGlobal(QPoint()), shown->size()).contains(centre))
                header = shown;
        }
        if (!header || !child<QToolButton>(header, "pb_note")->isVisible())
            return nullptr;
        child<QToolButton>(header, "pb_note")->click();
        auto *list = m_tab->findChild<QScrollArea *>("wineNotes");
        return list && list->isVisible() ? list : nullptr;
    }

    void theListOfAWinesNotesGoesWithItsTab()
    {
        // A QPointer turns null when its object is destroyed, which is exactly what the last check
        // looks for. A plain pointer would keep its old value and prove nothing.
        QPointer<QScrollArea> list = openWineNotes({"Fruité"});
        QVERIFY(list);
        QVERIFY(!list->findChildren<AppreciationLine *>().isEmpty());
        // The test destroys the tab itself. The reset in cleanup() then finds an empty pointer and
        // does nothing.
        m_tab.reset();
        QVERIFY(!list);
    }

    void theListOfAWinesNotesPaintsItsOwnBackground()
    {
        // A dark desktop theme changes nothing: the window paints the program's own colour.
        const QColor house = QApplication::palette().color(QPalette::Window);
        const QPalette before = QApplication::palette();
        // Puts the palette back even when a check returns early, as it belongs to the whole
        // application and would colour the tests that follow.
        const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        QApplication::setPalette(dark);

        QScrollArea *list = openWineNotes({"Fruité", "Tannique"});
        QVERIFY(list);
        // The extra 200 pixels make sure that there is bare background under the rows for a point
        // to fall on.
        list->resize(list->width(), list->height() + 200);
        QList<AppreciationLine *> rows = list->findChildren<AppreciationLine *>();
        QCOMPARE(rows.size(), 2);
        // Sorted by position, so that rows[1] is the lower row. findChildren() says nothing of
        // where the rows stand.
        std::ranges::sort(rows, {}, [](const QWidget *row) { return row->y(); });
        const QWidget *viewport = list->viewport();
        // Renders the list with its children after the pending events, so a row that was just
        // removed is no longer in the picture. The point is in the coordinates of the list and not
        // of its viewport, which inWindow() takes care of.
        const auto pixelAt = [list](QPoint point) {
            QCoreApplication::processEvents();
            return list->grab().toImage().pixelColor(point);
        };
        const auto inWindow = [list](const QWidget *widget, QPoint point) { return widget->mapTo(list, point); };
        // Computed while the row still exists: after its removal there is no widget left to ask,
        // but the place that it held is the one to look at.
        const QPoint bottomRow = inWindow(rows[1], rows[1]->rect().center());
        const QPoint belowRows = inWindow(viewport, {viewport->width() / 2, viewport->height() - 5});
        QCOMPARE(pixelAt(belowRows), house);

        // The room that a removed row leaves, and a window without any row, show the same colour.
        click(child(rows[1], "pb_supprimer"));
        QVERIFY(list->isVisible());
        QCOMPARE(pixelAt(bottomRow), house);
        click(child(rows[0], "pb_supprimer"));
        QVERIFY(list->isVisible());
        // With both rows gone, a corner, the centre and the bottom edge are looked at, as the
        // background could be right around the rows and wrong in the rest of the window.
        for (const QPoint point : {QPoint(5, 5), viewport->rect().center(), QPoint(5, viewport->height() - 5)})
            QCOMPARE(pixelAt(inWindow(viewport, point)), house);
    }

    void editsEachField_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::function<void(ficmodif *)>>("fill");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("stored");
        // Fills a field by its name, whatever its kind: a combo box first, then a line edit, and
        // otherwise a text edit. It lets most rows of the data do without a lambda of their own.
        const auto text = [](const char *name, const QString &value) {
            return std::function<void(ficmodif *)>([name, value](ficmodif *editor) {
                if (auto *combo = editor->findChild<QComboBox *>(name))
                    combo->setEditText(value);
                else if (auto *line = editor->findChild<QLineEdit *>(name))
                    line->setText(value);
                else
                    child<QTextEdit>(editor, name)->setPlainText(value);
            });
        };
        // The third column of the data is an SQL expression that column() puts into its SELECT, so
        // two columns can be checked as one text: 3 and 33 give "3-33".
        QTest::newRow("keeping") << "keepingAction" << std::function<void(ficmodif *)>([](ficmodif *editor) {
            child<QComboBox>(editor, "cb_gardemin")->setEditText("3");
            child<QComboBox>(editor, "cb_gardemax")->setEditText("33");
        }) << "Bouteille_gardeMin || '-' || Bouteille_gardeMax"
                                 << "3-33";
        QTest::newRow("vintage") << "vintageAction" << text("cb_mil", "2011") << "Vin_millesime"
                                 << "2011";
        QTest::newRow("no vintage") << "vintageAction" << text("cb_mil", "") << "Vin_millesime"
                                    << "0";
        // An empty capacity has to clear the name and the id together. typeof() turns each NULL
        // into the word "null"; joined directly, the NULLs would give NULL and tell nothing of
        // which column was cleared.
        QTest::newRow("no capacity") << "formatAction" << text("cb_contenance", "")
                                     << "typeof(Contenance_name) || '-' || typeof(Contenance_id)"
                                     << "null-null";
        // The test runs in a French locale, where the comma is the decimal sign. A price typed
        // with a point must be accepted just the same, and both are stored with a point.
        QTest::newRow("price with a comma") << "priceAction" << text("le_prix", "12,5") << "Bouteille_prix"
                                            << "12.5";
        QTest::newRow("price with a point") << "priceAction" << text("le_prix", "7.25") << "Bouteille_prix"
                                            << "7.25";
        QTest::newRow("comment") << "commentAction" << text("te_com", "<b>x</b>") << "Bouteille_comment"
                                 << "<b>x</b>";
        // Spaces alone count as no comment. The test writes 'before' in the column first, so an
        // empty value proves that the edit was saved and not skipped.
        QTest::newRow("no comment") << "commentAction" << text("te_com", "  ") << "Bouteille_comment"
                                    << "";
        QTest::newRow("date in") << "dateInAction" << std::function<void(ficmodif *)>([](ficmodif *editor) {
            child<QDateTimeEdit>(editor, "de_dateIn")->setDateTime(QDateTime(QDate(2019, 2, 3), QTime(4, 5, 6)));
        }) << "Bouteille_dEntree"
                                 << "2019-02-03 04:05:06";
    }

    void editsEachField()
    {
        QFETCH(QString, action);
        QFETCH(std::function<void(ficmodif *)>, fill);
        QFETCH(QString, columns);
        QFETCH(QString, stored);
        // The default locale belongs to the whole program, so the guard puts the C locale back
        // however the test ends.
        QLocale::setDefault(QLocale::French);
        const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        const quint64 first = presentBottles().first();
        // Two bottles of different wines, so that an edit applied to one wine or to the first
        // bottle only would be seen.
        const QList<quint64> bottles = {first, otherWine(first)};
        exec("UPDATE Bouteille SET Bouteille_comment = 'before' WHERE Bouteille_id IN (?, ?)", {first, bottles[1]});
        openTab();
        select(bottles);
        QSignalSpy refreshed(m_tab.get(), &CaveWidget::refresh_caves_info);
        answer(fill);
        trigger(action);
        for (const quint64 bottle : bottles) {
            QCOMPARE(column(bottle, columns).toString(), stored);
            QCOMPARE(column(bottle, "syncState").toInt(), 2);
        }
        // One refresh for the whole edit and not one for each bottle. The selection also survives
        // an edit, whereas consuming or moving bottles empties it.
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(m_tab->selectedBottleIds(), Cave::IdSet(bottles.begin(), bottles.end()));
    }

    /// The note form of the sheet keeps what was typed when the disk refuses it, and saves it once there is room.
    void aRefusedNoteKeepsItsText()
    {
        const quint64 bottle = presentBottles().first();
        openTab();
        select({bottle});
        trigger("evaluateAction");
        auto *form = sheet()->findChild<apprecier *>();
        auto *ratings = child<QComboBox>(form, "comboBox");
        ratings->setCurrentIndex(ratings->findData(9));
        child<QTextEdit>(form, "lab_com")->setPlainText("Leather and plums");
        QString box;
        onNextMessageBox(&box);
        {
            // The limit on file sizes lasts as long as this object, that is until the end of the
            // block. Only this click meets the full disk; the one further down, outside the block,
            // finds room again.
            const FileSizeLimit full(1);
            click(child(form, "pb_ok"));
        }
        TRY_COMPARE(pendingDialogs(), 0);
        QVERIFY2(box.contains("the disk is full, or refuses to write"), qPrintable(box));
        QCOMPARE(ratings->currentData().toInt(), 9);
        QCOMPARE(child<QTextEdit>(form, "lab_com")->toPlainText(), "Leather and plums");
        // Nothing of the refused note may be left in the table. Otherwise the second click would
        // leave the bottle with two notes, or the first refusal would have been a false one.
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1").arg(bottle)), 0);

        click(child(form, "pb_ok"));
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1 AND Appreciation_note = 9 AND "
                                                              "Appreciation_commentaire = 'Leather and plums'")
                                                          .arg(bottle)),
                 1);
    }

    // Each row gives the way to fill the dialog, the way to read it back and a statement that
    // finds the saved value from the bottle's id. All three must agree on one text: for the
    // consumption, the rating, a space and the comment, "7 Leather and plums".
    void aRefusedSaveKeepsTheDialogWithWhatWasTyped_data()
    {
        using Fill = std::function<void(ficmodif *)>;
        using Read = std::function<QString(ficmodif *)>;
        QTest::addColumn<QString>("action");
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A long paste, as of a page of tasting notes.
        const QString paste = QString("Robe grenat, nez de cassis et de cuir. ").repeated(5400).trimmed();
        QTest::newRow("comment") << "commentAction" << Fill([paste](ficmodif *editor) {
            child<QTextEdit>(editor, "te_com")->setPlainText(paste);
        }) << Read([](ficmodif *editor) { return child<QTextEdit>(editor, "te_com")->toPlainText(); })
                                 << paste << "SELECT Bouteille_comment FROM Bouteille WHERE Bouteille_id = ?";
        QTest::newRow("consumption") << "consumeAction" << Fill([](ficmodif *editor) {
            child<QGroupBox>(editor, "gr_app_note")->setChecked(true);
            auto *rating = child<QComboBox>(editor, "cb_note");
            rating->setCurrentIndex(rating->findData(7));
            child<QTextEdit>(editor, "lab_com")->setPlainText("Leather and plums");
        }) << Read([](ficmodif *editor) {
            return child<QComboBox>(editor, "cb_note")->currentData().toString() + ' '
                   + child<QTextEdit>(editor, "lab_com")->toPlainText();
        }) << "7 Leather and plums"
                                     << "SELECT Appreciation_note || ' ' || Appreciation_commentaire FROM Appreciation "
                                        "WHERE Bouteille_id = ?";
        // This name and "renameStorage" below are not actions of the menu. The test recognizes
        // them and opens their dialogs in another way.
        QTest::newRow("cellar name") << "renameCellar" << Fill([](ficmodif *editor) {
            child<QLineEdit>(editor, "le_nomcave")->setText("Cave de la tour");
        }) << Read([](ficmodif *editor) { return child<QLineEdit>(editor, "le_nomcave")->text(); })
                                     << "Cave de la tour"
                                     << "SELECT Cave_name FROM Cave WHERE Cave_id = (SELECT Cave_id FROM "
                                        "ElementDeRangement WHERE ElementDeRangement_id = (SELECT "
                                        "ElementDeRangement_id FROM Bouteille WHERE Bouteille_id = ?))";
        QTest::newRow("storage name") << "renameStorage" << Fill([](ficmodif *editor) {
            child<QLineEdit>(editor, "l_nameStrorage")->setText("Casier du bas");
        }) << Read([](ficmodif *editor) { return child<QLineEdit>(editor, "l_nameStrorage")->text(); })
                                      << "Casier du bas"
                                      << "SELECT ElementDeRangement_desc FROM ElementDeRangement WHERE "
                                         "ElementDeRangement_id = (SELECT ElementDeRangement_id FROM Bouteille "
                                         "WHERE Bouteille_id = ?)";
    }

    /// On a full disk the box says so, and the dialog stays with what the user typed, which the next click saves
    /// once there is room.
    void aRefusedSaveKeepsTheDialogWithWhatWasTyped()
    {
        QFETCH(QString, action);
        QFETCH(std::function<void(ficmodif *)>, fill);
        QFETCH(std::function<QString(ficmodif *)>, read);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const quint64 bottle = presentBottles().first();
        openTab();
        select({bottle});

        QString box;
        bool keptOpen = false;
        QString kept;
        // Works on the dialog while the action that opened it is still waiting, so the variables
        // captured by reference are alive. The handler for the message box is registered in here,
        // once the editor has already been served.
        onNextDialog([&](QDialog *dialog) {
            auto *editor = qobject_cast<ficmodif *>(dialog);
            QVERIFY(editor);
            fill(editor);
            onNextMessageBox(&box);
            {
                // The click is direct and not queued, unlike in answer(), so the failing save and
                // its message box both take place while the limit holds. When the block ends, the
                // disk has room and the same button can save.
                const FileSizeLimit full(1);
                click(child<QPushButton>(editor, "pb_ok"));
            }
            // Noted here and checked after the action, since a failed check inside the handler
            // would leave the dialog open with nobody to close it. The second click is made only
            // if the dialog is still there.
            keptOpen = editor->isVisible();
            kept = read(editor);
            if (keptOpen)
                click(child<QPushButton>(editor, "pb_ok"));
        });
        if (action == "renameCellar") {
            m_tab->pb_renamecave_slot();
        } else if (action == "renameStorage") {
            auto *tree = m_tab->findChild<StorageWidget *>();
            const quint64 element = column(bottle, "ElementDeRangement_id").toULongLong();
            const QString name = m_portal
                                     ->localValue("SELECT ElementDeRangement_desc FROM ElementDeRangement WHERE "
                                                  "ElementDeRangement_id = ?",
                                                  {element})
                                     .toString();
            // Sends the signal by which the tree asks to edit a storage, with its present name, in
            // place of a click in the tree.
            emit tree->editChild(element, name, tree);
        } else {
            trigger(action);
        }
        QCOMPARE(pendingDialogs(), 0);
        QVERIFY2(box.contains("the disk is full, or refuses to write"), qPrintable(box));
        QVERIFY(keptOpen);
        QCOMPARE(kept, typed);
        QCOMPARE(m_portal->localValue(stored, {bottle}).toString(), typed);
    }

    void givesEachWineItsOwnColour()
    {
        const quint64 first = presentBottles().first();
        const QList<quint64> bottles = {first, otherWine(first)};
        openTab();
        select(bottles);
        QString colour;
        const QStringList current = {column(bottles[0], "Couleur_name").toString(),
                                     column(bottles[1], "Couleur_name").toString()};
        // Takes the first colour that neither bottle has, so the edit is a change for both. The
        // loop stops as soon as a colour is set, so the three rounds of this test ask for the same
        // one.
        const auto pick = [&colour, current](ficmodif *editor) {
            auto *colours = child<QComboBox>(editor, "cb_robe");
            for (int i = 0; i < colours->count() && colour.isEmpty(); ++i) {
                if (!current.contains(colours->itemText(i)))
                    colour = colours->itemText(i);
            }
            colours->setCurrentIndex(colours->findText(colour));
        };

        // A refusal, and a reply that names no wine, for the second wine only.
        for (const Fault &fault : {Fault::error("Not now"), Fault::answer("0")}) {
            shownMessages().clear();
            m_portal->inject("getVin", fault, 1, 1);
            answer(pick);
            trigger("colorAction");
            QVERIFY(shownMessages().contains("Server not response"));
            // The failure concerns the second wine, yet the first bottle must be unchanged too:
            // the edit applies to the whole selection or to none of it. The bottles in memory must
            // still agree with their rows.
            for (const quint64 bottle : bottles) {
                QVERIFY(column(bottle, "Couleur_name").toString() != colour);
                QCOMPARE(cave().bottle(bottle)->getRobeName(), column(bottle, "Couleur_name").toString());
                QCOMPARE(cave().bottle(bottle)->getVinId(), column(bottle, "Vin_id").toULongLong());
            }
        }

        answer(pick);
        trigger("colorAction");
        QList<quint64> wines;
        for (const quint64 bottle : bottles) {
            // Each bottle now points to a wine of the chosen colour, which the portal must have
            // under the same id, and the bottle in memory has to follow. The last check makes sure
            // that two wines sharing a colour are not merged into one.
            QCOMPARE(column(bottle, "Couleur_name").toString(), colour);
            const quint64 wine = column(bottle, "Vin_id").toULongLong();
            QCOMPARE(m_portal->value("SELECT Couleur_name FROM WineSheet WHERE Vin_id = ?", {wine}).toString(), colour);
            QCOMPARE(cave().bottle(bottle)->getVinId(), wine);
            wines << wine;
        }
        QVERIFY(wines[0] != wines[1]);
    }

    /// The portal goes away while the program still remembers it answering: the capacity and colour editors offer
    /// what the bottles have, as they do offline, and the colour edit then says that the portal is gone.
    void editorListsOutliveThePortal()
    {
        const quint64 first = presentBottles().first();
        // Given to another bottle than the one edited, so these names can only come from the local
        // bottles: the editor has to list what the whole table holds and not just the selected
        // bottle.
        exec("UPDATE Bouteille SET Contenance_name = 'Fut maison', Contenance_id = 9001, Couleur_name = 'Gris', "
             "Couleur_id = 9002, Couleur_rvb = '808080' WHERE Bouteille_id = ?",
             {otherWine(first)});
        openTab();
        select({first});
        RemoteData &remote = *Application::instance()->remoteData();

        struct Editor
        {
            const char *action;
            const char *list;
            const char *table;
            QString chosen;
        };
        const QList<Editor> editors = {{"formatAction", "cb_contenance", "Contenance", "Fut maison"},
                                       {"colorAction", "cb_robe", "Couleur", "Gris"}};
        for (const Editor &editor : editors) {
            // The round before stopped the portal, so it is started again for the next editor,
            // which must also begin with a portal believed to be there.
            if (&editor != &editors.first())
                m_portal->start();
            QVERIFY(remote.isAlive());
            // The portal stops just as the request for the list reaches it. Until then isAlive()
            // is true, so the editor does ask the portal and has to fall back on the local rows in
            // the middle of its work. Stopping it earlier would test the plain offline case.
            m_portal->inject("getFieldsFromTable", Fault::before([this] { m_portal->stop(); }));
            shownMessages().clear();
            QStringList offered;
            answer([&](ficmodif *dialog) {
                auto *list = child<QComboBox>(dialog, editor.list);
                for (int i = 0; i < list->count(); ++i)
                    offered << list->itemText(i);
                list->setCurrentIndex(list->findText(editor.chosen));
            });
            trigger(editor.action);
            QCOMPARE(m_portal->requests("getFieldsFromTable").size(), 1);
            m_portal->clearRequests();

            QStringList kept;
            // The expected list: each name once, in order, without the rows whose id is 0. It is
            // read after the edit, which adds no name to the table, so it equals what the editor
            // could offer.
            QSqlQuery names = runSql(
                db(), QString("SELECT DISTINCT %1_name FROM Bouteille WHERE %1_id != 0 ORDER BY 1").arg(editor.table));
            while (names.next())
                kept << names.value(0).toString();
            QCOMPARE(offered, kept);
            // The failed request must also correct what the program remembers, so that it stops
            // counting on the portal.
            QVERIFY(!remote.isAlive());
        }
        // The capacity is written at once; the colour needs the portal's wine.
        QCOMPARE(column(first, "Contenance_name").toString(), "Fut maison");
        QVERIFY(column(first, "Couleur_name").toString() != "Gris");
        QVERIFY(shownMessages().contains("Server not response"));
    }

    void actsOnTheSelectionOfTheDialog()
    {
        ReaderFixture reader;
        const QList<quint64> bottles = presentBottles();
        const quint64 chosen = bottles[0];
        const quint64 presented = bottles[1];
        exec("UPDATE Bouteille SET Tag_sn = '5150' WHERE Bouteille_id = ?", {presented});
        openTab();
        // Stands in for the main program, which isn't here to pass the tags on: a serial that was
        // read goes to the tab, and a failed reading starts the reader again. With the tab as the
        // context object, the connection ends when the tab does.
        connect(&readerThread, &CarteThread::detected, m_tab.get(), [this](const QString &serial, int result) {
            if (result == 0)
                m_tab->detect_tag(serial);
            else
                readerThread.restart();
        });
        readerThread.restart();
        select({chosen});

        // The tag is presented while the question is on the screen, and the selection moves to
        // another bottle behind it. Confirming must still remove the bottle that the question was
        // about, so the action has to hold on to its own list and not read the selection again.
        onNextDialog([&](QDialog *dialog) {
            reader.present(5150);
            TRY_COMPARE(m_tab->selectedBottleIds(), Cave::IdSet{presented});
            click(child(dialog, "pb_ok"));
        });
        trigger("removeAction");
        QVERIFY(!column(chosen, "Bouteille_id").isValid());
        QVERIFY(column(presented, "Bouteille_id").isValid());
        // The thread is stopped while the reader fixture, declared at the top, still exists.
        readerThread.stop_reader();
    }

    void deletesHereAndOnThePortalOrNowhere()
    {
        const QList<quint64> bottles = presentBottles();
        const quint64 known = bottles[0];
        const quint64 refused = bottles[1];
        const quint64 unsent = bottles.last() + 1000;
        // Makes a bottle that the portal has never seen. Copying a whole row through a temporary
        // table spares naming each column; only the id and syncState then change, with 1 for a row
        // not yet sent. If the last present id is 60, the copy gets 1060.
        exec("CREATE TEMP TABLE Copy AS SELECT * FROM Bouteille WHERE Bouteille_id = ?", {bottles[2]});
        exec("UPDATE Copy SET Bouteille_id = ?, syncState = 1", {unsent});
        exec("INSERT INTO Bouteille SELECT * FROM Copy");
        for (const quint64 bottle : {known, refused})
            exec("INSERT INTO Appreciation (Bouteille_id, Appreciation_note, Appreciation_ddm, "
                 "Appreciation_isEnabled, syncState) VALUES (?, 5, '2022-01-01 00:00:00', 2, 0)",
                 {bottle});
        openTab();

        select({known, unsent});
        onNextDialog([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), "Definitively delete these 2 bottles?");
            click(child(dialog, "pb_ok"));
        });
        trigger("removeAction");
        // One request for the whole selection, with the known bottle alone in it: the portal has
        // nothing to delete for a bottle that was never sent. Both rows must leave the local
        // database all the same.
        const QList<SeenRequest> deletions = m_portal->requests("deleteRecords");
        QCOMPARE(deletions.size(), 1);
        QVERIFY(deletions[0].parameters.values().join(' ').contains(QByteArray::number(known)));
        QVERIFY(!deletions[0].parameters.values().join(' ').contains(QByteArray::number(unsent)));
        QCOMPARE(m_portal->count("Bouteille", QString("Bouteille_id = %1").arg(known)), 0);
        QCOMPARE(m_portal->localCount("Bouteille", QString("Bouteille_id IN (%1, %2)").arg(known).arg(unsent)), 0);
        // The notes go with their bottle, as they would otherwise refer to an id that no longer
        // exists.
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1").arg(known)), 0);
        QVERIFY(!cave().bottle(known) && !cave().bottle(unsent));

        // The second half: the portal refuses, so nothing may change here either. The row, its
        // note, the bottle in memory, its tile and the selection are all checked, as each could be
        // dropped on its own. The Delete key is used this time and must ask the same question as
        // the menu.
        m_portal->inject("deleteRecords", Fault::error("Refused for the test"));
        select({refused});
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        pressDelete();
        QCOMPARE(pendingDialogs(), 0);
        QVERIFY(said("Refused for the test"));
        QVERIFY(column(refused, "Bouteille_id").isValid());
        QCOMPARE(m_portal->localCount("Appreciation", QString("Bouteille_id = %1").arg(refused)), 1);
        QVERIFY(cave().bottle(refused));
        QVERIFY(tile(refused));
        QCOMPARE(m_tab->selectedBottleIds(), Cave::IdSet{refused});
        QVERIFY(showsSheet());
    }

    void aFailingStatementLeavesNothingOpen()
    {
        const QList<quint64> bottles = presentBottles();
        // Makes the database refuse the second bottle of two, so the first deletion has already
        // been done when the statement fails. That first bottle must come back with the rollback.
        exec(QString("CREATE TRIGGER refuse BEFORE DELETE ON Bouteille WHEN OLD.Bouteille_id = %1 "
                     "BEGIN SELECT RAISE(ABORT, 'kept for the test'); END")
                 .arg(bottles[1]));
        openTab();
        select({bottles[0], bottles[1]});
        QString failure;
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        onNextMessageBox(&failure);
        // Through the event loop, whose handler reports what escapes.
        QTimer::singleShot(0, m_tab.get(), [this] { child<QAction>(m_tab.get(), "removeAction")->trigger(); });
        TRY_COMPARE(pendingDialogs(), 0);
        QVERIFY(!failure.isEmpty());
        QVERIFY(column(bottles[0], "Bouteille_id").isValid());
        QVERIFY(cave().bottle(bottles[0]) && cave().bottle(bottles[1]));
        // SQLite doesn't open a transaction inside another, so being able to begin one proves that
        // the failed deletion closed its own. The rollback then leaves the connection as it was.
        QVERIFY(db().transaction());
        QVERIFY(db().rollback());
        // The local deletion failed first, so the portal must not have been asked: otherwise the
        // bottles would be gone there and still present here.
        QVERIFY(m_portal->requests("deleteRecords").isEmpty());
    }

    void storesInAnotherCellar()
    {
        LocalData local(db());
        // A second cellar with one storage at its root, created before the tab opens so that the
        // storage chooser can list it.
        const quint64 garage = local.insertRecordReturningId("Cave", {{"Cave_name", "Garage"}});
        const quint64 garageRoot =
            local.insertElementDeRangement({{"ElementDeRangement_desc", "Garage"}, {"Cave_id", garage}});
        const QList<quint64> bottles = presentBottles();
        openTab();
        select({bottles[0]});
        QSignalSpy refreshed(m_tab.get(), &CaveWidget::refresh_caves_info);
        answer([garageRoot](ficmodif *editor) {
            QCOMPARE(editor->windowTitle(), "Choose the storage for this bottle");
            auto *tree = child<StorageWidget>(editor, "storageWid");
            QVERIFY(tree->storageItem(garageRoot));
            // Making the item current is the whole choice; answer() then clicks "pb_ok" to confirm
            // it.
            tree->storageItem(garageRoot)->treeWidget()->setCurrentItem(tree->storageItem(garageRoot));
        });
        click(cards("vl_fiche")["Storage"]->findChild<QPushButton *>("pb_modifier_property"));
        QCOMPARE(pendingDialogs(), 0);
        // The bottle still exists, in its new storage, but has left the Cave of this tab. It can't
        // stay selected either, as the tab no longer shows it.
        QCOMPARE(column(bottles[0], "ElementDeRangement_id").toULongLong(), garageRoot);
        QVERIFY(!cave().bottle(bottles[0]));
        QVERIFY(m_tab->selectedBottleIds().isEmpty());
        QCOMPARE(refreshed.size(), 1);
    }

    void aRightClickShowsTheMenuOfItsBottle()
    {
        const QList<quint64> bottles = presentBottles();
        // One bottle is consumed before the tab opens, for the last part of the test. It has no
        // tile until "tb_consom" is clicked.
        exec("UPDATE Bouteille SET Bouteille_dSortie = '2023-01-01 12:00:00', Tag_sn = '' WHERE Bouteille_id = ?",
             {bottles[2]});
        openTab();
        auto *menu = child<QMenu>(m_tab.get(), "bottleMenu");
        // The names of the entries that a user would see, in the order of the menu. Actions that
        // don't suit the selection stay in the menu, hidden, so visibility has to be looked at.
        const auto shown = [menu] {
            QStringList names;
            for (const QAction *action : menu->actions()) {
                if (action->isVisible() && !action->isSeparator())
                    names << action->objectName();
            }
            return names;
        };

        // Ctrl + right click does nothing, whether the keyboard is in the tab, just after a click on a tile, or in
        // another window.
        select({bottles[0], bottles[1]});
        QLineEdit elsewhere;
        // Both places are tried because the state of Ctrl can come from the key press or from the
        // mouse event, and a window without the keyboard gets only the second.
        for (QWidget *keyboard : {static_cast<QWidget *>(m_tab.get()), static_cast<QWidget *>(&elsewhere)}) {
            if (keyboard == &elsewhere) {
                elsewhere.show();
                elsewhere.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
                elsewhere.setFocus();
            }
            QTest::keyPress(keyboard, Qt::Key_Control);
            QTest::mouseClick(tile(bottles[3]), Qt::RightButton, Qt::ControlModifier);
            QTest::keyRelease(keyboard, Qt::Key_Control);
            const char *where = keyboard == &elsewhere ? "the keyboard elsewhere" : "the keyboard in the tab";
            QVERIFY2(!menu->isVisible(), where);
            // The fourth bottle must be neither added to the selection nor put in its place.
            QVERIFY2(m_tab->selectedBottleIds() == Cave::IdSet({bottles[0], bottles[1]}), where);
        }
        elsewhere.hide();
        m_tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));

        // A right click on a bottle that is already selected keeps the whole selection, so the
        // menu is the one for two bottles, without the entries meant for a single one.
        QTest::mouseClick(tile(bottles[0]), Qt::RightButton);
        TRY_VERIFY(menu->isVisible());
        QCOMPARE(m_tab->selectedBottleIds().size(), 2);
        QCOMPARE(shown(),
                 QStringList({"consumeAction", "associateAction", "storeAction", "modifyAction", "removeAction"}));
        menu->hide();

        QTest::mouseClick(child(m_tab.get(), "tb_consom"), Qt::LeftButton);

        // A right click on a bottle outside the selection selects that bottle alone. Being
        // consumed, it gets "restoreAction" where a present one has "consumeAction", and nothing
        // about storing or tags.
        QTest::mouseClick(tile(bottles[2]), Qt::RightButton);
        TRY_VERIFY(menu->isVisible());
        QCOMPARE(m_tab->selectedBottleIds(), Cave::IdSet{bottles[2]});
        QVERIFY(showsSheet());
        QCOMPARE(shown(), QStringList({"duplicateAction", "restoreAction", "evaluateAction", "commentAction",
                                       "modifyAction", "printAction", "removeAction"}));
        menu->hide();
    }

    void aRightClickOnAListRowAddsItsBottle_data()
    {
        QTest::addColumn<bool>("control");
        QTest::newRow("right click") << false;
        QTest::newRow("Ctrl + right click, the keyboard in another window") << true;
    }

    void aRightClickOnAListRowAddsItsBottle()
    {
        QFETCH(bool, control);
        openTab();
        click(child(m_tab.get(), "tb_aff_list"));
        auto *list = child<QTreeView>(m_tab.get(), "tree");
        auto *menu = child<QMenu>(m_tab.get(), "bottleMenu");
        const QAbstractItemModel &model = *list->model();
        // The bottles are at the third level of the tree: this index is the first child of the
        // first top row, and its own children are the bottles. visualRect() in centreOf() is in
        // the viewport's coordinates, hence the clicks on the viewport.
        const QModelIndex rows = model.index(0, 0, model.index(0, 0));
        QVERIFY(model.rowCount(rows) >= 2);
        const auto centreOf = [&](int row) { return list->visualRect(model.index(row, 0, rows)).center(); };

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(0));
        const Cave::IdSet first = m_tab->selectedBottleIds();
        QCOMPARE(first.size(), 1);
        // Through the window, as the window system delivers it, so that the press is followed by a context menu event.
        QWindow *window = m_tab->windowHandle();
        QLineEdit elsewhere;
        if (control) {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QTest::keyPress(&elsewhere, Qt::Key_Control);
        }
        QTest::mouseClick(window, Qt::RightButton, control ? Qt::ControlModifier : Qt::NoModifier,
                          list->viewport()->mapTo(m_tab.get(), centreOf(1)));
        if (control)
            QTest::keyRelease(&elsewhere, Qt::Key_Control);
        TRY_VERIFY(menu->isVisible());
        const Cave::IdSet both = m_tab->selectedBottleIds();
        QCOMPARE(both.size(), 2);
        // Given a set, contains() asks whether all of it is included: the row clicked first must
        // still be selected along with the new one. The list's own selection is compared as well,
        // since it is kept apart from the tab's.
        QVERIFY(both.contains(first));
        QCOMPARE(list->selectionModel()->selectedRows().size(), 2);
        QVERIFY(!showsSheet());
        // These entries make sense for one bottle only and have to disappear once the right click
        // has made the selection two.
        for (const char *single : {"duplicateAction", "printAction", "evaluateAction", "commentAction"})
            QVERIFY2(!child<QAction>(m_tab.get(), single)->isVisible(), single);
        QVERIFY(child<QAction>(m_tab.get(), "removeAction")->isVisible());
        menu->hide();
    }

    void aCellarmansCellarOffersOnlyRetrieveAndPrint()
    {
        const QList<quint64> bottles = presentBottles();
        // The map has this very cellar as its key, which makes it a cellar held by a cellarman and
        // limits what the user may do in it.
        openTab({{m_portal->cellarId(), 9}});
        auto *menu = child<QMenu>(m_tab.get(), "bottleMenu");
        QStringList names;
        // Hidden entries are counted too, unlike in the test of the right click: here the other
        // actions must not be in the menu at all.
        for (const QAction *action : menu->actions())
            names << action->objectName();
        QCOMPARE(names, QStringList({"retrieveAction", "printAction"}));

        select({bottles[0]});
        QVERIFY(child(sheet(), "pb_bout_consommer")->isHidden());
        QVERIFY(child(sheet(), "pb_bout_associer")->isHidden());
        QVERIFY(!child<QToolBox>(sheet(), "tab_fiche")->isItemEnabled(BottleSheet::Various));
        // The kind of a card tells which editor it opens, and None means that it opens none. No
        // card on the page may offer a change.
        for (const propertyelement *card : cards("vl_fiche"))
            QCOMPARE(card->kind(), ficmodif::None);
        QVERIFY(!cards("vl_fiche").contains("Storage"));

        // The key is a way around the menu, so it has to be checked separately. No handler is
        // registered for a dialog, as none should open.
        pressDelete();
        QVERIFY(column(bottles[0], "Bouteille_id").isValid());

        select({bottles[0], bottles[1]});
        QSignalSpy retrieved(m_tab.get(), &CaveWidget::addToOrderRetrait);
        trigger("retrieveAction");
        // One signal for each bottle, in contrast to the deposit, which sends a single signal with
        // the whole set.
        QCOMPARE(retrieved.size(), 2);
        QCOMPARE(retrieved[0][0].toULongLong(), bottles[0]);
        QVERIFY(m_tab->selectedBottleIds().isEmpty());
        QVERIFY(!showsSheet());
        // The tile is disabled once its bottle has been asked for, so that it can't be put in the
        // order a second time.
        QVERIFY(!tile(bottles[1])->isEnabled());
    }

    void anOwnCellarAsksForADeposit()
    {
        const QList<quint64> bottles = presentBottles();
        // The key is the id of another cellar, so this one remains the user's own while a
        // cellarman exists elsewhere. That combination is what makes the deposit button appear.
        openTab({{m_portal->cellarId() + 1, 9}});
        select({bottles[0]});
        QVERIFY(child(sheet(), "pb_bout_depot")->isVisible());
        QSignalSpy deposited(m_tab.get(), &CaveWidget::addBottleToStoreRequest);
        click(child(sheet(), "pb_bout_depot"));
        QCOMPARE(deposited.size(), 1);
        QCOMPARE(deposited[0][0].value<QSet<quint64>>(), QSet<quint64>{bottles[0]});
        QVERIFY(!showsSheet());
        QVERIFY(!tile(bottles[0])->isEnabled());
    }

    void uploadsANewLabelUnlessCancelled()
    {
        const quint64 bottle = presentBottles().first();
        const QString picture = QDir::home().filePath("label.png");
        QImage source(100, 100, QImage::Format_RGB32);
        source.fill(Qt::darkMagenta);
        QVERIFY(source.save(picture));
        openTab();
        tile(bottle);
        // Recognizes the picture by its size after editing, 550 by 550, and by one pixel. Dark
        // magenta is 128 in red and 0 in green, so the limits of 100 and 40 leave room for small
        // changes of colour while the picture is converted.
        const auto isNewLabel = [](const QImage &image) {
            return !image.isNull() && image.size() == QSize(550, 550) && image.pixelColor(20, 20).red() > 100
                   && image.pixelColor(20, 20).green() < 40;
        };

        // Cancelling comes first, because the requests are counted from the start of the test: 0
        // after the cancelled round, then 1. In the other order the cancelled round would find the
        // request of the round before it.
        for (const bool validate : {false, true}) {
            onNextDialog([&picture](QDialog *dialog) {
                auto *files = qobject_cast<QFileDialog *>(dialog);
                QVERIFY(files);
                QCOMPARE(files->windowTitle(), "Where is located the label?");
                files->selectFile(picture);
                // Queued, so that the file dialog closes after the handler has returned and not
                // from within it.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            });
            // The image editor opens while click() below is still running, so nothing after that
            // line could answer it. The timer looks for its window every 50 milliseconds and
            // presses the button of this round. It belongs to the round and stops with it, so the
            // choice of one round can't reach the next.
            QTimer editor;
            connect(&editor, &QTimer::timeout, this, [validate] {
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (window->isVisible() && window->inherits("ImageEditorForm"))
                        child<QPushButton>(window, validate ? "pushButtonValidate" : "pushButtonCancel")->click();
                }
            });
            editor.start(50);
            // Asked for again in each round, since a header found earlier may have been replaced
            // in the meantime.
            const QList<HeaderWine *> headers = m_tab->findChildren<HeaderWine *>();
            QVERIFY(!headers.isEmpty());
            child<QPushButton>(headers.first(), "pb_addpicture")->click();
            QCOMPARE(pendingDialogs(), 0);
            QCOMPARE(m_portal->requests("setVinPicture").size(), validate ? 1 : 0);
        }
        TRY_VERIFY(shownMessages().contains("The labels have been considered."));
        // The picture was in the home folder, so that is the folder remembered for the next file
        // dialog.
        QCOMPARE(userSettings().value("Last-path").toString(), QDir::homePath());

        // The header that asked shows the picture again, as the portal now gives it.
        TRY_VERIFY(std::ranges::any_of(m_tab->findChildren<HeaderWine *>(), [&isNewLabel](const HeaderWine *header) {
            return isNewLabel(child<HttpPixmap>(header, "l_httpimg")->image());
        }));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included here,
// after the class.
TAVERNOL_TEST(BottleSheetTest)
#include "tst_bottlesheet.moc"

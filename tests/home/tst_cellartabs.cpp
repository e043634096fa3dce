#include "application.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "checkedsql.h"
#include "ficmodif.h"
#include "localdata.h"
#include "mainwindowtest.h"
#include "pc.h"
#include "propertyelement.h"
#include "readerfixture.h"
#include "signedinfixture.h"
#include "storagewidget.h"
#include "tabviews.h"
#include "testing.h"
#include "winewidget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

namespace {

bool showsSheet(const CaveWidget *tab)
{
    return child<QStackedWidget>(tab, "sw_detail")->currentWidget()->objectName() == "sw_monosel";
}

/// The shown cards of one page of the sheet, by title.
QMap<QString, propertyelement *> cardsOf(const CaveWidget *tab, const QString &page)
{
    QMap<QString, propertyelement *> found;
    // New cards are shown by the next turn of the event loop.
    QCoreApplication::processEvents();
    const QLayout *layout = child<QLayout>(tab, page);
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *card = qobject_cast<propertyelement *>(layout->itemAt(i)->widget()); card && !card->isHidden())
            found.insert(card->title(), card);
    }
    return found;
}

/// The texts of the shown cards of one page of the sheet, by title.
QMap<QString, QString> cards(const CaveWidget *tab, const QString &page)
{
    QMap<QString, QString> texts;
    for (const propertyelement *card : cardsOf(tab, page))
        texts.insert(card->title(), card->text());
    return texts;
}

quint64 smallest(const Cave::IdSet &ids)
{
    return ids.isEmpty() ? 0 : *std::min_element(ids.begin(), ids.end());
}

QString stateText(KeepingState state, int count)
{
    switch (state) {
    case ToBeConsumed:
        return QString("%1 bottle(s)\nTo be consumed").arg(count);
    case Optimized:
        return QString("%1 bottles\nOptimized").arg(count);
    case ToBeKept:
        break;
    }
    return QString("%1 bottles\nTo be kept").arg(count);
}

} // namespace

/// Cellar tabs as the main window opens and feeds them: the counters of the cellars page, tags presented while a tab
/// is current, and the counters again after an edit in a tab.
class CellarTabsTest : public MainWindowTest
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_fixture;
    CaveWidget *currentTab() const { return qobject_cast<CaveWidget *>(tabs()->currentWidget()); }
    static QSqlDatabase &database() { return Application::instance()->database(); }

    void openWindow()
    {
        m_window = std::make_unique<pc>();
        m_window->resize(1280, 860);
        m_window->show();
        TRY_VERIFY(!home()->isSynchronising() && home()->currentPage() == CavesWidget::CellarsPage
                   && !widget<QLabel>("labelWelcome")->text().isEmpty());
        dismissMessages();
    }

    /// The visible buttons of the cellars page, in their order.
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

    /// Opens the window at 800 by 600, and in it the tab of the cellar; null when the tab did not open.
    CaveWidget *openInSmallestWindow(quint64 cellar)
    {
        openWindow();
        m_window->resize(800, 600);
        if (!QTest::qWaitFor([this] { return m_window->size() == QSize(800, 600); }, patienceMs))
            return nullptr;
        pressMenuButton(cellarButtonText(cellar));
        return currentTab();
    }

    /// Goes back to the cellars page and presses one of its buttons.
    void pressMenuButton(const QString &text)
    {
        tabs()->setCurrentIndex(0);
        QPushButton *found = menuButton(text);
        QVERIFY(found);
        dismissMessages();
        click(found);
        dismissMessages();
    }

    /// A button of the cellars page, scrolled into the view of the links.
    QPushButton *menuButton(const QString &text) const
    {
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
        if (!found) {
            qWarning("%s is not among %s", qPrintable(text), qPrintable(menuTexts().join(", ")));
            return nullptr;
        }
        widget<QScrollArea>("sa_menu")->ensureWidgetVisible(found);
        return found;
    }

    QString cellarButtonText(quint64 cellar) const
    {
        const QString name = Application::instance()->cave(cellar).name();
        const int present = m_fixture
                                ->localValue("SELECT COUNT(*) FROM Bouteille JOIN ElementDeRangement "
                                             "USING (ElementDeRangement_id) WHERE Cave_id = ? AND "
                                             "Bouteille_dSortie IS NULL",
                                             {cellar})
                                .toInt();
        return name + " - " + CaveWidget::bottleCountText(present);
    }

    /// The present bottles of a cellar in that state, or in every state.
    static Cave::IdSet presentBottles(quint64 cellar, KeepingStateMask states = AllKeepingStates)
    {
        Cave::IdSet ids;
        for (const Bottle *bottle : Application::instance()->cave(cellar).bottles()) {
            if (!bottle->isConsumed() && (states & bottle->keepingState()))
                ids.insert(bottle->getId());
        }
        return ids;
    }

    /// Gives the bottle the tag, and returns the bottle.
    static quint64 tag(quint64 bottle, const QString &serial)
    {
        LocalData(database()).updateBouteille(bottle, {{"Tag_sn", serial}});
        return bottle;
    }

    /// A present bottle of the cellar by its rank in the order of ids, from the database.
    quint64 presentBottle(quint64 cellar, int rank) const
    {
        return m_fixture
            ->localValue("SELECT Bouteille_id FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                         "WHERE Cave_id = ? AND Bouteille_dSortie IS NULL ORDER BY Bouteille_id LIMIT 1 OFFSET ?",
                         {cellar, rank})
            .toULongLong();
    }

    /// Makes the first three present bottles of the cellar to be consumed, optimized and to be kept, so that every
    /// state has a counter whatever the day. The counters keep their own rule for a vintage to come or a missing
    /// period, so the sample holds neither.
    void giveEveryState(quint64 cellar) const
    {
        const QList<std::pair<int, int>> periods = {{0, 0}, {0, 90}, {90, 99}};
        LocalData data(database());
        for (int rank = 0; rank < periods.size(); ++rank)
            data.updateBouteille(presentBottle(cellar, rank), {{"Bouteille_gardeMin", periods[rank].first},
                                                               {"Bouteille_gardeMax", periods[rank].second}});
    }

private slots:
    void init()
    {
        shownMessages().clear();
        QSettings("kvx_stock", "general").clear();
    }

    void cleanup()
    {
        closeWindow();
        m_fixture.reset();
    }

    void theCountersSaySingularOrPlural_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts");
        const QStringList english{"%1 - %2 bottles", "1 bottle\nTo be consumed", "1 bottle\nOptimized",
                                  "%3 bottles\nTo be kept"};
        QTest::newRow("en_US") << "en_US" << english;
        QTest::newRow("C") << "C" << english;
        QTest::newRow("de_DE") << "de_DE" << english;
        QTest::newRow("fr_FR") << "fr_FR"
                               << QStringList{"%1 - %2 bouteilles", "1 bouteille\nÀ consommer",
                                              "1 bouteille\nÀ son apogée", "%3 bouteilles\nÀ garder"};
    }

    /// One bottle to be consumed, one optimized and the others to be kept, in the languages that the program
    /// chooses by the locale.
    void theCountersSaySingularOrPlural()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        const auto untranslated = qScopeGuard([] {
            for (QTranslator *translator : Application::instance()->findChildren<QTranslator *>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        });
        Application::instance()->installTranslations(locale);
        m_fixture = std::make_unique<SignedInFixture>(12);
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        runSql(database(), "UPDATE Bouteille SET Bouteille_gardeMin = 90, Bouteille_gardeMax = 99");
        giveEveryState(cellar);
        openWindow();
        const int present = m_fixture->localCount("Bouteille", "Bouteille_dSortie IS NULL");
        QVERIFY(present > 2);
        const QString name = Application::instance()->cave(cellar).name();
        QCOMPARE(menuTexts().mid(0, 4),
                 QStringList({texts[0].arg(name).arg(present), texts[1], texts[2], texts[3].arg(present - 2)}));
    }

    void aStateCounterOpensItsCellarWithThatStateOnly()
    {
        m_fixture = std::make_unique<SignedInFixture>(150);
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        giveEveryState(cellar);
        openWindow();
        const LocalData data(database());
        const QList<QPair<KeepingState, int>> counters = {{ToBeConsumed, data.countBottlesToConsume(cellar)},
                                                          {Optimized, data.countBottlesOptimized(cellar)},
                                                          {ToBeKept, data.countBottlesToKeep(cellar)}};
        CaveWidget *tab = nullptr;
        for (const auto &[state, count] : counters) {
            QVERIFY2(count > 0, qPrintable(QString("the sample cellar lacks the state %1").arg(state)));
            // The first counter opens the tab, the next ones switch it to their state.
            pressMenuButton(stateText(state, count));
            QCOMPARE(tabs()->count(), 2);
            QVERIFY(currentTab() && (!tab || currentTab() == tab));
            tab = currentTab();
            QCOMPARE(tab->filterFlags(), AllKeepingStates & ~state);
            const Cave::IdSet expected = presentBottles(cellar, state);
            QCOMPARE(expected.size(), count);
            verifyViewsShow(tab, expected, stateText(state, count));
            for (const auto &[name, shown] :
                 {std::pair{"tb_filtre_vert", ToBeConsumed}, std::pair{"tb_filtre_orange", Optimized},
                  std::pair{"tb_filtre_rouge", ToBeKept}})
                QVERIFY2(child<QToolButton>(tab, name)->isChecked() == (shown != state), name);
        }

        // The cellar's button shows every state again, in the same tab, and the list mode agrees.
        pressMenuButton(cellarButtonText(cellar));
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(currentTab(), tab);
        QCOMPARE(tab->filterFlags(), 0u);
        const Cave::IdSet everything = presentBottles(cellar);
        verifyViewsShow(tab, everything, "every state");

        // A counter chosen while the tab shows the list narrows the tiles that come back too.
        click(child<QToolButton>(tab, "tb_aff_list"));
        pressMenuButton(stateText(ToBeKept, counters.last().second));
        click(child<QToolButton>(tab, "tb_aff_icon"));
        verifyViewsShow(tab, presentBottles(cellar, ToBeKept), "chosen in list mode");
    }

    /// In French, in a window of 800 by 600, the sheet's titles are whole, a long one on two lines.
    void theSheetIsWholeInTheSmallestWindow()
    {
        const TestLanguage french("fr");
        m_fixture = std::make_unique<SignedInFixture>(300);
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        CaveWidget *tab = openInSmallestWindow(cellar);
        QVERIFY(tab);
        // A bottle of a wine with its denomination, whose title is the longest.
        const quint64 bottle =
            m_fixture
                ->localValue("SELECT MIN(Bouteille_id) FROM Bouteille JOIN ElementDeRangement "
                             "USING (ElementDeRangement_id) WHERE Cave_id = ? AND Bouteille_dSortie IS NULL "
                             "AND DomaineChateau_name IS NOT NULL",
                             {cellar})
                .toULongLong();
        QVERIFY(bottle != 0);
        selectTiles(tab, {bottle});
        // The cards take their heights over a few turns of the event loop.
        QStringList cut;
        QTRY_VERIFY2_WITH_TIMEOUT((cut = cutSheetTitles(tab, 2)).isEmpty(), qPrintable(cut.join(", ")), patienceMs);
    }

    void theRecapAndTheSheetFollowTheSelection()
    {
        m_fixture = std::make_unique<SignedInFixture>(80);
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        giveEveryState(cellar);
        openWindow();
        pressMenuButton(cellarButtonText(cellar));
        CaveWidget *tab = currentTab();
        QVERIFY(tab);
        const Cave &cave = Application::instance()->cave(cellar);

        // One bottle to keep and one of another state, each with a comment of its own.
        const quint64 hidden = smallest(presentBottles(cellar, ToBeKept));
        const quint64 left = smallest(presentBottles(cellar, ToBeConsumed | Optimized));
        QVERIFY(hidden != 0 && left != 0);
        LocalData(database()).updateBouteille(hidden, {{"Bouteille_comment", "the hidden one"}});
        LocalData(database()).updateBouteille(left, {{"Bouteille_comment", "the one left"}});
        tab->refreshBottles(false);
        dismissMessages();

        selectTiles(tab, {left});
        QVERIFY(showsSheet(tab));
        QCOMPARE(cards(tab, "vl_fiche_divers").value("Free comment"), "<qt>the one left</qt>");

        // Ctrl+A selects every shown bottle, and the recap counts them all.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(child(tab, "sa_cave"), Qt::Key_A, Qt::ControlModifier);
        const Cave::IdSet everything = presentBottles(cellar);
        QCOMPARE(tab->selectedBottleIds(), everything);
        QVERIFY(!showsSheet(tab));
        QVERIFY(child(tab, "lab_type_detail_sel")->isVisibleTo(tab));
        QCOMPARE(child<QLabel>(tab, "l_nb")->text(), QString("%1 elements").arg(everything.size()));
        QStringList expected = {QString("%1 bottle(s) / In total").arg(everything.size())};
        for (const auto &[state, text] : {std::pair{ToBeKept, "To be kept"}, std::pair{Optimized, "Optimized"},
                                          std::pair{ToBeConsumed, "To be consumed"}}) {
            if (const qsizetype count = presentBottles(cellar, state).size())
                expected << QString("%1 bottle(s) / %2").arg(count).arg(text);
        }
        QCOMPARE(recapButtons(tab).mid(0, expected.size()), expected);

        // Two selected bottles: hiding the state of one leaves the sheet of the other.
        selectTiles(tab, {hidden, left});
        QVERIFY(!showsSheet(tab));
        QCOMPARE(child<QLabel>(tab, "l_nb")->text(), "2 elements");
        click(child<QToolButton>(tab, "tb_filtre_rouge"));
        dismissMessages();
        QCOMPARE(tab->selectedBottleIds(), Cave::IdSet{left});
        QVERIFY(showsSheet(tab));
        QCOMPARE(cards(tab, "vl_fiche_divers").value("Free comment"), "<qt>the one left</qt>");
        QCOMPARE(cards(tab, "vl_fiche").value("Vintage"),
                 "<qt>" + QString::number(cave.bottle(left)->getMillesime()) + "</qt>");

        // A search that hides the last one leaves the recap of the list, with no sheet behind it.
        QTest::keyClicks(child<QLineEdit>(tab, "lineEditFilter"), "zzzz");
        TRY_VERIFY(tab->selectedBottleIds().isEmpty());
        QVERIFY(!showsSheet(tab));
        QVERIFY(cards(tab, "vl_fiche").isEmpty() && cards(tab, "vl_fiche_divers").isEmpty());
    }

    void theSmallestWindowKeepsTheCellarTabReadable()
    {
        m_fixture = std::make_unique<SignedInFixture>(300);
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        // A cellar of many origins and appellations: the pies' legends are long, on the cellars page and in the recap.
        runSql(database(), "UPDATE Bouteille SET Appellation_name = 'Appellation ' || (Bouteille_id % 40)");
        CaveWidget *tab = openInSmallestWindow(cellar);
        QVERIFY(tab);

        // The side columns take what they need and leave the tiles room for a wine's name, and the recap scrolls
        // in its column rather than making the whole window scroll.
        QWidget *tiles = child(tab, "panelCenter");
        QTRY_VERIFY2_WITH_TIMEOUT(tiles->width() >= 280, qPrintable(QString::number(tiles->width())), patienceMs);
        QCoreApplication::processEvents();
        const auto *window =
            m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        QVERIFY(!window->verticalScrollBar()->isVisible() && !window->horizontalScrollBar()->isVisible());
    }

    /// A cellars page of many origins makes the window of 800 by 600 scroll, here to its end. The tab that a cellar's
    /// button opens, or brings forward, starts at its top: its tab bar and close button are in view. A cellar tab fits
    /// that window, and the hidden cellars page no longer makes it scroll.
    void aCellarTabOpensAtItsTop()
    {
        m_fixture = std::make_unique<SignedInFixture>(300);
        m_fixture->addCellarman(SignedInFixture::login, "Les Chais du Port");
        QVERIFY(m_fixture->synchronize());
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        runSql(database(), "UPDATE Bouteille SET Provenance_fullName = 'France>Région ' || (Bouteille_id % 30)");
        openWindow();
        m_window->resize(800, 600);
        TRY_COMPARE(m_window->size(), QSize(800, 600));
        auto *window = m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        QScrollBar *bar = window->verticalScrollBar();
        const auto inView = [window](const QWidget *part) {
            return part && part->isVisible()
                   && window->viewport()->rect().contains(
                       QRect(part->mapTo(window->viewport(), QPoint()), part->size()));
        };
        const QTabBar *tabBar = tabs()->tabBar();
        const QString orders = QCoreApplication::translate("CavesWidget", "My order");
        for (const char *opening : {"opened", "brought forward", "orders opened", "orders brought forward"}) {
            const bool ofOrders = QByteArray(opening).startsWith("orders");
            tabs()->setCurrentIndex(0);
            TRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
            QPushButton *button = menuButton(ofOrders ? orders : cellarButtonText(cellar));
            QVERIFY(button);
            QVERIFY(inView(button));
            click(button);
            dismissMessages();
            QVERIFY(ofOrders ? tabs()->currentIndex() > 0 && !currentTab() : currentTab() != nullptr);
            QTRY_VERIFY2_WITH_TIMEOUT(
                inView(tabBar) && inView(tabBar->tabButton(tabs()->currentIndex(), QTabBar::RightSide)),
                qPrintable(QString("%1: the window is scrolled by %2").arg(opening).arg(bar->value())), patienceMs);
            if (!ofOrders)
                QTRY_VERIFY2_WITH_TIMEOUT(
                    bar->maximum() == 0,
                    qPrintable(QString("%1: the cellar tab scrolls by %2").arg(opening).arg(bar->maximum())),
                    patienceMs);
        }
    }

    void aTagOfAnotherCellarOpensThatCellar()
    {
        ReaderFixture reader;
        m_fixture = std::make_unique<SignedInFixture>(40);
        const quint64 first = m_fixture->cellarId();
        const quint64 second = m_fixture->fill(SignedInFixture::login, 20);
        QVERIFY(m_fixture->synchronize());
        m_fixture->stop();
        // The sample cellars share their name; their buttons are told apart by it.
        LocalData(database()).updateCave(second, {{"Cave_name", "Chai"}});
        giveEveryState(second);
        const quint64 own = tag(presentBottle(first, 0), "5101");
        const quint64 other = tag(presentBottle(second, 0), "5202");
        const quint64 later = tag(presentBottle(second, 1), "5203");
        openWindow();
        TRY_VERIFY(readerThread.isDetecting());

        pressMenuButton(cellarButtonText(first));
        CaveWidget *firstTab = currentTab();
        QVERIFY(firstTab);
        reader.present(5101);
        TRY_COMPARE(firstTab->selectedBottleIds(), Cave::IdSet{own});
        TRY_VERIFY(readerThread.isDetecting());

        // The current tab refuses the tag, and the home page opens the cellar that holds it.
        shownMessages().clear();
        reader.present(5202);
        TRY_COMPARE(tabs()->count(), 3);
        CaveWidget *secondTab = currentTab();
        QVERIFY(secondTab && secondTab != firstTab);
        QCOMPARE(secondTab->whatsThis(), QString::number(second));
        QCOMPARE(tabs()->tabText(tabs()->currentIndex()), "Chai");
        TRY_COMPARE(secondTab->selectedBottleIds(), Cave::IdSet{other});
        QVERIFY(showsSheet(secondTab));
        QVERIFY(firstTab->selectedBottleIds().isEmpty());
        QVERIFY(shownMessages().indexOf("Unknown tag") >= 0
                && shownMessages().indexOf("Unknown tag") < shownMessages().indexOf("Tag identified"));
        TRY_VERIFY(readerThread.isDetecting());

        // An open tab of that cellar is brought forward and shows every state again, whatever it showed.
        const KeepingState laterState = Application::instance()->cave(second).bottle(later)->keepingState();
        KeepingState shownState = laterState;
        for (const KeepingState state : {ToBeConsumed, Optimized, ToBeKept}) {
            if (state != laterState && !presentBottles(second, state).isEmpty())
                shownState = state;
        }
        QVERIFY(shownState != laterState);
        pressMenuButton(stateText(shownState, int(presentBottles(second, shownState).size())));
        QCOMPARE(secondTab->filterFlags(), AllKeepingStates & ~shownState);
        QCOMPARE(currentTab(), secondTab);
        tabs()->setCurrentWidget(firstTab);
        reader.present(5203);
        TRY_COMPARE(currentTab(), secondTab);
        TRY_COMPARE(secondTab->selectedBottleIds(), Cave::IdSet{later});
        QCOMPARE(tabs()->count(), 3);
        QCOMPARE(secondTab->filterFlags(), 0u);
        QCOMPARE(cards(secondTab, "vl_fiche_divers").value("Electronic tag"), "<qt>5203</qt>");
        TRY_VERIFY(readerThread.isDetecting());

        // A bottle that the filters of its own tab hide is named, and the selection stays.
        tabs()->setCurrentWidget(firstTab);
        QTest::keyClicks(child<QLineEdit>(firstTab, "lineEditFilter"), "zzzz");
        const Cave::IdSet before = firstTab->selectedBottleIds();
        shownMessages().clear();
        reader.present(5101);
        TRY_VERIFY(shownMessages().contains("Tag identified but your bottle is hidden because of filters"));
        QCOMPARE(currentTab(), firstTab);
        QCOMPARE(firstTab->selectedBottleIds(), before);
        TRY_VERIFY(readerThread.isDetecting());

        // A tag that the database puts in the refusing tab's own cellar stops there.
        tag(presentBottle(first, 1), "5104");
        shownMessages().clear();
        reader.present(5104);
        TRY_VERIFY(shownMessages().contains("Unknown tag"));
        TRY_VERIFY(readerThread.isDetecting());
        QCOMPARE(shownMessages().count("Unknown tag"), 1);
        QCOMPARE(currentTab(), firstTab);
        QCOMPARE(tabs()->count(), 3);

        // A lookup that fails is reported, and the next tag is read again.
        runSql(database(), "ALTER TABLE Cave RENAME TO CaveAside");
        QString failure;
        onNextMessageBox(&failure);
        reader.present(5202);
        TRY_VERIFY(failure.startsWith("Exception thrown: SQL failure"));
        TRY_VERIFY(readerThread.isDetecting());
        runSql(database(), "ALTER TABLE CaveAside RENAME TO Cave");
        reader.present(5203);
        TRY_COMPARE(currentTab(), secondTab);
        TRY_COMPARE(secondTab->selectedBottleIds(), Cave::IdSet{later});
        TRY_VERIFY(readerThread.isDetecting());
    }

    void bottlesFiledInAnotherCellarReachItsOpenTab()
    {
        ReaderFixture reader;
        m_fixture = std::make_unique<SignedInFixture>(30);
        const quint64 first = m_fixture->cellarId();
        const quint64 second = m_fixture->fill(SignedInFixture::login, 10);
        QVERIFY(m_fixture->synchronize());
        LocalData(database()).updateCave(second, {{"Cave_name", "Chai"}});
        openWindow();
        TRY_VERIFY(readerThread.isDetecting());
        pressMenuButton(cellarButtonText(first));
        CaveWidget *firstTab = currentTab();
        pressMenuButton(cellarButtonText(second));
        CaveWidget *secondTab = currentTab();
        QVERIFY(firstTab && secondTab && firstTab != secondTab);
        const Cave::IdSet before = presentBottles(first);

        // From the second cellar's tab, two bottles go into the first cellar's root element.
        secondTab->pb_addbout_slot();
        dismissMessages();
        QCOMPARE(secondTab->currentPage(), CaveWidget::AddBottlePage);
        child<QLineEdit>(secondTab, "quickSearchLineEdit")->setText("chenas");
        click(child(secondTab, "pb_quickSearch"));
        click(secondTab->findChild<WineWidget *>());
        child<QComboBox>(secondTab, "cb_millesime")->setEditText("2019");
        child<QLineEdit>(secondTab, "le_nb_bout")->setText("2");
        const auto *storage = child<StorageWidget>(secondTab, "storageWid");
        child<QTreeWidget>(storage, "storageTreeWidget")->setCurrentItem(storage->storageItem(m_fixture->rootId()));
        dismissMessages();
        click(child(secondTab, "pb_add_valider_bouteille"));
        dismissMessages();
        QCOMPARE(secondTab->currentPage(), CaveWidget::TagAssociationPage);
        reader.present(7301);
        TRY_COMPARE(m_fixture->localCount("Bouteille", "Tag_sn = '7301'"), 1);
        TRY_VERIFY(readerThread.isDetecting());

        // The first cellar's tab shows them, its recap and the cellars page agree, and it knows the tag.
        const Cave::IdSet now = presentBottles(first);
        QCOMPARE(now.size(), before.size() + 2);
        QVERIFY(now.contains(before));
        tabs()->setCurrentIndex(0);
        TRY_COMPARE(menuTexts().value(0), cellarButtonText(first));
        tabs()->setCurrentWidget(firstTab);
        verifyViewsShow(firstTab, now, "the first cellar");
        const quint64 linked =
            m_fixture->localValue("SELECT Bouteille_id FROM Bouteille WHERE Tag_sn = '7301'").toULongLong();
        shownMessages().clear();
        reader.present(7301);
        TRY_COMPARE(firstTab->selectedBottleIds(), Cave::IdSet{linked});
        QVERIFY(!shownMessages().contains("Unknown tag"));
        TRY_VERIFY(readerThread.isDetecting());
    }

    void anEditInATabUpdatesTheCounters()
    {
        m_fixture = std::make_unique<SignedInFixture>(60);
        m_fixture->stop();
        const quint64 cellar = m_fixture->cellarId();
        openWindow();
        pressMenuButton(cellarButtonText(cellar));
        CaveWidget *tab = currentTab();
        QVERIFY(tab);

        const auto countersNow = [this, cellar] {
            const LocalData data(database());
            QStringList texts = {cellarButtonText(cellar)};
            const QList<QPair<KeepingState, int>> states = {{ToBeConsumed, data.countBottlesToConsume(cellar)},
                                                            {Optimized, data.countBottlesOptimized(cellar)},
                                                            {ToBeKept, data.countBottlesToKeep(cellar)}};
            for (const auto &[state, count] : states) {
                if (count > 0)
                    texts << stateText(state, count);
            }
            return texts;
        };
        const auto homeCounters = [this](int count) {
            tabs()->setCurrentIndex(0);
            return menuTexts().mid(0, count);
        };
        const QStringList before = countersNow();
        QCOMPARE(homeCounters(before.size()), before);

        // Consuming a bottle from its sheet takes it off the cellar's count and its state's.
        const quint64 drunk = smallest(presentBottles(cellar, ToBeConsumed | Optimized));
        tabs()->setCurrentWidget(tab);
        selectTiles(tab, {drunk});
        onNextDialog([](QDialog *dialog) {
            child<QDateEdit>(dialog, "dateEdit")->setDate(QDate(2024, 5, 17));
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pb_ok"), &QPushButton::click, Qt::QueuedConnection);
        });
        click(child<QToolButton>(tab, "pb_bout_consommer"));
        QCOMPARE(pendingDialogs(), 0);
        QVERIFY(Application::instance()->cave(cellar).bottle(drunk)->isConsumed());
        const QStringList afterConsumption = countersNow();
        QVERIFY(afterConsumption != before);
        QCOMPARE(homeCounters(afterConsumption.size()), afterConsumption);

        // A new keeping period moves a bottle to another state's counter.
        const quint64 young = smallest(presentBottles(cellar, ToBeConsumed | Optimized));
        tabs()->setCurrentWidget(tab);
        selectTiles(tab, {young});
        onNextDialog([](QDialog *dialog) {
            child<QComboBox>(dialog, "cb_gardemin")->setEditText("90");
            child<QComboBox>(dialog, "cb_gardemax")->setEditText("99");
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pb_ok"), &QPushButton::click, Qt::QueuedConnection);
        });
        propertyelement *keeping = cardsOf(tab, "vl_fiche").value("Period of keeping");
        QVERIFY(keeping);
        click(child(keeping, "pb_modifier_property"));
        QCOMPARE(pendingDialogs(), 0);
        QCOMPARE(Application::instance()->cave(cellar).bottle(young)->keepingState(), ToBeKept);
        const QStringList afterEdit = countersNow();
        QVERIFY(afterEdit != afterConsumption);
        QCOMPARE(homeCounters(afterEdit.size()), afterEdit);
    }
};

TAVERNOL_TEST(CellarTabsTest)
#include "tst_cellartabs.moc"

/*
 * Runs Qt Test slots against a cellar tab opened over the bottles of one shared portal fixture,
 * and compares what the list, the tiles, the go-to tree and the headers show. A test opens a fresh
 * tab, drives it with clicks, keys or changes to the data, and works out the expected bottle ids
 * from the bottles themselves with a predicate. Two helpers then compare the views with those ids,
 * one for what is shown and one for what is selected. The fixture lives for the whole run, while
 * the user settings are cleared before each test, so a test that needs stored settings writes them
 * itself.
 */
#include "application.h"
#include "boutelement.h"
#include "cellartab.h"
#include "cellartreewidget.h"
#include "checkedsql.h"
#include "headerelement.h"
#include "headerwine.h"
#include "signedinfixture.h"
#include "subheaderelement.h"
#include "testing.h"
#include "tileview.h"
#include "usersettings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

/// The views of a cellar tab over a cellar that the portal filled: states, filters, selection, folding, settings.
class CellarViewsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_portal;

    // Valid from initTestCase() to cleanupTestCase(); outside that span m_portal is null.
    quint64 cellarId() const { return m_portal->cellarId(); }

    // Puts a new Cave under the id before building the tab, so a bottle that an earlier test
    // removed or changed in memory does not carry over. References to the former Cave or its
    // bottles must not be used after this call.
    std::unique_ptr<CellarTab> openTab(uint shownStates = AllKeepingStates)
    {
        Application::instance()->caves().insert(cellarId(), Cave("Ma cave"));
        return std::make_unique<CellarTab>(cellarId(), shownStates);
    }

    /// The list, the tile view, the go-to tree and the header counts show exactly these bottles.
    static void verifyViewsShow(const CellarTab &tab, const Cave::IdSet &expected, const QString &what)
    {
        // One snapshot serves the comparisons of the list, the tiles, the go-to tree and the
        // counts, so they all speak of the same moment.
        const ShownBottles shown = tab.shown();
        QVERIFY2(shown.listed == expected, qPrintable(what + ": the list"));
        QVERIFY2(shown.tiled == expected, qPrintable(what + ": the tiles"));
        // Placed tiles may be fewer than the expected bottles, so this checks for a subset. With
        // {1, 2, 3} expected, {1, 2} placed passes, while {1, 4} leaves {4} and fails. No placed
        // tile at all passes too, which is why some tests check for that separately.
        QVERIFY2(Cave::IdSet(tab.placedTiles().keyBegin(), tab.placedTiles().keyEnd()).subtract(expected).isEmpty(),
                 qPrintable(what + ": the placed tiles"));
        // A group whose bottles are all filtered out may still be counted with 0, but must be
        // absent from the go-to tree. The two lists are compared in order, so the tree's titles
        // are sorted to match the keys.
        QStringList groups = shown.listedPerGroup.keys();
        groups.removeIf([&shown](const QString &group) { return shown.listedPerGroup.value(group) == 0; });
        QStringList goTo = shown.goToGroups;
        goTo.sort();
        QVERIFY2(goTo == groups, qPrintable(what + ": the go-to tree"));
        for (const auto &[title, count] : shown.headerCounts.asKeyValueRange())
            QVERIFY2(shown.listedPerGroup.value(title) == count, qPrintable(what + ": the count of " + title));
    }

    /// Every view draws this selection.
    static void verifySelection(const CellarTab &tab, const Cave::IdSet &expected, const char *what)
    {
        // CellarTab has its own arrow operator that leads to the tab under test, while the dot
        // reaches the test helpers. Through a unique_ptr the same two are written (*tab)-> and
        // tab->.
        QVERIFY2(tab->selectedBottleIds() == expected, what);
        QVERIFY2(tab.listSelection() == expected, what);
        const QHash<quint64, boutelement *> placed = tab.placedTiles();
        // A selected bottle without a placed tile cannot be drawn as selected. With {5, 9}
        // selected and tiles placed for 5, 6 and 7, exactly the tile of 5 must be marked.
        Cave::IdSet drawn = Cave::IdSet(placed.keyBegin(), placed.keyEnd()).intersect(expected);
        QVERIFY2(tab.selectedTiles() == drawn, what);
    }

    // The default content of a tab: consumed bottles stay in the cave but appear when their own
    // button is chosen.
    static bool present(const Bottle &bottle) { return !bottle.isConsumed(); }

private slots:
    void initTestCase() { m_portal = std::make_unique<SignedInFixture>(400); }
    // Qt Test calls this before each test function and each of its data rows, so a view mode or
    // column width saved by one does not change the next.
    void init() { userSettings().clear(); }
    void cleanupTestCase() { m_portal.reset(); }

    void aStateMaskShowsOnlyThatState_data()
    {
        // The values below are cast to uint because QFETCH needs exactly the type that the column
        // was declared with.
        QTest::addColumn<uint>("state");
        QTest::newRow("to be consumed") << uint(ToBeConsumed);
        QTest::newRow("optimized") << uint(Optimized);
        QTest::newRow("to be kept") << uint(ToBeKept);
    }

    void aStateMaskShowsOnlyThatState()
    {
        QFETCH(uint, state);
        const std::unique_ptr<CellarTab> tab = openTab(state);
        const Cave::IdSet expected = tab->bottlesWhere(
            [state](const Bottle &bottle) { return present(bottle) && bottle.keepingState() == state; });
        // Without this, a state that no bottle has would let empty views pass as correct.
        QVERIFY(!expected.isEmpty());
        // The flags hold the states that are hidden, the reverse of the mask given to the tab.
        // With bits 111 for all states and 010 shown, they are 101.
        QCOMPARE((*tab)->filterFlags(), AllKeepingStates & ~state);
        verifyViewsShow(*tab, expected, "one state");
        QVERIFY(!tab->placedTiles().isEmpty());
    }

    void eachFilterNarrowsEveryViewAndComesBack_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("tiles") << "tiles";
        QTest::newRow("set in list mode") << "list";
        QTest::newRow("set while folded") << "folded";
        QTest::newRow("set with one group folded") << "one folded";
    }

    // Sets and clears the filters one after another in the same tab, so a filter that leaves
    // something behind also spoils the cases after it. The mode decides in which condition the
    // tiles are when a filter reaches them.
    void eachFilterNarrowsEveryViewAndComesBack()
    {
        QFETCH(QString, mode);
        const std::unique_ptr<CellarTab> tab = openTab();
        const Cave::IdSet everything = tab->bottlesWhere(present);
        // Entry 0 of each list stands for no filter, so entry 1 is the first real choice.
        const auto chosen = [&tab](const QString &list) {
            return child<QComboBox>(tab->widget(), list)->itemData(1).toString();
        };

        struct Case
        {
            QString name;
            std::function<void()> set;
            std::function<void()> clear;
            std::function<bool(const Bottle &)> shows;
        };
        // The value is read while the cases are built, before any filter is set, and is copied
        // into the predicate because that runs long after this call has returned.
        const auto listCase = [&](const QString &list, Bottle::Field field) {
            const QString value = chosen(list);
            return Case{list, [&tab, list] { tab->chooseInList(list, 1); },
                        [&tab, list] { tab->chooseInList(list, 0); },
                        [value, field](const Bottle &b) { return present(b) && b.value(field).toString() == value; }};
        };
        // The typed text has a capital while the predicate looks for "chateau" in the search text,
        // so the filter has to ignore case. The consumed case swaps between two buttons, whereas
        // tb_filtre_rouge is a toggle: the same click hides the state and shows it again.
        const QList<Case> cases = {
            {"text", [&tab] { tab->typeFilter("Chateau"); }, [&tab] { tab->typeFilter({}); },
             [](const Bottle &b) { return present(b) && b.searchText().contains("chateau"); }},
            listCase("comboBoxAppellations", Bottle::appellationName),
            listCase("comboBoxContenance", Bottle::contenanceName),
            listCase("comboBoxDenomination", Bottle::domaineName),
            listCase("comboBoxStorage", Bottle::storageFullDescription),
            listCase("comboBoxRobe", Bottle::robeName),
            {"consumed", [&tab] { tab->clickButton("tb_consom"); }, [&tab] { tab->clickButton("tb_non_consom"); },
             [](const Bottle &b) { return b.isConsumed(); }},
            {"to be kept hidden", [&tab] { tab->clickButton("tb_filtre_rouge"); },
             [&tab] { tab->clickButton("tb_filtre_rouge"); },
             [](const Bottle &b) { return present(b) && b.keepingState() != ToBeKept; }},
        };

        // The groups that are folded, and the tiles that are placed, read from the tile view.
        const auto folded = [&tab] {
            // Keeps addresses, so two results are equal when the very same groups are folded, in
            // the same order. Groups rebuilt elsewhere in memory would fail the comparison even
            // with the same titles.
            QList<const SubGroup *> groups;
            for (const TopGroup &top : tab->tileView()->viewGroups()) {
                for (const SubGroup &sub : top.subGroups) {
                    if (sub.folded)
                        groups << &sub;
                }
            }
            return groups;
        };
        QList<const SubGroup *> foldedBefore;
        if (mode == "folded") {
            tab->activate();
            // Ctrl+R folds all the groups; the button then offers the opposite action, and a
            // folded group places no tiles.
            QTest::keyClick(tab->tileView(), Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(child<QPushButton>(tab->widget(), "pb_allVisible")->text(), "Expand all");
            QVERIFY(tab->placedTiles().isEmpty());
        } else if (mode == "one folded") {
            // findChildren() also returns hidden headers, and a click on one of those would not
            // stand for anything a user can do.
            const QList<SubHeaderElement *> headers = tab->tileView()->findChildren<SubHeaderElement *>();
            const auto first = std::ranges::find_if(headers, &QWidget::isVisible);
            QVERIFY(first != headers.end());
            click(*first);
            QCOMPARE(folded().size(), 1);
        }
        // Read after the folding above, so it is empty for the two modes that fold nothing and
        // holds one group for "one folded".
        foldedBefore = folded();

        for (const Case &filter : cases) {
            const Cave::IdSet expected = tab->bottlesWhere(filter.shows);
            // The filter must keep some bottles and drop others; if it kept all or none, the
            // checks below would prove little.
            QVERIFY2(!expected.isEmpty() && expected != everything, qPrintable(filter.name));
            // The filter is set with the tiles hidden, and the tiles are brought back before
            // anything is checked. They must therefore catch up with a change made while they were
            // out of sight.
            if (mode == "list")
                tab->clickButton("tb_aff_list");
            filter.set();
            if (mode == "list")
                tab->clickButton("tb_aff_icon");
            // Filtering keeps every group folded or open as it was.
            QVERIFY2(folded() == foldedBefore, qPrintable(filter.name));
            QCOMPARE(child<QPushButton>(tab->widget(), "pb_allVisible")->text(),
                     mode == "folded" ? "Expand all" : "Collapse all");
            // Tiles must be missing exactly when all groups are folded. With one group folded, the
            // open ones still have to place theirs.
            QVERIFY2(tab->placedTiles().isEmpty() == (mode == "folded"), qPrintable(filter.name));
            verifyViewsShow(*tab, expected, filter.name);

            filter.clear();
            QVERIFY2(folded() == foldedBefore, qPrintable(filter.name + " cleared"));
            verifyViewsShow(*tab, everything, filter.name + " cleared");
        }
    }

    void theFreeTextFindsEveryLevelOfTheOrigin()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        // Compares whole levels of the origin: "France>Bordeaux>Medoc" splits into three names and
        // the second one matches. A longer name that merely contains the word does not.
        const auto inBordeaux = [](const Bottle &b) {
            return present(b) && b.getProvenanceFullName().split(u'>').contains("Bordeaux");
        };
        const Cave::IdSet bordeaux = tab->bottlesWhere(inBordeaux);
        // These bottles reach Bordeaux through a parent level, so a filter that looked at the
        // nearest region name alone would miss them. At least one is needed for the test to mean
        // anything.
        const Cave::IdSet below =
            tab->bottlesWhere([&](const Bottle &b) { return inBordeaux(b) && b.getProvenanceName() != "Bordeaux"; });
        QVERIFY(!below.isEmpty());

        tab->typeFilter("bordeaux");
        // Contains, not equals: the word may also stand in another field of a bottle from
        // elsewhere, which the filter may rightly show.
        QVERIFY(tab->shown().listed.contains(bordeaux));
        QVERIFY(tab->shown().tiled.contains(bordeaux));

        // The filter's own example, on a bottle of a region under Bordeaux.
        const Bottle &one = *Application::instance()->cave(cellarId()).bottle(*below.begin());
        // The three words come from different fields, as in "rouge 2015 bordeaux", and the region
        // is a parent of the bottle's own. The bottle has to be found by all of them together.
        tab->typeFilter(QString("%1 %2 bordeaux").arg(one.getRobeName().toLower()).arg(one.getMillesime()));
        QVERIFY2(tab->shown().listed.contains(one.getId()), qPrintable(one.getProvenanceFullName()));
        QVERIFY(tab->shown().tiled.contains(one.getId()));
        tab->typeFilter({});
    }

    void aGroupFilteredWhileTheTabIsHiddenComesBack()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        (*tab)->hide();
        // The text matches nothing, so all groups empty and then refill while the tab is hidden.
        // Children of a hidden widget report isVisible() as false, so a group's state cannot be
        // judged by that here.
        tab->typeFilter("no such wine");
        tab->typeFilter({});
        (*tab)->show();
        // Showing a widget posts layout work to the event loop; it has to run before the placed
        // tiles are read.
        QCoreApplication::processEvents();
        verifyViewsShow(*tab, tab->bottlesWhere(present), "shown again");
        QVERIFY(!tab->placedTiles().isEmpty());
        QCOMPARE(child<QPushButton>(tab->widget(), "pb_allVisible")->text(), "Collapse all");
    }

    void aVanishedChoiceStopsFiltering()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        auto *colours = child<QComboBox>(tab->widget(), "comboBoxRobe");
        // Taken before the update, because the refill removes this colour from the list.
        const QString colour = colours->itemData(1).toString();
        tab->chooseInList("comboBoxRobe", 1);
        runSql(Application::instance()->database(), "UPDATE Bouteille SET Couleur_name = 'Gris' WHERE Couleur_name = ?",
               {colour});
        (*tab)->refreshBottles(true);
        dismissMessages();

        // The chosen colour no longer exists on any bottle, so the list must fall back to entry 0
        // and the filter must go with it. Keeping the old value would leave the views empty.
        QCOMPARE(colours->currentIndex(), 0);
        verifyViewsShow(*tab, tab->bottlesWhere(present), "after the refill");
    }

    void oneSelectionInEveryView()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        // List and tiles are shown together, since both are clicked below.
        tab->clickButton("tb_aff_listicon");
        tab->activate();
        QList<boutelement *> tiles = tab->placedTiles().values();
        // A hash has no fixed order; sorting by id makes the choice of tiles repeatable.
        std::ranges::sort(tiles, {}, &boutelement::bottleId);
        QVERIFY(tiles.size() >= 3);
        const quint64 a = tiles[0]->bottleId();
        const quint64 b = tiles[2]->bottleId();

        click(tiles[0]);
        verifySelection(*tab, {a}, "a click");
        // The tile is looked up again by id, so the test does not rely on the widgets surviving a
        // change of selection.
        click(tab->placedTiles().value(b), Qt::ControlModifier);
        verifySelection(*tab, {a, b}, "a Ctrl+click");
        click(tab->placedTiles().value(a), Qt::ControlModifier);
        verifySelection(*tab, {b}, "a second Ctrl+click");

        SubHeaderElement *group = nullptr;
        for (SubHeaderElement *header : tab->tileView()->findChildren<SubHeaderElement *>()) {
            if (header->isVisible() && !group)
                group = header;
        }
        QVERIFY(group);
        const SubGroup *subGroup = nullptr;
        for (const TopGroup &top : tab->tileView()->viewGroups()) {
            for (const SubGroup &sub : top.subGroups) {
                if (sub.title == group->title() && !subGroup)
                    subGroup = &sub;
            }
        }
        // Copied before the click, so the expected ids cannot follow a change that the click
        // makes.
        const QList<quint64> groupIds = subGroup->shownIds();
        click(group->findChild<QPushButton *>("pb_select"));
        // Select adds the group to what was selected: b stays, whether it belongs to this group or
        // not.
        verifySelection(*tab, Cave::IdSet(groupIds.begin(), groupIds.end()) + Cave::IdSet{b}, "Select");

        // Covers all the bottles shown, including those whose tile is not placed at the time.
        QTest::keyClick(tab->tileView(), Qt::Key_A, Qt::ControlModifier);
        verifySelection(*tab, tab->bottlesWhere(present), "Ctrl+A");

        QTest::keyClick(tab->tileView(), Qt::Key_Escape);
        verifySelection(*tab, {}, "Esc");
        QCOMPARE(QApplication::focusWidget(), child(tab->widget(), "lineEditFilter"));

        QTreeView *list = tab->list();
        const auto &model = *list->model();
        // The model has three levels: group, subgroup, bottle. "rows" is therefore the first
        // subgroup, and its children are the bottle rows that get clicked.
        const QModelIndex firstGroup = model.index(0, 0);
        const QModelIndex rows = model.index(0, 0, firstGroup);
        QVERIFY(model.rowCount(rows) >= 2);
        const auto rowOf = [&](int row) { return model.index(row, 0, rows); };
        const auto idOf = [&](int row) { return static_cast<const CellarListModel &>(model).bottleId(rowOf(row)); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rowOf(0)).center());
        verifySelection(*tab, {idOf(0)}, "a row");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->visualRect(rowOf(1)).center());
        verifySelection(*tab, {idOf(0), idOf(1)}, "a run of rows");

        // A rebuild keeps the selection, draws it, and unfolds the groups of every selected bottle.
        const Cave::IdSet present = tab->bottlesWhere(CellarViewsTest::present);
        const quint64 last = *std::max_element(present.begin(), present.end());
        const Cave::IdSet kept = {a, last};
        // A tile far from the view may not be placed. Scrolling to the bottle and letting the
        // events run must come before the lookup, or value() could give null.
        tab->tileView()->scrollToBottle(a, 0);
        QCoreApplication::processEvents();
        click(tab->placedTiles().value(a));
        tab->tileView()->scrollToBottle(last, 0);
        QCoreApplication::processEvents();
        QVERIFY(tab->placedTiles().contains(last));
        click(tab->placedTiles().value(last), Qt::ControlModifier);
        verifySelection(*tab, kept, "before the rebuild");
        // Created after the clicks, so it records just what the rebuild emits. The rebuild must
        // restore the selection without announcing it as a new one.
        QSignalSpy listChanges(child<CellarTreeWidget>(tab->widget(), "tw_cave"), &CellarTreeWidget::selectionChanged);
        child<QComboBox>(tab->widget(), "cb_mode_aff")->setCurrentIndex(1);
        dismissMessages();
        QCOMPARE(listChanges.size(), 0);
        verifySelection(*tab, kept, "a rebuild");
        for (const quint64 id : kept) {
            QVERIFY(!tab->tileView()->subGroupOf(id)->folded);
            tab->tileView()->scrollToBottle(id, 0);
            QCoreApplication::processEvents();
            QVERIFY(tab->placedTiles().contains(id));
            QVERIFY(tab->placedTiles().value(id)->isSelected());
        }
    }

    void modelChangesReachTheViews()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        Cave &cave = Application::instance()->cave(cellarId());
        QList<boutelement *> tiles = tab->placedTiles().values();
        std::ranges::sort(tiles, {}, &boutelement::bottleId);
        const quint64 shown = tiles.first()->bottleId();
        cave.bottle(shown)->setValue(Bottle::price, 99.5f);
        // Qt draws tooltips that look like rich text as HTML, so a name from the data has to
        // arrive escaped: "<b>" must read "&lt;b&gt;" in the tip.
        cave.bottle(shown)->setValue(Bottle::companyName, "Maison <b>Nouvelle</b>");
        QCoreApplication::processEvents();
        const QString tip = tab->placedTiles().value(shown)->toolTip();
        QVERIFY2(tip.contains("Price: 99.50"), qPrintable(tip));
        QVERIFY2(tip.contains("Maison &lt;b&gt;Nouvelle&lt;/b&gt;"), qPrintable(tip));

        // A bottle that the filters hide has no row and no tile: changing it or removing it fails nothing.
        tab->typeFilter("no such wine");
        cave.bottle(shown)->setValue(Bottle::price, 12.0f);
        cave.removeBottle(shown);
        dismissMessages();
        tab->typeFilter({});
        verifyViewsShow(*tab, tab->bottlesWhere(present), "after the removal");
    }

    void theGoToTreeAndTheListLeadToTheTiles()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        auto *goTo = child<QTreeWidget>(tab->widget(), "tw_gotosection");
        QWidget *viewport = tab->tileView()->viewport();
        // Gives the header's height within the visible area. It is negative for a header scrolled
        // off the top, and -1 when no visible header has the title, so the test for 0 or more
        // refuses both.
        const auto headerTop = [&](const QString &title) {
            for (const QWidget *header : tab->tileView()->widget()->findChildren<QWidget *>("headerelement")) {
                if (header->isVisible() && header->findChild<QLabel *>("lab_title")->text() == title)
                    return header->mapTo(viewport, QPoint()).y();
            }
            return -1;
        };

        // Choosing the last group brings its header near the top of the tiles.
        QTreeWidgetItem *last = goTo->topLevelItem(goTo->topLevelItemCount() - 1);
        const QString title = static_cast<HeaderElementLite *>(goTo->itemWidget(last, 0))->title();
        QTest::mouseClick(goTo->viewport(), Qt::LeftButton, {}, goTo->visualItemRect(last).center());
        QCoreApplication::processEvents();
        const int top = headerTop(title);
        // The upper half is enough, as the end of the scroll range can stop the last header short
        // of the very top.
        QVERIFY2(top >= 0 && top < viewport->height() / 2, qPrintable(QString::number(top)));

        // A row chosen in the list shows its tile, and its group in the go-to tree, without moving back.
        tab->clickButton("tb_aff_listicon");
        QScrollBar *bar = tab->tileView()->verticalScrollBar();
        // Back to the top, so that the last group's tile comes into view only if the click on its
        // row scrolls the tiles.
        bar->setValue(0);
        QTreeView *list = tab->list();
        const QAbstractItemModel &model = *list->model();
        const QModelIndex lastGroup = model.index(model.rowCount() - 1, 0);
        const QModelIndex row = model.index(0, 0, model.index(0, 0, lastGroup));
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QCoreApplication::processEvents();
        const quint64 id = static_cast<const CellarListModel &>(model).bottleId(row);
        QCOMPARE((*tab)->selectedBottleIds(), Cave::IdSet{id});
        const boutelement *tile = tab->placedTiles().value(id);
        QVERIFY(tile);
        QVERIFY(viewport->rect().contains(QRect(tile->mapTo(viewport, QPoint()), tile->size())));
        QVERIFY(goTo->currentItem());
        QCOMPARE(goTo->currentItem()->parent(), last);

        // In the list alone, the go-to tree moves nothing.
        tab->clickButton("tb_aff_list");
        // Read after the change of mode, which may itself move the bar. The tiles were last
        // scrolled to the final group, so a jump to the first one would show.
        const int scrolled = bar->value();
        QTreeWidgetItem *first = goTo->topLevelItem(0);
        QTest::mouseClick(goTo->viewport(), Qt::LeftButton, {}, goTo->visualItemRect(first).center());
        QCOMPARE(bar->value(), scrolled);
    }

    /// A click on a tile wholly in view leaves the tiles where they are, also near the bottom of the view, so that the
    /// next click lands where the user looks; a tile cut by the edge is brought in with room around it.
    void aClickedTileInViewStaysUnderTheMouse()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        tab->widget()->resize(800, 560);
        tab->activate();
        QWidget *viewport = tab->tileView()->viewport();
        QScrollBar *bar = tab->tileView()->verticalScrollBar();
        // The size takes effect through the layout, so the condition is waited for. The view must
        // be low enough to scroll and to have its bottom edge cut a tile.
        TRY_VERIFY(viewport->height() < 400 && bar->maximum() > 0);
        QCoreApplication::processEvents();
        const auto placeOf = [viewport](const boutelement *tile) {
            return QRect(tile->mapTo(viewport, QPoint()), tile->size());
        };
        // As the mouse does: the press goes to the widget under the pointer.
        const auto clickAt = [viewport](QPoint where) {
            QWidget *under = viewport->childAt(where);
            QVERIFY(under);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(viewport, where));
        };
        // childAt() gives the innermost widget, perhaps a label inside the tile, so the parents
        // are climbed until a tile is found. Between tiles the result is null.
        const auto tileAt = [viewport](QPoint where) {
            QWidget *under = viewport->childAt(where);
            while (under && !qobject_cast<boutelement *>(under))
                under = under->parentWidget();
            return qobject_cast<boutelement *>(under);
        };
        // The tiles that the view shows whole, and the one that its bottom edge cuts, lowest first.
        const auto lowest = [&](bool whole) {
            boutelement *found = nullptr;
            for (boutelement *tile : tab->placedTiles()) {
                const QRect place = placeOf(tile);
                const bool inView = viewport->rect().contains(place);
                // QRect::bottom() is the last row inside the rectangle. In a view 300 high, a tile
                // from 220 to 299 is whole, while one from 260 to 339 is cut. Tiles lying entirely
                // below the edge are neither.
                const bool cut = place.top() < viewport->height() && place.bottom() >= viewport->height();
                if ((whole ? inView : cut) && (!found || place.top() > placeOf(found).top()))
                    found = tile;
            }
            return found;
        };

        for (const int offset : {0, bar->maximum() / 2}) {
            bar->setValue(offset);
            QCoreApplication::processEvents();
            boutelement *tile = lowest(true);
            QVERIFY(tile);
            // Fixed before the click: computed afterwards, the point would move along with the
            // tiles and hide the very shift being tested.
            const QPoint where = placeOf(tile).center();
            clickAt(where);
            QCoreApplication::processEvents();
            QCOMPARE((*tab)->selectedBottleIds(), Cave::IdSet{tile->bottleId()});
            QVERIFY2(bar->value() == offset,
                     qPrintable(QString("the tiles moved by %1 at %2").arg(bar->value() - offset).arg(offset)));
            // The bar can stand still while the tiles are laid out anew, so the tile under the
            // same point is checked as well.
            QCOMPARE(tileAt(where), tile);
        }

        bar->setValue(0);
        QCoreApplication::processEvents();
        boutelement *cut = lowest(false);
        QVERIFY(cut);
        // The centre of a cut tile may lie below the edge, out of reach of the mouse, so the click
        // goes just inside its top left corner.
        clickAt(placeOf(cut).topLeft() + QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE((*tab)->selectedBottleIds(), Cave::IdSet{cut->bottleId()});
        QVERIFY(bar->value() > 0);
        QVERIFY2(viewport->rect().contains(placeOf(cut)), "the cut tile is not brought into view");
    }

    void controlIsForgottenWhenTheKeyboardLeaves()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        tab->activate();
        QTest::keyPress(tab->widget(), Qt::Key_Control);
        QVERIFY((*tab)->isControlHeld());

        QLineEdit elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        // The window system activates a window in its own time, and setFocus() gives no keyboard
        // focus until then.
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        elsewhere.setFocus();
        // The release goes to the other window, so the tab does not receive it. It has to drop the
        // key when it loses the keyboard, or later plain clicks would count as Ctrl+clicks.
        QTest::keyRelease(&elsewhere, Qt::Key_Control);
        QVERIFY(!(*tab)->isControlHeld());
    }

    /// In French, in the tab of an 800 by 600 window, every stop of Tab from the filter bar on shows that it has the
    /// keyboard, until Tab comes back to the first button.
    void everyStopShowsTheKeyboard()
    {
        // Declared before the tab, so the texts are made in French and the language outlasts the
        // tab.
        const TestLanguage french("fr");
        const std::unique_ptr<CellarTab> tab = openTab();
        tab->widget()->resize(800, 560);
        tab->activate();
        VERIFY_STOPS_SEEN(child(tab->widget(), "tb_non_consom"), tab->widget());
        // With the sheet of one bottle in place of the recap.
        click(tab->placedTiles().begin().value());
        QCOMPARE((*tab)->selectedBottleIds().size(), 1);
        VERIFY_STOPS_SEEN(child(tab->widget(), "tb_non_consom"), tab->widget());
    }

    void viewModeAndColumnWidthsComeBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("tiles");
        QTest::addColumn<bool>("list");
        QTest::newRow("list") << "tb_aff_list" << false << true;
        QTest::newRow("list and tiles") << "tb_aff_listicon" << true << true;
        QTest::newRow("tiles") << "tb_aff_icon" << true << false;
    }

    void viewModeAndColumnWidthsComeBack()
    {
        QFETCH(QString, button);
        QFETCH(bool, tiles);
        QFETCH(bool, list);
        constexpr int width = 321;
        {
            const std::unique_ptr<CellarTab> tab = openTab();
            // The column is resized with the list in view; the mode under test is chosen last, so
            // that it is the one remembered. The block then destroys this tab before the next one
            // reads the settings.
            tab->clickButton("tb_aff_listicon");
            tab->list()->header()->resizeSection(CellarListModel::Appellation, width);
            tab->clickButton(button);
        }
        const std::unique_ptr<CellarTab> tab = openTab();
        QCOMPARE(child(tab->widget(), "sa_cave")->isVisible(), tiles);
        QCOMPARE(child(tab->widget(), "tw_cave")->isVisible(), list);
        QCOMPARE(child<QToolButton>(tab->widget(), button)->isChecked(), true);
        tab->clickButton("tb_aff_listicon");
        QCOMPARE(tab->list()->columnWidth(CellarListModel::Appellation), width);
    }

    void theStretchedColumnKeepsToTheWindow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("stored in a large window") << QString();
        // The 321 in this row is the same number as "width" in the test, which expects it back for
        // the Appellation column. Change both together.
        QTest::newRow("stored with the stretched width") << "60,20,321,0,100,0,120,80,1500";
    }

    void theStretchedColumnKeepsToTheWindow()
    {
        QFETCH(QString, stored);
        constexpr int width = 321;
        const auto openList = [this](QSize size) {
            std::unique_ptr<CellarTab> tab = openTab();
            (*tab)->resize(size);
            tab->clickButton("tb_aff_list");
            return tab;
        };
        const auto storageWidth = [](const CellarTab &tab) {
            return tab.list()->columnWidth(CellarListModel::Storage);
        };
        // The sections add up to exactly the visible width: no gap on the right and nothing to
        // scroll to.
        const auto fillsTheRoom = [](const CellarTab &tab) {
            return tab.list()->header()->length() == tab.list()->viewport()->width();
        };

        if (stored.isEmpty()) {
            const std::unique_ptr<CellarTab> tab = openList({1920, 1080});
            tab->list()->header()->resizeSection(CellarListModel::Appellation, width);
            QVERIFY(fillsTheRoom(*tab));
            // The width has to be stored as soon as the column is resized, while the tab is still
            // open.
            QCOMPARE(storedColumnSizes().value(CellarListModel::Appellation), width);
        } else {
            userSettings().setValue("Columns-sizes", stored);
        }

        const std::unique_ptr<CellarTab> small = openList({800, 600});
        QCOMPARE(small->list()->columnWidth(CellarListModel::Appellation), width);
        // The others leave the last column no room: it takes the width of its contents, not that of another window.
        const int room = small->list()->viewport()->width();
        // A section's position is the sum of the widths before it, so at "room" or beyond the last
        // column starts past the right edge.
        QVERIFY(small->list()->header()->sectionPosition(CellarListModel::Storage) >= room);
        // The window is 800 wide, so a stored 1500 taken over as it stands would fail here.
        QVERIFY2(storageWidth(*small) < room, qPrintable(QString::number(storageWidth(*small))));
        const std::unique_ptr<CellarTab> large = openList({1920, 1080});
        QCOMPARE(large->list()->columnWidth(CellarListModel::Appellation), width);
        QVERIFY(fillsTheRoom(*large));
    }

    void tileSizeStaysReadable()
    {
        const std::unique_ptr<CellarTab> tab = openTab();
        // Fetches a tile at each call, since a change of size may replace the widgets. At least
        // one must be placed, because first() needs a non-empty list.
        const auto tileWidth = [&tab] { return tab->placedTiles().values().first()->width(); };
        for (int step = 0; step < 15; ++step)
            tab->clickButton("tb_aff_icon_small");
        const int smallest = tileWidth();
        // Starts from the smallest size, hence more clicks than on the way down. The limits
        // checked below must hold however often a button is clicked.
        for (int step = 0; step < 30; ++step)
            tab->clickButton("tb_aff_icon_big");
        const int largest = tileWidth();
        QVERIFY2(smallest >= 50 && smallest < 80, qPrintable(QString::number(smallest)));
        QVERIFY2(largest <= 200 && largest > 150, qPrintable(QString::number(largest)));
        QVERIFY(tab->placedTiles().values().first()->height() >= 25);
    }
};

// Q_OBJECT is used inside a .cpp file, so the moc output has to be included after the class, as
// the next line does.
TAVERNOL_TEST(CellarViewsTest)
#include "tst_cellarviews.moc"

/*
 * Works the storage tree and the cellar actions of a tab through their dialogs, then compares the
 * local database, the portal's database and the widgets. Answers to dialogs are registered before
 * the click that opens them, because the click does not return until the dialog is closed. In the
 * rows checked here syncState is 1 for one made locally and not yet sent, and 2 for one that the
 * portal knows in an older form. init() gives each test a fresh signed-in fixture, and
 * openStoragePage() the tab on it.
 */
#include "application.h"
#include "boutelement.h"
#include "cellarlistmodel.h"
#include "cellarstorage.h"
#include "cellartab.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "ficmodif.h"
#include "message.h"
#include "signedinfixture.h"
#include "storagewidget.h"
#include "testing.h"
#include "texthelpers.h"
#include "tileview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

/// Storage elements and the cellar as a whole, changed from a cellar tab, locally and on the portal.
class CellarStorageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_portal;
    // Declared after the fixture, so that it is also destroyed before it, in the same order as in
    // cleanup().
    std::unique_ptr<CellarTab> m_tab;
    // The number of bottles at the start of the test, consumed ones included. Deleting storage
    // must never change it.
    int m_bottles = 0;

    quint64 cellarId() const { return m_portal->cellarId(); }
    quint64 rootId() const { return m_portal->rootId(); }
    // Gives 0 when no element has this name. The comparison is exact, so a name stored with spaces
    // around it is not found.
    quint64 elementNamed(const QString &name) const
    {
        return m_portal
            ->localValue("SELECT ElementDeRangement_id FROM ElementDeRangement WHERE "
                         "ElementDeRangement_desc = ?",
                         {name})
            .toULongLong();
    }
    // Relies on each table naming its key after itself: for Cave the query ends in "FROM Cave
    // WHERE Cave_id = ?". An invalid result for the key column means that the row is gone, which
    // is how the tests check a deletion.
    QVariant column(const QString &table, quint64 id, const QString &name) const
    {
        return m_portal->localValue(QString("SELECT %1 FROM %2 WHERE %2_id = ?").arg(name, table), {id});
    }
    // An element without a grid has 0 cells.
    int cellsOf(quint64 element) const
    {
        return m_portal->localCount("ElementCase", QString("ElementDeRangement_id = %1").arg(element));
    }
    int bottlesIn(quint64 element) const
    {
        return m_portal->localCount("Bouteille", QString("ElementDeRangement_id = %1").arg(element));
    }
    static CellarStorage storage() { return CellarStorage(Application::instance()->database()); }

    StorageWidget *tree() const { return child<StorageWidget>(m_tab->widget(), "storageWid"); }

    void openStoragePage()
    {
        // The cellar is entered among the application's caves before its tab is built. Every test
        // that builds a tab keeps this order.
        Application::instance()->caves().insert(cellarId(), Cave("Ma cave"));
        m_tab = std::make_unique<CellarTab>(cellarId());
        (*m_tab)->pb_addbout_slot();
        dismissMessages();
        QCOMPARE((*m_tab)->currentPage(), CaveWidget::AddBottlePage);
    }

    void selectElement(quint64 id) const
    {
        QTreeWidgetItem *item = tree()->storageItem(id);
        QVERIFY(item);
        // The buttons of the tree act on the current item, so this has to come before a press of
        // tb_edit or tb_delete.
        item->treeWidget()->setCurrentItem(item);
    }

    bool buttonShown(const QString &name) const { return child(tree(), name)->isVisible(); }

    /// Clicks a button of the storage tree and answers the name dialog that it opens.
    void pressAndName(const QString &button, const QString &name)
    {
        // The name is captured by value, as the answer runs later, from within the dialog that the
        // press opens.
        onNextDialog([name](QDialog *dialog) {
            child<QLineEdit>(dialog, "l_nameStrorage")->setText(name);
            click(child(dialog, "pb_ok"));
        });
        m_tab->clickButton(button);
        // An answer still waiting means that the button opened no dialog.
        QCOMPARE(pendingDialogs(), 0);
    }

    // Confirms the dialog that the button opens. With `warning` it also expects a message box
    // afterwards and stores its text there. The button is not pressed through clickButton, which
    // would dismiss the messages that the callers want to look at.
    void pressAndConfirm(const QString &button, QString *warning = nullptr)
    {
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        if (warning)
            onNextMessageBox(warning);
        click(child(tree(), button));
        QCoreApplication::processEvents();
        QCOMPARE(pendingDialogs(), 0);
    }

    void verifyNoBottleLost() const { QCOMPARE(m_portal->localCount("Bouteille"), m_bottles); }

private slots:
    void init()
    {
        m_portal = std::make_unique<SignedInFixture>(60);
        m_bottles = m_portal->localCount("Bouteille");
        // The list of shown messages outlives a test. A "Not today" left by an earlier one would
        // satisfy the next check for it.
        shownMessages().clear();
    }

    void cleanup()
    {
        // The tab goes first, while the database and the portal that it works with still exist.
        m_tab.reset();
        m_portal.reset();
    }

    void elementsAreAddedRenamedAndDeleted()
    {
        openStoragePage();
        QCOMPARE(tree()->selectedStorageId(), rootId());

        // The root is selected, so the new element becomes its child. The spaces around the name
        // must not be stored, or the next line finds nothing.
        pressAndName("tb_add", "  Étagère haute  ");
        const quint64 shelf = elementNamed("Étagère haute");
        QVERIFY(shelf != 0);
        QCOMPARE(column("ElementDeRangement", shelf, "ElementDeRangement_ref").toULongLong(), rootId());
        QCOMPARE(column("ElementDeRangement", shelf, "syncState").toInt(), 1);
        QCOMPARE(column("ElementDeRangement", shelf, "TypeRangement_id").toInt(), 1);
        QCOMPARE(cellsOf(shelf), 0);
        // Adding an element does not move the selection to it.
        QCOMPARE(tree()->selectedStorageId(), rootId());
        QVERIFY(tree()->storageItem(shelf));

        // A rack keeps its grid of cells when only its name changes.
        const quint64 rack = elementNamed("Casier A");
        // Read before the rename, to compare with afterwards. A rack without cells would make that
        // comparison empty.
        const int cells = cellsOf(rack);
        QVERIFY(cells > 0);
        selectElement(rack);
        pressAndName("tb_edit", "Casier du fond");
        QCOMPARE(column("ElementDeRangement", rack, "ElementDeRangement_desc").toString(), "Casier du fond");
        // The portal already knows the rack, so it becomes a change to send and not a new row.
        QCOMPARE(column("ElementDeRangement", rack, "syncState").toInt(), 2);
        QCOMPARE(cellsOf(rack), cells);
        // The bottles already loaded carry the name of their storage themselves and have to take
        // the new one without being read again.
        for (const Bottle *bottle : Application::instance()->cave(cellarId()).bottles()) {
            if (bottle->getStorageId() == rack)
                QCOMPARE(bottle->getStorageDescription(), "Casier du fond");
        }

        // A plain element gets no grid when it is renamed.
        selectElement(shelf);
        pressAndName("tb_edit", "Étagère");
        QCOMPARE(column("ElementDeRangement", shelf, "ElementDeRangement_desc").toString(), "Étagère");
        QCOMPARE(cellsOf(shelf), 0);

        // Never sent, so nothing goes to the portal.
        m_portal->clearRequests();
        selectElement(shelf);
        pressAndConfirm("tb_delete");
        QVERIFY(!column("ElementDeRangement", shelf, "ElementDeRangement_id").isValid());
        QVERIFY(m_portal->requests("deleteRecords").isEmpty());

        // Known to the portal, and holding bottles, which go to the root.
        const quint64 other = elementNamed("Casier B");
        // Counted before the deletion, for afterwards the bottles can no longer be told from the
        // others in the root.
        const int moved = bottlesIn(other);
        const int atRoot = bottlesIn(rootId());
        QVERIFY(moved > 0);
        selectElement(other);
        pressAndConfirm("tb_delete");
        QVERIFY(!column("ElementDeRangement", other, "ElementDeRangement_id").isValid());
        QCOMPARE(m_portal->count("ElementDeRangement", QString("ElementDeRangement_id = %1").arg(other)), 0);
        QCOMPARE(bottlesIn(rootId()), atRoot + moved);
        QCOMPARE(tree()->selectedStorageId(), rootId());
        QVERIFY(!tree()->storageItem(other));
        QVERIFY((*m_tab)->selectedBottleIds().isEmpty());
        // Looks at a bottle held by the application. Its storage has to agree with the row in the
        // database, or the tab would still place it in the deleted element.
        QCOMPARE(Application::instance()
                     ->cave(cellarId())
                     .bottle(m_portal
                                 ->localValue("SELECT MIN(Bouteille_id) FROM Bouteille WHERE ElementDeRangement_id = ?",
                                              {rootId()})
                                 .toULongLong())
                     ->getStorageId(),
                 rootId());
        verifyNoBottleLost();
    }

    /// The tree of the add page is narrow in a tab of an 800 by 600 window. An element without bottles has no count
    /// to show, and its name is whole where it fits the row.
    void namesTakeTheRoomThatTheCountsLeave()
    {
        openStoragePage();
        (*m_tab)->resize(800, 540);
        pressAndName("tb_add", "Etagere haute");
        QTreeWidget *view = tree()->storageItem(rootId())->treeWidget();
        // The layout settles some events after the resize. Measured earlier, the tree could still
        // be wide and the check would pass without proving anything.
        QTRY_VERIFY(view->isVisible() && view->viewport()->width() < 200);

        // An item view leaves the focus margin plus one pixel on both sides of a text.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // The width of the name's cell, indentation already taken off. A name that is not found
        // gives -1 and so fails the comparison below. The search has to be recursive, because the
        // elements lie below the root item.
        const auto room = [view](const QString &name) {
            const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                               Qt::MatchExactly | Qt::MatchRecursive);
            return found.isEmpty() ? -1 : view->visualRect(found.first()).width();
        };
        const QTreeWidgetItem *shelf = tree()->storageItem(elementNamed("Etagere haute"));
        QVERIFY(shelf->text(1).isEmpty());
        const int needed = view->fontMetrics().horizontalAdvance("Etagere haute") + margins;
        QVERIFY2(room("Etagere haute") >= needed,
                 qPrintable(QString("%1 px for a name of %2 px").arg(room("Etagere haute")).arg(needed)));
        // A counted element keeps its count whole beside its name.
        const QTreeWidgetItem *root = tree()->storageItem(rootId());
        QVERIFY(!root->text(1).isEmpty());
        // The count column has to hold the root's count with its margins, so the room for the name
        // may not be won by cutting the count.
        QVERIFY(view->columnWidth(1) >= view->fontMetrics().horizontalAdvance(root->text(1)) + margins);
    }

    /// In French, in a tab of an 800 by 600 window, the buttons of an element show their whole texts.
    void theButtonsAreWholeInFrench()
    {
        // Set before the tab is built, so that its widgets get their texts in French, and kept
        // until the test ends.
        const TestLanguage french("fr");
        openStoragePage();
        (*m_tab)->resize(800, 540);
        pressAndName("tb_add", "Etagere haute");
        selectElement(elementNamed("Etagere haute"));
        // The button is hidden for the root and appears once an element that can be deleted is
        // selected.
        QTRY_VERIFY(buttonShown("tb_delete"));
        for (const char *name : {"tb_edit", "tb_delete"}) {
            const auto *button = child<QToolButton>(tree(), name);
            // A tool button narrower than its size hint cuts its text. The check is repeated
            // because the layout may still be under way.
            QTRY_VERIFY2_WITH_TIMEOUT(button->width() >= button->sizeHint().width(),
                                      qPrintable(QString("%1 is %2 px wide for \"%3\" of %4 px")
                                                     .arg(name)
                                                     .arg(button->width())
                                                     .arg(button->text())
                                                     .arg(button->sizeHint().width())),
                                      patienceMs);
        }
    }

    void theRootAndParentsCannotBeDeleted()
    {
        openStoragePage();
        QVERIFY(!buttonShown("tb_delete"));
        QVERIFY(!buttonShown("tb_edit"));
        QVERIFY(buttonShown("tb_add"));

        const quint64 parent = elementNamed("Casier A");
        // Added straight to the database, behind the tree's back. The tree has to be loaded again
        // before it knows that the rack is a parent.
        const quint64 childElement = storage().insertStorageChild(parent, "Rayon");
        tree()->load(cellarId(), parent);
        selectElement(parent);
        QVERIFY(!buttonShown("tb_delete"));

        // CellarStorage has to refuse by itself too, and not depend on the tree hiding the button.
        for (const quint64 id : {rootId(), parent}) {
            QVERIFY_THROWS_EXCEPTION(GenericException, (void)storage().deleteStorageElement(id));
            QVERIFY(column("ElementDeRangement", id, "ElementDeRangement_id").isValid());
        }
        QVERIFY(column("ElementDeRangement", childElement, "ElementDeRangement_id").isValid());
        verifyNoBottleLost();
    }

    void aRefusedDeletionChangesNothing_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("refused by the portal") << true;
        QTest::newRow("portal unreachable") << false;
    }

    void aRefusedDeletionChangesNothing()
    {
        QFETCH(bool, reachable);
        openStoragePage();
        const quint64 rack = elementNamed("Casier C");
        const int bottles = bottlesIn(rack);
        const int cells = cellsOf(rack);
        selectElement(rack);
        QString warning;
        if (reachable) {
            // The portal answers here, but with an error. In the other case it does not answer at
            // all.
            m_portal->inject("deleteRecords", Fault::error("Not today"));
        } else {
            m_portal->stop();
        }
        // A refusal is shown as a message of the application, an unreachable portal in a message
        // box. Only the second needs an answer registered for it.
        pressAndConfirm("tb_delete", reachable ? nullptr : &warning);

        QCOMPARE(bottlesIn(rack), bottles);
        QCOMPARE(cellsOf(rack), cells);
        // The portal's records can still be counted after it was stopped, so this holds for both
        // cases.
        QCOMPARE(m_portal->count("ElementDeRangement", QString("ElementDeRangement_id = %1").arg(rack)), 1);
        if (reachable) {
            QVERIFY(shownMessages().contains(literalRichText("Not today")));
        } else {
            QCOMPARE(warning, "You can not remove storage element when you are not connected to the server");
            for (const QWidget *window : QApplication::topLevelWidgets())
                QVERIFY(!qobject_cast<const Message *>(window) || !window->isVisible());
        }
        verifyNoBottleLost();
    }

    void aFailureRollsBackAndClosesTheWaitBox()
    {
        openStoragePage();
        const quint64 rack = elementNamed("Casier B");
        const int bottles = bottlesIn(rack);
        // From here on the local database aborts each deletion of a storage element. The portal is
        // reachable, so the failure comes from the local part of the work.
        runSql(Application::instance()->database(),
               "CREATE TRIGGER refuse BEFORE DELETE ON ElementDeRangement BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        selectElement(rack);
        QString failure;
        pressAndConfirm("tb_delete", &failure);
        runSql(Application::instance()->database(), "DROP TRIGGER refuse");

        QVERIFY2(failure.contains("disk full"), qPrintable(failure));
        // The bottles must still be in the rack: had they been moved to the root before the
        // failure, the rollback has to bring them back.
        QCOMPARE(bottlesIn(rack), bottles);
        QVERIFY(column("ElementDeRangement", rack, "ElementDeRangement_id").isValid());
        // A rollback without an open transaction fails. Success would mean that the failed
        // deletion had left its transaction open.
        QVERIFY(!Application::instance()->database().rollback());
        for (const QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<const Message *>(window) || !window->isVisible());
        verifyNoBottleLost();
    }

    void gridChangesReachThePortal()
    {
        const quint64 rack = elementNamed("Casier A");
        // Gives 0 for a place outside the grid.
        const auto cellAt = [&](int x, int y) {
            return m_portal
                ->localValue("SELECT ElementCase_id FROM ElementCase WHERE ElementDeRangement_id = ? AND "
                             "ElementCase_x = ? AND ElementCase_y = ?",
                             {rack, x, y})
                .toULongLong();
        };
        const quint64 changed = cellAt(4, 1);
        const quint64 created = cellAt(4, 2);
        // The states are set by hand on two cells of the column that goes: one is changed but
        // known to the portal, the other counts as never sent.
        runSql(Application::instance()->database(), "UPDATE ElementCase SET syncState = 2 WHERE ElementCase_id = ?",
               {changed});
        runSql(Application::instance()->database(), "UPDATE ElementCase SET syncState = 1 WHERE ElementCase_id = ?",
               {created});

        m_portal->clearRequests();
        // The grid shrinks from 4 by 6 to 3 by 6, so 18 of 24 cells stay. A result that tests
        // false means success.
        QVERIFY(!storage().resizeGrid(rack, {4, 6}, {3, 6}));
        QCOMPARE(cellsOf(rack), 18);
        QCOMPARE(m_portal->requests("deleteRecords").size(), 1);
        // The portal deletes the cells it knows, also the changed one, and never hears of the new one.
        QCOMPARE(m_portal->count("ElementCase", QString("ElementDeRangement_id = %1").arg(rack)), 19);
        QCOMPARE(m_portal->count("ElementCase", QString("ElementCase_id = %1").arg(changed)), 0);
        QCOMPARE(m_portal->count("ElementCase", QString("ElementCase_id = %1").arg(created)), 1);

        // A bottle placed in a cell makes the cell a change to send.
        const quint64 bottle = m_portal->localValue("SELECT MIN(Bouteille_id) FROM Bouteille").toULongLong();
        storage().setCaseBottle(bottle, rack, {1, 1});
        QCOMPARE(column("ElementCase", cellAt(1, 1), "Bouteille_id").toULongLong(), bottle);
        QCOMPARE(column("ElementCase", cellAt(1, 1), "syncState").toInt(), 2);

        // A refusal keeps every cell.
        m_portal->inject("deleteRecords", Fault::error("Not today"));
        // Would leave one cell of 18. The refusal comes back as the result, and nothing may be
        // deleted locally before the portal has agreed.
        QCOMPARE(storage().resizeGrid(rack, {3, 6}, {1, 1}), PortalFailure("Not today"));
        QCOMPARE(cellsOf(rack), 18);
        verifyNoBottleLost();
    }

    void anElementOfNoCellarIsNotInserted()
    {
        const int elements = m_portal->localCount("ElementDeRangement");
        // No element has this id, so there is no parent to take the cellar from. The count shows
        // that no row is left without one.
        QVERIFY_THROWS_EXCEPTION(GenericException, storage().insertStorageChild(999999, "Nulle part"));
        QCOMPARE(m_portal->localCount("ElementDeRangement"), elements);
    }

    void theCellarIsRenamedLocallyAndOnThePortal()
    {
        openStoragePage();
        QSignalSpy renamed(m_tab->widget(), &CaveWidget::refresh_cave_name);
        onNextDialog([](QDialog *dialog) {
            child<QLineEdit>(dialog, "le_nomcave")->setText(" Cave du bas ");
            click(child(dialog, "pb_ok"));
        });
        (*m_tab)->pb_renamecave_slot();
        dismissMessages();

        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed.first().first().toString(), "Cave du bas");
        QCOMPARE(column("Cave", cellarId(), "Cave_name").toString(), "Cave du bas");
        QCOMPARE(column("Cave", cellarId(), "syncState").toInt(), 2);
        // The root element bears the cellar's name, so a rename has to change both rows.
        QCOMPARE(column("ElementDeRangement", rootId(), "ElementDeRangement_desc").toString(), "Cave du bas");
        QCOMPARE(tree()->storageItem(rootId())->text(0), "Cave du bas");
        // The rename itself is only recorded locally, as the state 2 above shows. The portal
        // learns of it with the next synchronization.
        QVERIFY(m_portal->synchronize());
        QCOMPARE(m_portal->value("SELECT Cave_name FROM Cave WHERE Cave_id = ?", {cellarId()}).toString(),
                 "Cave du bas");
    }

    /// What the tab shows of the bottles' storage follows a new name of the cellar or of an element at once: the
    /// list's column and tool tip, the tiles' tool tips and the storage filter, whose choice is kept.
    void storageNamesFollowARenameAtOnce()
    {
        const quint64 inRoot =
            m_portal->localValue("SELECT MIN(Bouteille_id) FROM Bouteille WHERE Bouteille_dSortie IS NULL")
                .toULongLong();
        // Moved before the tab is built, so that the tab already loads the bottle with the root as
        // its storage.
        runSql(Application::instance()->database(),
               "UPDATE Bouteille SET ElementDeRangement_id = ? WHERE Bouteille_id = ?", {rootId(), inRoot});
        const quint64 rack = elementNamed("Casier A");
        const quint64 inRack = m_portal
                                   ->localValue("SELECT MIN(Bouteille_id) FROM Bouteille WHERE "
                                                "Bouteille_dSortie IS NULL AND ElementDeRangement_id = ?",
                                                {rack})
                                   .toULongLong();
        QVERIFY(inRack != 0);
        const QString oldName = column("ElementDeRangement", rootId(), "ElementDeRangement_desc").toString();
        Application::instance()->caves().insert(cellarId(), Cave(oldName));
        m_tab = std::make_unique<CellarTab>(cellarId());
        auto *storageList = child<QComboBox>(m_tab->widget(), "comboBoxStorage");
        // The entries are found by their full path, which for the root is the cellar's name alone.
        // The filter takes the bottles of exactly that element: the one in the rack below it is
        // not listed.
        m_tab->chooseInList("comboBoxStorage", storageList->findData(oldName));
        QVERIFY(m_tab->shown().listed.contains(inRoot));
        QVERIFY(!m_tab->shown().listed.contains(inRack));

        const auto rename = [this](const QString &button, const char *field, const QString &name) {
            onNextDialog([field, name](QDialog *dialog) {
                child<QLineEdit>(dialog, field)->setText(name);
                click(child(dialog, "pb_ok"));
            });
            // tb_edit has an object name of its own. The links all share the name "mi_link", so
            // the right one is picked by its text.
            if (button == "tb_edit") {
                m_tab->clickButton(button);
            } else {
                for (QPushButton *link : m_tab->widget()->findChildren<QPushButton *>("mi_link")) {
                    if (link->text() == button)
                        click(link);
                }
            }
            QCOMPARE(pendingDialogs(), 0);
            dismissMessages();
        };
        const auto listed = [this](quint64 bottle, int role) {
            const auto &model = static_cast<const CellarListModel &>(*m_tab->list()->model());
            return model.indexOfBottle(bottle).siblingAtColumn(CellarListModel::Storage).data(role).toString();
        };
        const auto tileTip = [this](quint64 bottle) {
            // Tiles exist only around the visible part, so the view scrolls to the bottle first.
            // Without a tile the tip is empty and the check on it fails.
            m_tab->tileView()->scrollToBottle(bottle, 0);
            QCoreApplication::processEvents();
            boutelement *tile = m_tab->tileView()->tile(bottle);
            return tile ? tile->toolTip() : QString();
        };

        rename("Rename the cellar", "le_nomcave", "Cave du bas");
        QCOMPARE(listed(inRoot, Qt::DisplayRole), "Cave du bas");
        QCOMPARE(listed(inRoot, Qt::ToolTipRole), "<qt>Cave du bas</qt>");
        QVERIFY2(tileTip(inRoot).contains("Storage: Cave du bas"), qPrintable(tileTip(inRoot)));
        QCOMPARE(storageList->currentData().toString(), "Cave du bas");
        // The old path must not stay as a second entry beside the new one.
        QCOMPARE(storageList->findData(oldName), -1);
        // Greater than 0 rules out both -1, for not found, and the first entry.
        QVERIFY(storageList->findData("Cave du bas -> Casier A") > 0);
        QVERIFY(m_tab->shown().listed.contains(inRoot));
        QVERIFY(!m_tab->shown().listed.contains(inRack));

        // An element deeper down: its own bottles, and the paths through it.
        m_tab->chooseInList("comboBoxStorage", storageList->findData("Cave du bas -> Casier A"));
        // The expected bottles come from the application's own data: those in the rack that have
        // no exit date.
        QCOMPARE(m_tab->shown().listed, m_tab->bottlesWhere([rack](const Bottle &bottle) {
            return bottle.getStorageId() == rack && !bottle.hasValue(Bottle::dateOut);
        }));
        (*m_tab)->pb_addbout_slot();
        dismissMessages();
        selectElement(rack);
        rename("tb_edit", "l_nameStrorage", "Casier du haut");
        // The column shows the element's own name and the tool tip its whole path, where the arrow
        // is escaped because the tip is rich text.
        QCOMPARE(listed(inRack, Qt::DisplayRole), "Casier du haut");
        QCOMPARE(listed(inRack, Qt::ToolTipRole), "<qt>Cave du bas -&gt; Casier du haut</qt>");
        QCOMPARE(storageList->currentData().toString(), "Cave du bas -> Casier du haut");
        QVERIFY(m_tab->shown().listed.contains(inRack));
    }

    void theCellarIsDeletedLocallyAndOnThePortal()
    {
        openStoragePage();
        QSignalSpy deleted(m_tab->widget(), &CaveWidget::caveDeleted);

        // Refused first: everything stays.
        m_portal->inject("deleteRecords", Fault::error("Not today"));
        // An answer serves one dialog, so the second attempt below registers its own.
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        (*m_tab)->pb_deletecave_slot();
        QCOMPARE(deleted.size(), 0);
        QVERIFY(shownMessages().contains(literalRichText("Not today")));
        QVERIFY(column("Cave", cellarId(), "Cave_id").isValid());
        verifyNoBottleLost();

        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        (*m_tab)->pb_deletecave_slot();
        // The spy has watched both attempts, so one signal in all means that the refused one sent
        // none.
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().first().toULongLong(), cellarId());
        QVERIFY(!column("Cave", cellarId(), "Cave_id").isValid());
        QCOMPARE(m_portal->localCount("ElementDeRangement"), 0);
        QCOMPARE(m_portal->count("Cave", QString("Cave_id = %1").arg(cellarId())), 0);
    }

    void aCellarNeverSentIsDeletedOffline()
    {
        const QSqlDatabase &database = Application::instance()->database();
        // State 1 marks the cellar as never sent, so its deletion has nothing to ask of the
        // portal.
        const quint64 cellar = runSql(database,
                                      "INSERT INTO Cave (Cave_name, SystemUser_id, syncState) VALUES "
                                      "('Nouvelle', ?, 1)",
                                      {m_portal->userId()})
                                   .lastInsertId()
                                   .toULongLong();
        // The root element of the new cellar, without a parent.
        runSql(database,
               "INSERT INTO ElementDeRangement (ElementDeRangement_desc, Cave_id, syncState) VALUES ('Nouvelle', ?, 1)",
               {cellar});
        // Stopped before the deletion: a request to the portal could not succeed from here on.
        m_portal->stop();
        Application::instance()->caves().insert(cellar, Cave("Nouvelle"));
        CellarTab tab(cellar);
        QSignalSpy deleted(tab.widget(), &CaveWidget::caveDeleted);
        onNextDialog([](QDialog *dialog) { click(child(dialog, "pb_ok")); });
        tab->pb_deletecave_slot();
        QCOMPARE(deleted.size(), 1);
        QVERIFY(!column("Cave", cellar, "Cave_id").isValid());
        // The bottles all belong to the fixture's other cellar and must not go with this one.
        verifyNoBottleLost();
    }

    void theOnlineLinkBelongsToItsUser()
    {
        Application::instance()->caves().insert(cellarId(), Cave("Ma cave"));
        CellarTab tab(cellarId());
        openedUrls().clear();
        tab->pb_onlinecellar_slot();
        // Opens the page again with the link already fetched: two pages opened, one request.
        tab->pb_onlinecellar_slot();
        QCOMPARE(openedUrls().size(), 2);
        QCOMPARE(m_portal->requests("getLinkHome").size(), 1);

        m_portal->addUser("bob");
        // The link must not be used for another user, so the next call has to fetch a new one. The
        // requests are counted from the start, hence 2.
        QVERIFY(Application::instance()->remoteData()->setUser(m_portal->profile("bob")));
        tab->pb_onlinecellar_slot();
        QCOMPARE(m_portal->requests("getLinkHome").size(), 2);
    }
};

TAVERNOL_TEST(CellarStorageTest)
#include "tst_cellarstorage.moc"

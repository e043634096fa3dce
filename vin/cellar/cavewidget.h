#pragma once

#include "bottlefilter.h"
#include "bottlegroups.h"
#include "cave.h"
#include "cellarstorage.h"
#include "ficmodif.h"
#include "filterbar.h"
#include "noticebox.h"

#include <QWidget>

#include <memory>
#include <optional>

class BottleEntryPage;
class BottleSheet;
struct FileWriteFailure;
class QMenu;
class boutelement;
class QAction;
class QsKineticScroller;
class RecapPage;
class StorageWidget;
class TagLinkPage;

namespace Ui {
class CaveWidget;
}

/// The tab of one cellar. It owns the selection and the filters, and wires together the views of the bottles, the
/// sheet, the recap and the pages that add bottles. Its methods are in one file per topic.
class CaveWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { ViewPage, AddBottlePage, TagAssociationPage };
    /// The grouping of the tiles, as the item data of the display-mode list holds it.
    using DisplayMode = Grouping;

    /// `cellarmanOfCave` gives the cellarman of each cellar that one keeps.
    CaveWidget(quint64 caveId, const uint &shownStates, const QHash<quint64, quint64> &cellarmanOfCave,
               QWidget *parent = nullptr);
    ~CaveWidget() override;

    static QString bottleCountText(int count);

    Page currentPage() const { return page; }
    /// Whether Control is down over the tab: a presented tag then adds its bottle to the selection.
    bool isControlHeld() const { return ctrlHeld; }
    const Cave::IdSet &selectedBottleIds() const { return selection; }

    /// The keeping states that are hidden.
    uint filterFlags() const;
    /// Takes the keeping states to show.
    void setFilterFlags(const uint &shownStates);

    /// Reads the cellar again and rebuilds every view, keeping the filters and what is left of the selection.
    void refreshBottles(bool repopulateFilters);

public slots:
    void activBoutelement(const QSet<quint64> &ids);
    void deactivBoutelement(const QSet<quint64> &ids);
    void detect_tag(const QString &serial);

    void pb_addbout_slot();
    void dupliquerAction_bout_slot();
    void associer_fiche_bout_slot();
    void dissocier_fiche_bout_slot();
    void associerdissocier_fiche_bout_slot();

    void tb_consom_slot();
    void tb_non_consom_slot();

    void pb_majcave_slot();
    void pb_renamecave_slot();
    void pb_deletecave_slot();
    void pb_onlinecellar_slot();

signals:
    void refresh_cave_name(const QString &name);
    void refresh_caves_info();
    void caveDeleted(quint64 caveId);
    void detectedButNotForMe(const QString &serial);
    void synchronize();
    void addBottleToStoreRequest(const QSet<quint64> &ids);
    void addToOrderRetrait(quint64 id);
    void refreshBoutelementDisable();
    /// Bottles were stored in an element of that other cellar, whose open tab no longer shows them all.
    void bottlesStoredInCellar(quint64 caveId);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // cavewidget.cpp: the frame
    Cave &cave() const;
    static CellarStorage storage();
    bool isCellarmanCellar() const { return cellarmanOfCave.value(caveId) != 0; }
    void setCurrentPage(Page newPage);
    /// With 0 the box stays until closeMessage(); for a wait, prefer a WaitBox on `message`.
    void showMessage(const QPixmap &icon, const QString &text, int msecs);
    void closeMessage();
    /// Shows the portal's message, if there is one, and says whether there was.
    bool reportFailure(const PortalFailure &failure);
    void connectViews();
    void createShortcuts();
    /// Gives the side columns the width that their content asks for, and the tiles and the list the rest.
    void fitColumns();
    void action_search_slot();
    void tb_back_to_vin_fiche_slot();

    const quint64 caveId;
    const QHash<quint64, quint64> cellarmanOfCave;
    std::unique_ptr<Ui::CaveWidget> ui;
    NoticeBox message;
    Page page = ViewPage;
    bool ctrlHeld = false;
    bool columnsFitted = false;
    QsKineticScroller *kineticScroller = nullptr;
    QAction *escapeAction = nullptr;
    QAction *searchAction = nullptr;
    QAction *selectAllAction = nullptr;
    QAction *printCellarAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *foldAllAction = nullptr;

    // cavewidget_display.cpp: loading, views, filters and folding
    void loadCave();
    void applyFilters();
    void applyFiltersQuiet();
    void setViewMode(FilterBar::ViewMode mode);
    void tb_aff_icon_slot() { setViewMode(FilterBar::Tiles); }
    void tb_aff_list_slot() { setViewMode(FilterBar::List); }
    void tb_aff_listicon_slot() { setViewMode(FilterBar::ListAndTiles); }
    void restoreViewSettings();
    void treeWidgetCaveColumnsResizedSlot(const QList<int> &sizes);
    void tw_gotosection_currentItemChanged_slot(const GroupHeading *group);
    void cb_mode_aff_slot();
    void resizeTiles(int newWidth, int newHeight);
    void tb_aff_icon_big_slot();
    void tb_aff_icon_small_slot();
    void refreshPbAllSlot();
    void pushButtonAllVisibleSlot();
    /// Leaves open only the groups of the selected bottles, and scrolls to the first of them.
    void collapseWidgetNotSelect();
    // The tab is rebuilt as a whole after a load, and bottles are added through its own pages.
    void caveModifiedSlot() {}
    void caveBottleAddedSlot(quint64) {}
    void caveBottleModifiedSlot(quint64 id);
    void caveBottleDeletedSlot(const Cave::IdSet &ids);

    /// Matches the bottles that are hidden.
    BottleFilterOr exclusionFilter;
    /// Whether some group of the tiles is open, as the fold button last found.
    bool allExpanded = true;
    int tileWidth = 80;
    int tileHeight = 50;

    // cavewidget_selection.cpp
    /// The smallest selected id, or 0.
    quint64 firstSelectedId() const;
    /// Replaces the selection and brings the views, the recap and the sheet in line.
    void setSelection(const Cave::IdSet &ids, quint64 revealedId = 0);
    /// Brings the views and the recap in line with `selection`, scrolling to the given bottle or else to the first.
    void refreshSelection(quint64 revealedId = 0);
    void drawSelection();
    void thumbLeftClickedSlot(boutelement *tile, Qt::KeyboardModifiers modifiers);
    void thumbAdd(const Cave::IdSet &ids);
    void treeWidgetCaveSelectionChangedSlot();
    void action_selectall_slot();
    void action_deselect_slot();
    void action_searchescape_slot();

    Cave::IdSet selection;

    // cavewidget_storage.cpp: the storage elements and the cellar as a whole
    /// Answers the buttons of a storage tree, or of a dialog that forwards them.
    template <typename Tree>
    void connectStorageRequests(Tree *tree)
    {
        connect(tree, &Tree::addChild, this, &CaveWidget::addStorageChild);
        connect(tree, &Tree::delChild, this, &CaveWidget::delStorageChild);
        connect(tree, &Tree::editChild, this, &CaveWidget::editStorageChild);
    }
    void addStorageChild(quint64 parentId, StorageWidget *tree);
    void editStorageChild(quint64 id, const QString &name, StorageWidget *tree);
    void delStorageChild(quint64 id, StorageWidget *tree);
    void updateStorageElement(quint64 id, const QString &name);
    /// Gives the bottles the new name of their element, and every bottle its path as the database now has it.
    void followStorageNames(quint64 renamedId, const QString &name);
    void deleteStorageElement(quint64 id);
    void reloadStorageTrees(StorageWidget *tree, quint64 currentId);

    // cavewidget_entry.cpp: adding bottles and linking tags
    /// Fills the add page and the association page, and sets `storageWid`.
    void setupEntryPages();
    void pb_cancelbout_slot();
    void addEnteredBottles(uint count, const Bottle &bottle);
    void insertBottles(uint count, const Bottle &bottle);
    void showInsertedBottles();
    void showAssociationPage(const std::vector<Bottle> &bottles);
    void refreshAssociationTile(quint64 id);
    void pb_retourbout_slot();
    void selectByTag(const QString &serial);

    BottleEntryPage *entryPage = nullptr;
    TagLinkPage *tagPage = nullptr;
    StorageWidget *storageWid = nullptr;

    // cavewidget_sheet.cpp: the bottle sheet and the actions on bottles
    void setupBottleSheet();
    void createBottleActions();
    void createCellarmanCellarActions();
    QAction *addBottleAction(QMenu *menu, const QString &icon, const QString &text, const char *name,
                             void (CaveWidget::*slot)());
    void fillBottleSheet(const Cave::IdSet &ids);
    void updateBottleActions(quint64 id);
    void evaluate_fiche_bout_slot();
    void boutelementMenu_slot(boutelement *tile, Qt::KeyboardModifiers modifiers);
    void rightClickTw_cave(quint64 id);
    /// Runs a dialog of the field editor over the tab.
    bool askOver(ficmodif &dialog);
    /// The selected bottles that the cellar still holds.
    Cave::IdSet presentSelection() const;
    /// Filters again, empties the selection and shows it.
    void endBottleAction(const QString &icon, const QString &text);
    void consumeBottleSlot();
    void restoreBottleSlot();
    void supprimerAction_bout_slot();
    void storeAction_bout_slot();
    void addBottleToStoreRequestSlot();
    void recup_bout_slot();
    void processModification(ficmodif::Type kind);
    void comment_fiche_bout_slot() { processModification(ficmodif::Com); }
    void dateInAction_bout_slot() { processModification(ficmodif::DateIn); }
    void prixAction_bout_slot() { processModification(ficmodif::Prix); }
    void colorAction_bout_slot() { processModification(ficmodif::Robe); }
    void formatAction_bout_slot() { processModification(ficmodif::Format); }
    void gardeAction_bout_slot() { processModification(ficmodif::Garde); }
    void vintageAction_bout_slot() { processModification(ficmodif::Mil); }
    /// Reloads the cellar after an edit and brings the selection back.
    void showEditedBottles(const Cave::IdSet &ids, quint64 firstId);
    void appreciationShow();
    void validAppreciation(int rating, const QString &comment);
    void deleteAppreciation(quint64 id);
    void appreciationWineShow(quint64 vinId, uint millesime);
    void pb_addpicture_slot(quint64 vinId, uint millesime);

    BottleSheet *sheet = nullptr;
    QMenu *bottleMenu = nullptr;
    QMenu *modifyMenu = nullptr;
    QHash<QString, QAction *> bottleActions;

    // cavewidget_recap.cpp: the recap, the cellar menu and printing
public slots:
    void refreshRecap();
    void printCellar();
    void printStatSelection();
    /// Prints the sheet of the first selected bottle; does nothing without a selection.
    void printBottle();

private:
    void setupRecap();
    void rebuildCellarMenu(bool anyVisible);
    /// Opens a written page in the browser, or says why it could not be written.
    void openPage(const QString &path, const std::optional<FileWriteFailure> &failure);

    RecapPage *recapPage = nullptr;
    /// The menu's entries depend on whether the cellar is a cellarman's and whether any bottle is visible.
    int cellarMenuState = -1;
    /// The labels and counts of the last recap, for the statistics page.
    QList<QPair<QString, int>> appellationChartRows;
    QList<QPair<QString, int>> colorChartRows;
};

/*
 * Builds the frame of a cellar's tab and takes it down again: pages, signal connections,
 * shortcuts, notices and column widths. The constructor first creates the pages and views, then
 * connects them, restores the settings and only then loads the bottles, so that loading finds
 * everything in place. The cellar itself lives in the application's map and is looked up there
 * when needed. The state of the Control key is followed here through key, focus and window events,
 * for the code that asks whether a presented tag extends the selection.
 */
#include "cavewidget.h"

#include "application.h"
#include "qskineticscroller.h"
#include "storagewidget.h"
#include "texthelpers.h"
#include "ui_cavewidget.h"
#include "usersettings.h"

#include <QAction>
#include <QKeyEvent>
#include <QSplitter>

namespace {
constexpr int openingNoticeMs = 2000;
constexpr int failureNoticeMs = 1000;
// The shares of the tab's width that the menu and the bottle sheet or recap take at most and at least, when the tab
// is wide enough for them to need no more. From 1280 pixels on, the sheet's longest title shows whole, in French too.
constexpr double menuShare = 0.14;
constexpr double detailShare = 0.3;
} // namespace

CaveWidget::CaveWidget(quint64 caveId, const uint &shownStates, const QHash<quint64, quint64> &cellarmanOfCave,
                       QWidget *parent)
    : QWidget(parent), caveId(caveId), cellarmanOfCave(cellarmanOfCave), ui(std::make_unique<Ui::CaveWidget>())
{
    message.setOwner(this);
    // Lives until the constructor ends, so the wait covers the loading of the bottles too.
    const WaitBox wait(message, tr("Data prepocessing..."));
    setStyleSheet(resourceText(":/cellar/cavewidget.qss"));
    ui->setupUi(this);
    // The side columns may be dragged away to give a small window's width to the tiles and the list.
    ui->splitter->setCollapsible(0, true);
    ui->splitter->setCollapsible(2, true);
    kineticScroller = new QsKineticScroller(this);
    kineticScroller->attachScrollArea(ui->sa_cave);
    // Filled before connectViews(), because the first item of an empty list becomes current and
    // emits currentIndexChanged, which would call cb_mode_aff_slot() before any bottle is loaded.
    // The grouping is kept as item data, independent of row and translated text.
    ui->cb_mode_aff->addItem(QIcon(":/img/event.png"), tr("Per vintage"), int(Grouping::PerVintage));
    ui->cb_mode_aff->addItem(QIcon(":/img/web.png"), tr("Per origin"), int(Grouping::PerOrigin));

    // Has to come before the use of storageWid, which it sets.
    setupEntryPages();
    setupBottleSheet();
    setupRecap();
    storageWid->load(caveId, 0);
    connectStorageRequests(storageWid);
    connectViews();
    createShortcuts();
    restoreViewSettings();

    ui->filterBar->setShownStates(shownStates);
    refreshBottles(true);
    allExpanded = false;
    pushButtonAllVisibleSlot();
    showMessage(QPixmap(":/img/wait.png"), tr("Show bottles..."), openingNoticeMs);
    // Queued, so it runs from the event loop once the constructor has returned.
    QMetaObject::invokeMethod(ui->filterBar, &FilterBar::focusSearch, Qt::QueuedConnection);
}

// Defined here, where Ui::CaveWidget is a complete type, as the unique_ptr needs. Qt would drop
// the connections by itself, but only in the base destructors, when the members that the slots use
// are already gone; hence the explicit disconnecting.
CaveWidget::~CaveWidget()
{
    // The tab may outlast its cellar, which is then no longer in the map and has no connections
    // left to drop.
    if (Application::instance()->caves().contains(caveId))
        cave().disconnect(this);
    // The children die after the members, and may still signal while they do.
    for (const QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    qApp->disconnect(this);
    // It filters the events of the tile area, which must not reach it while that area is being destroyed.
    delete kineticScroller;
}

QString CaveWidget::bottleCountText(int count)
{
    // Zero has a text of its own; for other counts the installed translation picks the plural form
    // from %n.
    return count == 0 ? tr("No bottle") : tr("%n bottle(s)", "", count);
}

Cave &CaveWidget::cave() const
{
    return Application::instance()->cave(caveId);
}

CellarStorage CaveWidget::storage()
{
    return CellarStorage(Application::instance()->database());
}

// The page values serve as indexes of the stacked widget, so their order must match its pages.
// Changing pages through here keeps `page` in step with what is displayed.
void CaveWidget::setCurrentPage(Page newPage)
{
    page = newPage;
    ui->sw_cave->setCurrentIndex(page);
}

void CaveWidget::showMessage(const QPixmap &icon, const QString &text, int msecs)
{
    message.notify(icon, text, msecs);
}

void CaveWidget::closeMessage()
{
    message.dismiss();
}

// The result lets a caller stop after a failed request without looking at the failure again.
bool CaveWidget::reportFailure(const PortalFailure &failure)
{
    if (failure)
        showMessage(QPixmap(":/img/wait.png"), literalRichText(*failure), failureNoticeMs);
    return failure.has_value();
}

void CaveWidget::connectViews()
{
    connect(ui->filterBar, &FilterBar::filtersChanged, this, &CaveWidget::applyFilters);
    connect(ui->filterBar, &FilterBar::searchEdited, this, &CaveWidget::applyFiltersQuiet);
    connect(ui->filterBar, &FilterBar::viewModeChosen, this, &CaveWidget::setViewMode);
    connect(ui->filterBar, &FilterBar::biggerTilesRequested, this, &CaveWidget::tb_aff_icon_big_slot);
    connect(ui->filterBar, &FilterBar::smallerTilesRequested, this, &CaveWidget::tb_aff_icon_small_slot);
    connect(ui->cb_mode_aff, &QComboBox::currentIndexChanged, this, &CaveWidget::cb_mode_aff_slot);
    connect(ui->pb_allVisible, &QPushButton::clicked, this, &CaveWidget::pushButtonAllVisibleSlot);
    connect(ui->tw_gotosection, &GoToTree::groupChosen, this, &CaveWidget::tw_gotosection_currentItemChanged_slot);

    connect(ui->sa_cave, &TileView::clickedL, this, &CaveWidget::action_deselect_slot);
    connect(ui->sa_cave, &TileView::tileClicked, this, &CaveWidget::thumbLeftClickedSlot);
    connect(ui->sa_cave, &TileView::tileMenuRequested, this, &CaveWidget::boutelementMenu_slot);
    connect(ui->sa_cave, &TileView::groupSelected, this, &CaveWidget::thumbAdd);
    connect(ui->sa_cave, &TileView::foldingChanged, this, &CaveWidget::refreshPbAllSlot);
    connect(ui->sa_cave, &TileView::appreciationWine, this, &CaveWidget::appreciationWineShow);
    connect(ui->sa_cave, &TileView::changePicture, this, &CaveWidget::pb_addpicture_slot);

    connect(ui->tw_cave, &CellarTreeWidget::selectionChanged, this, &CaveWidget::treeWidgetCaveSelectionChangedSlot);
    connect(ui->tw_cave, &CellarTreeWidget::rightClicked, this, &CaveWidget::rightClickTw_cave);
    connect(ui->tw_cave, &CellarTreeWidget::columnsResized, this, &CaveWidget::treeWidgetCaveColumnsResizedSlot);

    // The release of Control goes to whichever widget has the keyboard by then.
    connect(qApp, &QApplication::focusChanged, this, [this](const QWidget *, const QWidget *focused) {
        if (!isAncestorOf(focused))
            ctrlHeld = false;
    });
}

void CaveWidget::createShortcuts()
{
    const auto add = [this](const QKeySequence &keys, const QWidgetList &widgets, void (CaveWidget::*slot)()) {
        // One action is shared by all the widgets. An action for each would make the same keys
        // ambiguous while two of them are visible, and Qt would then trigger neither.
        auto *action = new QAction(this);
        action->setShortcut(keys);
        for (QWidget *widget : widgets)
            widget->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // A shortcut works while a widget that holds its action is visible and enabled in the active
    // window. The widget lists therefore limit the keys: Ctrl+R needs the tile area, Escape just
    // the tab.
    const QWidgetList views = {ui->sa_cave, ui->tw_cave};

    escapeAction = add(Qt::Key_Escape, {this}, &CaveWidget::action_searchescape_slot);
    searchAction = add(Qt::CTRL | Qt::Key_F, views + QWidgetList{ui->tw_gotosection}, &CaveWidget::action_search_slot);
    selectAllAction = add(Qt::CTRL | Qt::Key_A, views, &CaveWidget::action_selectall_slot);
    printCellarAction = add(Qt::CTRL | Qt::Key_P, views, &CaveWidget::printCellar);
    add(Qt::Key_Insert, views, &CaveWidget::pb_addbout_slot);
    deleteAction = add(Qt::Key_Delete, views, &CaveWidget::supprimerAction_bout_slot);
    foldAllAction = add(Qt::CTRL | Qt::Key_R, {ui->sa_cave}, &CaveWidget::pushButtonAllVisibleSlot);
}

void CaveWidget::action_search_slot()
{
    if (page == ViewPage)
        ui->filterBar->focusSearch();
}

void CaveWidget::tb_back_to_vin_fiche_slot()
{
    setCurrentPage(ViewPage);
}

void CaveWidget::pb_majcave_slot()
{
    emit synchronize();
}

bool CaveWidget::event(QEvent *event)
{
    // The release of Control would go to another window or widget, and the flag would stay set. A
    // tag presented later would then extend the selection by mistake.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        ctrlHeld = false;
    // Once the tab has its width; later the tiles and the list alone follow the window.
    if (event->type() == QEvent::Show && !std::exchange(columnsFitted, true))
        QMetaObject::invokeMethod(this, &CaveWidget::fitColumns, Qt::QueuedConnection);
    return QWidget::event(event);
}

// Shares out the width left by the two handles between the three columns. With 1000 to share, a
// menu that asks for 200 and small minimum widths, the menu gets 140, the detail column 300 and
// the middle 560. In a narrow window the minimum widths of the side columns win over their shares.
void CaveWidget::fitColumns()
{
    QSplitter *splitter = ui->splitter;
    const int room = splitter->width() - 2 * splitter->handleWidth();
    const int menu = std::max(ui->panelRight->minimumSizeHint().width(),
                              std::min(ui->panelRight->sizeHint().width(), int(menuShare * room)));
    const int detail = std::max(ui->sw_detail->minimumSizeHint().width(), int(detailShare * room));
    // The minimum widths of the side columns may add up to more than the room there is, which
    // would make the middle negative.
    splitter->setSizes({menu, std::max(0, room - menu - detail), detail});
}

// Receives the keys that the focused child leaves unhandled, as well as those pressed while the
// tab itself has the focus.
void CaveWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        ctrlHeld = true;
}

void CaveWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        ctrlHeld = false;
}

/*
 * Connects the cellar tab to its bottle sheet: builds the sheet with its menus, shows the selected
 * bottle in it, and carries out what the user asks through the menus, the buttons and the sheet's
 * signals. The selection is the shared state: a slot usually takes the ids still in the cave from
 * presentSelection(), asks through a ficmodif dialog where it needs an answer, and hands the
 * change to a temporary BottleActions. Afterwards the tiles, the selection and the sheet are
 * refreshed so that they agree again. setupBottleSheet() has to run first, since the rest relies
 * on the sheet, the menus and the table of named actions that it creates. Dialogs and portal calls
 * may outlast the tab, hence the QPointer checks before members are used again.
 */
#include "application.h"
#include "appreciationline.h"
#include "bottleactions.h"
#include "bottlesheet.h"
#include "boutelement.h"
#include "cavewidget.h"
#include "exceptions.h"
#include "labeleditor.h"
#include "labelpictures.h"
#include "storagewidget.h"
#include "texthelpers.h"
#include "ui_cavewidget.h"
#include "usersettings.h"

#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QToolBox>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int outcomeMs = 2000;
constexpr char lastPathKey[] = "Last-path";

// Built anew for each call from the application's database and the tab's cave, so no BottleActions
// is kept between two actions.
BottleActions actionsOn(Cave &cave)
{
    return BottleActions(Application::instance()->database(), cave);
}

/// The largest label that the portal keeps, which a picture is scaled to.
QImage scaledLabel(const QImage &picture)
{
    const int width = labelPictureSize.width();
    const int height = labelPictureSize.height();
    // The longer side decides, each side counting for at least the label's own. With label sides
    // below 3000, a picture of 3000 by 4000 gets the label's height and its width follows; one of
    // 4000 by 3000 gets the label's width. A picture smaller than the label on both sides is
    // enlarged, along the label's own longer side.
    if (std::max(picture.width(), width) < std::max(picture.height(), height))
        return picture.scaledToHeight(height, Qt::SmoothTransformation);
    return picture.scaledToWidth(width, Qt::SmoothTransformation);
}

} // namespace

// The sheet and both menus must exist before the actions are created, because creating them also
// connects the sheet's buttons and fills the menus. The kind of cellar is read here once to choose
// the set of actions, so it has to be known by now, as does cellarmanOfCave.
void CaveWidget::setupBottleSheet()
{
    sheet = new BottleSheet;
    ui->sheetPageLayout->addWidget(sheet);
    // Nothing is selected yet, so the page for anything but a single bottle comes first;
    // fillBottleSheet() switches between the two.
    ui->sw_detail->setCurrentWidget(ui->sw_multisel);
    connect(sheet, &BottleSheet::modifyRequested, this, &CaveWidget::processModification);
    connect(sheet, &BottleSheet::storeRequested, this, &CaveWidget::storeAction_bout_slot);
    connect(sheet, &BottleSheet::noteWritten, this, &CaveWidget::validAppreciation);
    connect(sheet, &BottleSheet::noteRemoved, this, &CaveWidget::deleteAppreciation);

    bottleMenu = new QMenu(tr("Manage my bottle"), this);
    bottleMenu->setObjectName("bottleMenu");
    modifyMenu = new QMenu(tr("Modify"), this);
    modifyMenu->setObjectName("modifyMenu");
    if (isCellarmanCellar())
        createCellarmanCellarActions();
    else
        createBottleActions();
}

// The name serves twice: as the object name and as the key in bottleActions, by which
// updateBottleActions() and rightClickTw_cave() find the action. It must be unique within the
// table, as a second insert under the same key replaces the first.
QAction *CaveWidget::addBottleAction(QMenu *menu, const QString &icon, const QString &text, const char *name,
                                     void (CaveWidget::*slot)())
{
    auto *action = new QAction(QIcon(icon), text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    menu->addAction(action);
    bottleActions.insert(name, action);
    return action;
}

void CaveWidget::createBottleActions()
{
    QMenu *menu = bottleMenu;
    addBottleAction(menu, ":/img/icobleunok.png", tr("Consume"), "consumeAction", &CaveWidget::consumeBottleSlot);
    connect(sheet->consumeButton(), &QToolButton::clicked, this, &CaveWidget::consumeBottleSlot);
    // Without a cellarman the deposit action is not created at all, so a lookup of "depositAction"
    // gives null and callers have to allow for it.
    if (!cellarmanOfCave.isEmpty()) {
        addBottleAction(menu, ":/img/depot.png", tr("Deposit to the cellarman"), "depositAction",
                        &CaveWidget::addBottleToStoreRequestSlot);
        connect(sheet->depositButton(), &QToolButton::clicked, this, &CaveWidget::addBottleToStoreRequestSlot);
        sheet->depositButton()->setIcon(QIcon(":/img/depot.png"));
        sheet->depositButton()->setText(tr("Deposit to\n the cellarman"));
    }
    addBottleAction(menu, ":/img/ajouter.png", tr("Duplicate the bottle"), "duplicateAction",
                    &CaveWidget::dupliquerAction_bout_slot);
    addBottleAction(menu, ":/img/icobleuok.png", tr("Restore"), "restoreAction", &CaveWidget::restoreBottleSlot);
    addBottleAction(menu, ":/img/tagid.png", tr("Tag association"), "associateAction",
                    &CaveWidget::associer_fiche_bout_slot);
    // One button covers both directions, while the menu has a separate action for each and shows
    // the one that fits the bottle's tag.
    connect(sheet->associateButton(), &QToolButton::clicked, this, &CaveWidget::associerdissocier_fiche_bout_slot);
    addBottleAction(menu, ":/img/tagnonid.png", tr("Dissociate"), "dissociateAction",
                    &CaveWidget::dissocier_fiche_bout_slot);
    addBottleAction(menu, ":/img/apprec.png", tr("Evaluation"), "evaluateAction",
                    &CaveWidget::evaluate_fiche_bout_slot);
    addBottleAction(menu, ":/img/description.png", tr("Comment"), "commentAction",
                    &CaveWidget::comment_fiche_bout_slot);
    connect(sheet->commentButton(), &QToolButton::clicked, this, &CaveWidget::comment_fiche_bout_slot);
    sheet->commentButton()->setText(tr("Comment"));
    sheet->commentButton()->setIcon(QIcon(":/img/description.png"));
    addBottleAction(menu, ":/img/storage.png", tr("Store"), "storeAction", &CaveWidget::storeAction_bout_slot);

    modifyMenu->setIcon(QIcon(":/img/modif.png"));
    // addMenu() returns the submenu's own action, which goes into the table under a name like the
    // others although addBottleAction() did not make it.
    bottleActions.insert("modifyAction", menu->addMenu(modifyMenu));
    bottleActions["modifyAction"]->setObjectName("modifyAction");
    addBottleAction(menu, ":/img/edition.png", tr("Print"), "printAction", &CaveWidget::printBottle);
    connect(sheet->printButton(), &QToolButton::clicked, this, &CaveWidget::printBottle);
    sheet->printButton()->setText(tr("Print"));
    sheet->printButton()->setIcon(QIcon(":/img/edition.png"));
    menu->addSeparator();
    addBottleAction(menu, ":/img/supprimer.png", tr("Remove"), "removeAction", &CaveWidget::supprimerAction_bout_slot);

    addBottleAction(modifyMenu, ":/img/event.png", tr("Vintage"), "vintageAction",
                    &CaveWidget::vintageAction_bout_slot);
    addBottleAction(modifyMenu, ":/img/garde.png", tr("Period of keeping"), "keepingAction",
                    &CaveWidget::gardeAction_bout_slot);
    addBottleAction(modifyMenu, ":/img/formatbout48.png", tr("Format"), "formatAction",
                    &CaveWidget::formatAction_bout_slot);
    addBottleAction(modifyMenu, ":/img/robe.png", tr("Color"), "colorAction", &CaveWidget::colorAction_bout_slot);
    addBottleAction(modifyMenu, ":/img/icoeuro.png", tr("Price"), "priceAction", &CaveWidget::prixAction_bout_slot);
    addBottleAction(modifyMenu, ":/img/vfleche.png", tr("Date in"), "dateInAction",
                    &CaveWidget::dateInAction_bout_slot);
}

// Registers only "retrieveAction" and "printAction". The deposit button of the sheet is reused for
// the opposite direction, with its own icon, text and slot.
void CaveWidget::createCellarmanCellarActions()
{
    addBottleAction(bottleMenu, ":/img/retrait.png", tr("Retrieve from the cellarman"), "retrieveAction",
                    &CaveWidget::recup_bout_slot);
    connect(sheet->depositButton(), &QToolButton::clicked, this, &CaveWidget::recup_bout_slot);
    sheet->depositButton()->setIcon(QIcon(":/img/retrait.png"));
    sheet->depositButton()->setText(tr("Retrieve from\n the cellarman"));

    addBottleAction(bottleMenu, ":/img/edition.png", tr("Print"), "printAction", &CaveWidget::printBottle);
    connect(sheet->printButton(), &QToolButton::clicked, this, &CaveWidget::printBottle);
    sheet->printButton()->setText(tr("Print"));
    sheet->printButton()->setIcon(QIcon(":/img/edition.png"));

    sheet->associateButton()->hide();
    sheet->commentButton()->hide();
    // The Item values are used as page indexes of the tool box, so the order of that enum has to
    // follow the order of the pages.
    for (const int item : {BottleSheet::Supplier, BottleSheet::Appreciations, BottleSheet::Various})
        sheet->toolBox()->setItemEnabled(item, false);
}

// The sheet

void CaveWidget::fillBottleSheet(const Cave::IdSet &ids)
{
    // Stays null for an empty selection, for several bottles, and for an id that the cave does not
    // hold.
    const Bottle *bottle = ids.size() == 1 ? cave().bottle(*ids.begin()) : nullptr;
    const QSqlRecord row = bottle ? bottleSheetRow(Application::instance()->database(), bottle->getId()) : QSqlRecord();
    // An empty row covers both cases, no single bottle and no data found for it. Past this test
    // the bottle is known to be non-null, which the lines below rely on.
    if (row.isEmpty()) {
        sheet->clear();
        ui->sw_detail->setCurrentWidget(ui->sw_multisel);
        return;
    }
    ui->sw_detail->setCurrentWidget(ui->sw_monosel);
    // The values are given by position and must follow the order of the fields in SheetContext;
    // the first two are both bool, so swapping them would still compile.
    const SheetContext context{isCellarmanCellar(), !cellarmanOfCave.isEmpty(),
                               storageWid->storagePath(bottle->getStorageId(), bottle->getId())};
    sheet->fill(*bottle, row, context);
    sheet->showNotes(bottleNotes(Application::instance()->database(), bottle->getId()));
}

void CaveWidget::appreciationShow()
{
    // Reads the notes from the database again instead of adjusting the list shown, so it serves
    // after both an addition and a removal. Unless exactly one bottle is selected the list is
    // emptied.
    const Cave::IdSet ids = presentSelection();
    sheet->showNotes(ids.size() == 1 ? bottleNotes(Application::instance()->database(), *ids.begin())
                                     : QList<NoteRow>());
}

void CaveWidget::evaluate_fiche_bout_slot()
{
    sheet->startNote();
}

// The menus

void CaveWidget::updateBottleActions(quint64 id)
{
    // The state of this one bottle decides for the whole selection; the slots then act on all the
    // selected bottles.
    const Bottle *bottle = cave().bottle(id);
    if (!bottle)
        return;
    // Names without an action are passed over, as "depositAction" is in a cellar without a
    // cellarman.
    const auto show = [this](const char *name, bool visible) {
        if (QAction *action = bottleActions.value(name))
            action->setVisible(visible);
    };
    const bool single = selection.size() == 1;
    const bool consumed = bottle->isConsumed();
    const bool tagged = !bottle->getTag().isEmpty();
    show("removeAction", true);
    for (const char *name : {"duplicateAction", "printAction", "evaluateAction", "commentAction"})
        show(name, single);
    // The bottle's state splits the actions: for a consumed bottle that still has a tag, Restore
    // is shown while Consume, Store, Associate, Dissociate and Deposit are hidden. For one not
    // consumed, exactly one of Associate and Dissociate is visible.
    show("consumeAction", !consumed);
    show("storeAction", !consumed);
    show("restoreAction", consumed);
    show("associateAction", !consumed && !tagged);
    show("dissociateAction", !consumed && tagged);
    show("depositAction", !consumed && !cellarmanOfCave.isEmpty());
}

void CaveWidget::rightClickTw_cave(quint64 id)
{
    if (!cave().bottle(id))
        return;
    // A bottle outside the selection is added to it, not put in its place; boutelementMenu_slot()
    // replaces the selection beforehand when that is wanted.
    if (!selection.contains(id)) {
        selection.insert(id);
        fillBottleSheet(selection);
    }
    refreshSelection(id);
    // On other pages the bottle is still selected and shown, but no menu opens.
    if (page != ViewPage)
        return;
    // The print action is used without a null test because createCellarmanCellarActions() always
    // registers it. That holds as long as isCellarmanCellar() answers as it did during setup.
    if (isCellarmanCellar())
        bottleActions.value("printAction")->setVisible(selection.size() == 1);
    else
        updateBottleActions(id);
    bottleMenu->popup(QCursor::pos());
}

void CaveWidget::boutelementMenu_slot(boutelement *tile, Qt::KeyboardModifiers modifiers)
{
    // The click's own modifiers: the press of Control reaches the tab only when the keyboard is in it.
    if (modifiers.testFlag(Qt::ControlModifier) || !tile)
        return;
    const quint64 id = tile->bottleId();
    // With {4, 7} selected, a click on 9 makes the selection {9}, while a click on 7 keeps both so
    // that the menu applies to the two. Either way rightClickTw_cave() then finds the id selected
    // and adds nothing.
    if (!selection.contains(id)) {
        selection = {id};
        fillBottleSheet(selection);
    }
    rightClickTw_cave(id);
}

// The actions

bool CaveWidget::askOver(ficmodif &dialog)
{
    // The tab may be destroyed while the dialog is open. The result is true only if the user
    // validated and the tab still exists, so a caller may go on using its members after a true.
    const QPointer alive(this);
    const bool validated = dialog.execOver(*this);
    return validated && alive;
}

Cave::IdSet CaveWidget::presentSelection() const
{
    // Works on a copy: ids that the cave no longer holds are left out of the result but stay in
    // the selection. Callers may therefore clear the selection and still use their ids, and may
    // dereference cave().bottle() for an id just returned.
    Cave::IdSet ids = selection;
    const Cave &model = cave();
    ids.removeIf([&model](quint64 id) { return !model.bottle(id); });
    return ids;
}

// Common end of consuming and restoring. The selection is emptied before the tiles and the sheet
// are refreshed, so both show that nothing is selected.
void CaveWidget::endBottleAction(const QString &icon, const QString &text)
{
    applyFilters();
    selection.clear();
    refreshSelection();
    fillBottleSheet(selection);
    showMessage(QPixmap(icon), text, outcomeMs);
    emit refresh_caves_info();
}

void CaveWidget::consumeBottleSlot()
{
    // While the filter bar shows consumed bottles, the same button and action restore instead.
    if (ui->filterBar->showsConsumed()) {
        restoreBottleSlot();
        return;
    }
    const Cave::IdSet ids = presentSelection();
    if (ids.isEmpty())
        return;
    ficmodif dialog(ids.size() == 1 ? tr("Consume one bottle") : tr("Consume bottles"), ficmodif::Conso, {});
    const QPointer alive(this);
    // The ids are captured by reference, which works because they are declared before the dialog
    // and so outlive it and the function it holds. The tab has no such guarantee, hence the
    // captured pointer.
    dialog.setSave([this, alive, &ids](const QVariantList &result) {
        if (!alive || result.size() != 4)
            return;
        const QDateTime moment(result[0].toDate(), result[1].toTime());
        // A null rating means that none was given and becomes -1, which keeps it apart from a
        // rating of 0.
        const int rating = result[2].isNull() ? -1 : result[2].toInt();
        const WaitBox wait(message, tr("Please wait..."));
        actionsOn(cave()).consume(ids, moment, rating, result[3].toString());
    });
    if (!askOver(dialog) || dialog.result.size() != 4)
        return;
    endBottleAction(":/img/icobleunok.png",
                    ids.size() == 1 ? tr("The bottle have been consumed") : tr("The bottles have been consumed"));
}

void CaveWidget::restoreBottleSlot()
{
    const Cave::IdSet ids = presentSelection();
    if (ids.isEmpty())
        return;
    {
        // The block destroys the wait box before endBottleAction() shows its own message.
        const WaitBox wait(message, tr("Please wait..."));
        actionsOn(cave()).restore(ids);
    }
    endBottleAction(":/img/icobleuok.png",
                    ids.size() == 1 ? tr("The bottle have been restored") : tr("The bottles have been restored"));
}

void CaveWidget::supprimerAction_bout_slot()
{
    // A cellarman's cellar offers no removal: its bottles are not the user's to delete.
    if (isCellarmanCellar())
        return;
    const Cave::IdSet ids = presentSelection();
    if (ids.isEmpty())
        return;
    ficmodif dialog(ids.size() == 1 ? tr("Definitively delete this bottle?")
                                    : tr("Definitively delete these %1 bottles?").arg(ids.size()),
                    ficmodif::Delete, {});
    if (!askOver(dialog))
        return;

    // A new guard for the removal itself: askOver() only vouches for the time of the dialog.
    const QPointer alive(this);
    PortalFailure failure;
    {
        const WaitBox wait(message, tr("Deleting..."));
        failure = actionsOn(cave()).remove(ids);
    }
    // The pointer is tested first, since reportFailure() must not run on a destroyed tab. After a
    // failure the selection is kept, so the user can try again.
    if (!alive || reportFailure(failure))
        return;
    selection.clear();
    refreshSelection();
    fillBottleSheet(selection);
    emit refresh_caves_info();
}

void CaveWidget::storeAction_bout_slot()
{
    const Cave::IdSet ids = presentSelection();
    if (ids.isEmpty())
        return;
    // The present storage is only meaningful for a single bottle; for several, 0 is passed. The
    // pointer needs no test because presentSelection() has just found the bottle in the cave.
    const quint64 current = ids.size() == 1 ? cave().bottle(*ids.begin())->getStorageId() : 0;
    ficmodif dialog(ids.size() == 1 ? tr("Choose the storage for this bottle")
                                    : tr("Choose the storage for %1 bottles").arg(ids.size()),
                    ficmodif::Storage, {caveId, current});
    connectStorageRequests(&dialog);
    if (!askOver(dialog) || dialog.result.size() != 1)
        return;

    Cave::IdSet moved;
    const quint64 target = dialog.result.first().toULongLong();
    {
        const WaitBox wait(message, tr("Processing..."));
        // store() returns the ids that it moved, and only those leave the selection: with {4, 7,
        // 9} selected and {4, 9} moved, {7} stays selected. The storage view and the bottles are
        // then reloaded under the same wait box.
        moved = actionsOn(cave()).store(ids, target, caveId);
        selection -= moved;
        storageWid->load(caveId, 0);
        refreshBottles(true);
    }
    fillBottleSheet(selection);
    refreshSelection();
    // When nothing moved, neither the cellar totals nor the target cellar have to be told.
    if (!moved.isEmpty()) {
        emit refresh_caves_info();
        emit bottlesStoredInCellar(storage().cellarOfStorage(target));
    }
}

void CaveWidget::addBottleToStoreRequestSlot()
{
    const Cave::IdSet ids = presentSelection();
    if (ids.isEmpty())
        return;
    // The selection can be cleared before the signal because ids is a separate copy.
    selection.clear();
    emit addBottleToStoreRequest(ids);
    deactivBoutelement(ids);
    refreshSelection();
    fillBottleSheet(selection);
}

void CaveWidget::recup_bout_slot()
{
    QList<quint64> ids = presentSelection().values();
    if (ids.isEmpty())
        return;
    // Sorted so that the requests go out in a predictable order: {9, 4} is emitted as 4, then 9.
    std::ranges::sort(ids);
    for (const quint64 id : std::as_const(ids)) {
        emit addToOrderRetrait(id);
        deactivBoutelement({id});
    }
    selection.clear();
    refreshSelection();
    fillBottleSheet(selection);
}

void CaveWidget::processModification(ficmodif::Type kind)
{
    // These kinds must match the switch below, whose default branch stands for DateIn. A kind
    // added here without its own case would be edited as a date.
    static const QList<ficmodif::Type> editable = {ficmodif::Garde, ficmodif::Format, ficmodif::Mil,   ficmodif::Robe,
                                                   ficmodif::Prix,  ficmodif::Com,    ficmodif::DateIn};
    if (!editable.contains(kind))
        throw GenericException(__FILE__, __LINE__, "Not yet implemented");
    const Cave::IdSet ids = presentSelection();
    if (ids.isEmpty())
        return;
    // With several bottles, the dialog starts from the values of the one with the smallest id,
    // which does not depend on the order of the set; the edit then applies to all of them.
    const quint64 firstId = *std::ranges::min_element(ids);
    // Refers to a bottle inside the cave, so it is used only to fill the values before the dialog
    // opens, not after, when the bottles may have been reloaded.
    const Bottle &first = *cave().bottle(firstId);

    QString title;
    // The number of values is a contract with the dialog: its result must have as many, in the
    // same order, or it is not saved. Keeping and format have two, colour three, the others one.
    QVariantList values;
    switch (kind) {
    case ficmodif::Garde:
        title = tr("Edit the period of keeping");
        values = {first.getGardeMin(), first.getGardeMax()};
        break;
    case ficmodif::Format:
        title = tr("Edit the capacity");
        values = {first.getContenanceName(), first.getContenanceId()};
        break;
    case ficmodif::Mil:
        title = tr("Edit the vintage");
        values = {first.getMillesime()};
        break;
    case ficmodif::Robe:
        title = tr("Edit the color");
        values = {first.getRobeName(), first.getRobeId(), first.getRobeRVB()};
        break;
    case ficmodif::Prix:
        title = tr("Edit the price");
        values = {first.getPrice()};
        break;
    case ficmodif::Com:
        title = tr("Edit the free comment");
        values = {first.getComment()};
        break;
    default:
        title = tr("Edit date In");
        values = {first.getDateIn()};
        break;
    }

    ficmodif dialog(title, kind, values);
    // A colour is asked of the portal first, and saved only after the dialog.
    if (kind != ficmodif::Robe) {
        const QPointer alive(this);
        // The number of values is copied into the function, but the ids are captured by reference
        // and must outlive the dialog, as they do here.
        dialog.setSave([this, alive, &ids, kind, size = values.size()](const QVariantList &result) {
            if (!alive || result.size() != size)
                return;
            const WaitBox wait(message, tr("Updating data"));
            actionsOn(cave()).edit(ids, kind, result);
        });
    }
    if (!askOver(dialog) || dialog.result.size() != values.size()) {
        refreshSelection();
        return;
    }
    const QVariantList &result = dialog.result;
    // The three indexes are in range because the result has already been checked against the three
    // values given for a colour: name, id and RGB text. Unlike the other kinds, a refusal is
    // reported here, once the dialog is over.
    if (kind == ficmodif::Robe) {
        const QPointer alive(this);
        bool done = false;
        {
            const WaitBox wait(message, tr("Please wait..."));
            done = actionsOn(cave()).recolour(ids, result[0].toString(), result[1].toULongLong(), result[2].toString());
        }
        if (!alive)
            return;
        if (!done) {
            showMessage(QPixmap(":/img/i.png"), tr("Server not response"), outcomeMs);
            refreshSelection();
            return;
        }
    }
    emit refresh_caves_info();
    showEditedBottles(ids, firstId);
}

void CaveWidget::showEditedBottles(const Cave::IdSet &ids, quint64 firstId)
{
    {
        const WaitBox wait(message, tr("Data prepocessing..."));
        refreshBottles(true);
    }
    // Selects the edited bottles again after the reload, which is also what fills the sheet with
    // their new values.
    selection = ids;
    const Cave &model = cave();
    selection.removeIf([&](quint64 id) {
        const Bottle *bottle = model.bottle(id);
        // An edit can push a bottle out of view. If {4, 7} were edited and 7 now matches the
        // exclusion filter, only 4 stays selected.
        return !bottle || exclusionFilter.match(*bottle);
    });
    drawSelection();
    fillBottleSheet(selection);
    refreshSelection(firstId);
}

// Tasting notes

void CaveWidget::validAppreciation(int rating, const QString &comment)
{
    // The note goes to every selected bottle still in the cave, though the sheet lists notes for a
    // single one only.
    actionsOn(cave()).addNote(presentSelection(), rating, comment);
    appreciationShow();
}

// Also called from the lines of the window that appreciationWineShow() opens, so the note need not
// belong to the selected bottle; the sheet is simply read again.
void CaveWidget::deleteAppreciation(quint64 id)
{
    actionsOn(cave()).removeNote(id);
    appreciationShow();
}

void CaveWidget::appreciationWineShow(quint64 vinId, uint millesime)
{
    // A child of the tab, so that it goes with it; its own sheet overrides the transparent scroll areas of the
    // tab's sheet, which a window cannot be.
    auto *list = new QScrollArea(this);
    list->setObjectName("wineNotes");
    // The window flag makes it a separate window even though it has a parent.
    list->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // Each call creates a new window, so closing has to destroy it; otherwise closed ones would
    // pile up until the tab goes.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setStyleSheet(resourceText(":/sheet/winenotes.qss"));
    list->setWidgetResizable(true);

    auto *content = new QWidget;
    content->setObjectName("wineNotesContent");
    auto *layout = new QVBoxLayout(content);
    for (const NoteRow &note : wineNotes(Application::instance()->database(), vinId, millesime, caveId)) {
        auto *line = new AppreciationLine(content);
        line->setRank(note.rank);
        line->setId(note.id);
        line->setComment(textDate(note.moment) + '\n' + note.comment);
        connect(line, &AppreciationLine::deleteIt, this, &CaveWidget::deleteAppreciation);
        layout->addWidget(line);
    }
    // Takes up the spare height, so that a few notes stay together at the top instead of spreading
    // over the window.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    // The scroll area takes ownership of the content, and the lines are children of the content,
    // so all of it goes with the window.
    list->setWidget(content);

    list->adjustSize();
    const QWidget *top = window();
    // At least about a third of the main window's width: with a top window 1000 wide, a list of
    // 250 is widened to 330 and one of 400 keeps its width. The height is capped at 900 for a top
    // window 1000 high, beyond which the notes scroll.
    list->setMinimumWidth(std::max(list->width(), static_cast<int>(0.33 * top->width())));
    list->setMaximumHeight(static_cast<int>(0.9 * top->height()));
    list->show();
}

// The label picture

void CaveWidget::pb_addpicture_slot(quint64 vinId, uint millesime)
{
    QSettings settings = userSettings();
    QString folder = settings.value(lastPathKey, QDir::homePath()).toString();
    // The remembered folder may have been deleted or be on a drive no longer present; the home
    // folder then takes its place.
    if (!QDir(folder).exists())
        folder = QDir::homePath();

    const QPointer alive(this);
    const QString path = QFileDialog::getOpenFileName(this, tr("Where is located the label?"), folder,
                                                      tr("Pictures (%1)").arg("*.jpg *.bmp *.png *.tif"));
    if (!alive || path.isEmpty())
        return;
    // Remembered before the picture is loaded, so the next choice starts in this folder even if
    // the file proves unreadable.
    settings.setValue(lastPathKey, QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path)) {
        showMessage(QPixmap(":/img/cancel.png"), tr("The file does not exist"), outcomeMs);
        return;
    }
    const QImage picture(path);
    if (picture.isNull()) {
        showMessage(QPixmap(":/img/cancel.png"), tr("Failed to load the picture"), outcomeMs);
        return;
    }

    // Holding the shared pointer here keeps the object alive through the editor and the upload,
    // even if its other owners let go meanwhile.
    const std::shared_ptr<LabelPictures> pictures = LabelPictures::shared();
    // The picture is scaled before editing, so the user works on it at the label's scale. No value
    // back means that there is nothing to send, and the slot ends without a message.
    const std::optional<QImage> edited = editLabelPicture(scaledLabel(picture), *this);
    if (!alive || !edited)
        return;

    QByteArray jpeg;
    PortalFailure failure;
    {
        const WaitBox wait(message, tr("Please wait..."));
        jpeg = encodeJpeg(*edited);
        // An empty encoding is not uploaded and leaves the failure unset. It must therefore be
        // tested before the failure below, or it would be reported as a success.
        if (!jpeg.isEmpty())
            failure = pictures->upload({vinId, millesime}, jpeg);
    }
    if (!alive)
        return;
    if (jpeg.isEmpty()) {
        showMessage(QPixmap(":/img/cancel.png"), tr("Failed to transcode the pixmap"), outcomeMs);
    } else if (failure) {
        // Read right after the upload, as it holds the last error of the shared remote data. Its
        // code is added only when there is one: "404" gives " (404)" after the message.
        const FluxError error = Application::instance()->remoteData()->lastError();
        const QString code = error.first.isEmpty() ? QString() : " (" + error.first + ")";
        showMessage(QPixmap(":/img/cancel.png"), literalRichText(tr("Error") + '\n' + *failure + code), outcomeMs);
    } else {
        showMessage(QPixmap(":/img/ok.png"), tr("The labels have been considered."), outcomeMs);
        // Fills the sheet again for the current selection; after a failure it is left as it was.
        fillBottleSheet(selection);
    }
}

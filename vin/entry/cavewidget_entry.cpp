/*
 * Brings bottles into the cellar tab and links them to tags. The entry form and the duplicate
 * action both end in insertBottles, which writes the rows, selects the new ids and opens the
 * association page; the view is rebuilt only after that. Leaving the association page selects its
 * bottles again in the view. A presented tag goes to whichever page is current: the association
 * page links it, the other pages use it to select a bottle. The member selection is shared by
 * these paths, so its order of update relative to the rebuilds matters.
 */
#include "application.h"
#include "bottleentrypage.h"
#include "cartethread.h"
#include "cavewidget.h"
#include "ficmodif.h"
#include "newbottles.h"
#include "storagewidget.h"
#include "taglinkpage.h"
#include "taglinks.h"
#include "ui_cavewidget.h"

#include <QPointer>

namespace {

// Display times of the notices, in milliseconds. Identification is the shortest, as tags can be
// presented in a row while an earlier notice is still up.
constexpr int refusalMs = 3000;
constexpr int outcomeMs = 2000;
constexpr int identificationMs = 800;

/// While the thread polls, the reader is its own and the tag is taken on trust.
bool presentedTagIsValid()
{
    return readerThread.isDetecting() || tag_check(readerThread.reader().handle()) == TAG_OK;
}

} // namespace

void CaveWidget::setupEntryPages()
{
    entryPage = new BottleEntryPage(message);
    ui->addPageLayout->addWidget(entryPage);
    // This is the tree inside the entry page, not a second one: loading storageWid fills the
    // form's own choice of storage.
    storageWid = entryPage->storageTree();
    connect(entryPage, &BottleEntryPage::bottlesEntered, this, &CaveWidget::addEnteredBottles);
    connect(entryPage, &BottleEntryPage::cancelled, this, &CaveWidget::pb_cancelbout_slot);

    tagPage = new TagLinkPage(message);
    ui->associationPageLayout->addWidget(tagPage);
    connect(tagPage, &TagLinkPage::finished, this, &CaveWidget::pb_retourbout_slot);
}

// Adding bottles

void CaveWidget::pb_addbout_slot()
{
    if (isCellarmanCellar())
        return;
    // The tab can be destroyed while the portal is being asked, so members are touched again only
    // after this pointer has been tested.
    const QPointer alive(this);
    const bool connected = Application::instance()->remoteData()->isAlive();
    if (!alive)
        return;
    const auto refuse = [this] {
        showMessage(QPixmap(":/img/i.png"), tr("You been disconnected from the server"), refusalMs);
    };
    if (!connected)
        return refuse();

    setCurrentPage(AddBottlePage);
    bool loaded = false;
    {
        // The inner scope closes the wait box before the refusal is shown or the form takes the
        // focus.
        const WaitBox wait(message, tr("Data preprocessing..."));
        storageWid->load(caveId, 0);
        loaded = entryPage->initAddBottlePage();
    }
    if (!alive)
        return;
    // The portal answered the check above from memory, and has gone since.
    if (!loaded) {
        // The form was opened before loading, so a failed load has to bring the view back.
        setCurrentPage(ViewPage);
        return refuse();
    }
    entryPage->setFocus();
}

void CaveWidget::pb_cancelbout_slot()
{
    setCurrentPage(ViewPage);
}

void CaveWidget::addEnteredBottles(uint count, const Bottle &bottle)
{
    // Storing comes first: it sets the selection that the rebuild relies on. The filter is reset
    // before that rebuild, so that an old filter does not hide the new bottles.
    insertBottles(count, bottle);
    ui->filterBar->reset();
    showInsertedBottles();
    // The storage tree offers the elements of every own cellar.
    const quint64 receiving = storage().cellarOfStorage(bottle.getStorageId());
    // With caveId 3, a storage of cellar 7 emits 7, while one of cellar 3 or an unknown one (0)
    // emits nothing, this tab having just been refreshed.
    if (receiving != 0 && receiving != caveId)
        emit bottlesStoredInCellar(receiving);
}

void CaveWidget::dupliquerAction_bout_slot()
{
    const Bottle *source = cave().bottle(firstSelectedId());
    if (!source)
        return;
    // Copied before the dialog opens, so the cave's own record is neither changed nor read again
    // afterwards.
    Bottle copy(*source);
    // These belong to one bottle, not to its twins. The insertion writes the comment but no tag or
    // exit date; all three are cleared because the copies in memory also go to the association
    // page.
    for (const Bottle::Field field : {Bottle::comment, Bottle::tag, Bottle::dateOut})
        copy.removeValue(field);
    copy.setAppreciations({});

    ficmodif question(tr("How many bottles do you want append?"), ficmodif::Duplicate, {});
    // A cancelled dialog and an unreadable number both give 0, and nothing is stored.
    const uint count = question.execOver(*this) ? question.result.value(0).toUInt() : 0;
    if (count == 0)
        return;

    const WaitBox wait(message, tr("Data prepocessing..."));
    copy.setDateIn(question.result.value(1).toDateTime());
    // The copies start at the root of this cellar, wherever the source lies, so no other cellar
    // has to be told.
    copy.setStorageId(storage().rootStorageId(caveId));
    insertBottles(count, copy);
    ui->filterBar->setShowsConsumed(false);
    showInsertedBottles();
}

/// Stores the bottles and has them wait for their tags.
void CaveWidget::insertBottles(uint count, const Bottle &bottle)
{
    std::vector<Bottle> added;
    Cave::IdSet ids;
    // A failed insertion throws here, before the selection or the page has changed. Three bottles
    // stored as 41, 42 and 43 become three copies of the model that differ only by id.
    for (const quint64 id : insertBottleRows(Application::instance()->database(), count, bottle)) {
        added.emplace_back(bottle).setId(id);
        ids.insert(id);
    }
    // The rebuild that follows folds the view around the selection; the new bottles are the one shown on return.
    selection = ids;
    // The page gets the copies made here, because the cave is reloaded only later, when the caller
    // runs showInsertedBottles.
    showAssociationPage(added);
}

void CaveWidget::showInsertedBottles()
{
    // Callers set the filter bar beforehand, so the rebuild already works with it.
    refreshBottles(true);
    emit refresh_caves_info();
}

// Linking tags

void CaveWidget::showAssociationPage(const std::vector<Bottle> &bottles)
{
    tagPage->refreshAssociation(bottles, {tileWidth, tileHeight});
    setCurrentPage(TagAssociationPage);
}

void CaveWidget::refreshAssociationTile(quint64 id)
{
    // The association page can show bottles entered into another cellar; this cave does not find
    // them, and they are skipped.
    if (const Bottle *bottle = cave().bottle(id))
        tagPage->refreshTile(*bottle);
}

void CaveWidget::associer_fiche_bout_slot()
{
    std::vector<Bottle> bottles;
    bottles.reserve(selection.size());
    for (const quint64 id : std::as_const(selection)) {
        if (const Bottle *bottle = cave().bottle(id))
            bottles.push_back(*bottle);
    }
    if (bottles.empty())
        return;
    const WaitBox wait(message, tr("Please wait..."));
    showAssociationPage(bottles);
}

void CaveWidget::dissocier_fiche_bout_slot()
{
    // A copy, as the signal below may lead to a changed selection: the message counts the bottles
    // that were unlinked, while the sheet shows what is selected by then.
    const Cave::IdSet ids = selection;
    if (ids.isEmpty())
        return;
    TagLinks(Application::instance()->database(), Application::instance()->caves()).unlink(ids);
    emit refresh_caves_info();
    fillBottleSheet(selection);
    showMessage(QPixmap(":/img/tagnonid.png"),
                ids.size() == 1 ? tr("The tag is now available") : tr("The tags are now available"), outcomeMs);
}

void CaveWidget::associerdissocier_fiche_bout_slot()
{
    const Bottle *first = cave().bottle(firstSelectedId());
    if (!first)
        return;
    // The first selected bottle decides for the whole selection: if it has no tag, all are offered
    // for linking, even those that have one; otherwise all are unlinked.
    if (first->getTag().isEmpty())
        associer_fiche_bout_slot();
    else
        dissocier_fiche_bout_slot();
}

void CaveWidget::pb_retourbout_slot()
{
    const WaitBox wait(message, tr("Please wait..."));
    const QList<quint64> shown = tagPage->bottleIds();
    Cave::IdSet ids(shown.begin(), shown.end());
    // If the page showed 41, 42 and 43 and the last was stored in another cellar, 41 and 42 are
    // selected here, and the signal below has the other cellars refreshed.
    const bool someAreElsewhere = ids.removeIf([this](quint64 id) { return !cave().bottle(id); }) > 0;

    setCurrentPage(ViewPage);
    setSelection(ids);
    // The keys of the cellar act on the bottles that come back selected, not on the filter field that the view
    // page may have had the keyboard in.
    (ui->sa_cave->isHidden() ? static_cast<QWidget *>(ui->tw_cave) : ui->sa_cave)->setFocus(Qt::OtherFocusReason);
    if (someAreElsewhere)
        emit refresh_caves_info();
}

// A presented tag

void CaveWidget::detect_tag(const QString &serial)
{
    // Declared first, so it is destroyed last on each way out, once the check and the handling of
    // the tag are over.
    const ReaderRestartGuard restartReader;
    if (!presentedTagIsValid()) {
        if (page == TagAssociationPage)
            tagPage->refuseInvalidTag();
        showMessage(QPixmap(":/img/tagnonid.png"), tr("Invalid tag"), refusalMs);
    } else if (page == TagAssociationPage) {
        tagPage->processAssociation(serial);
    } else {
        selectByTag(serial);
    }
}

void CaveWidget::selectByTag(const QString &serial)
{
    const Bottle *bottle = cave().bottleByTag(serial);
    if (!bottle) {
        // An unknown tag empties the selection, so the sheet of an earlier bottle is not taken for
        // the answer. The signal passes the serial on to whoever else may know it.
        setSelection({});
        showMessage(QPixmap(":/img/question.png"), tr("Unknown tag"), identificationMs);
        emit detectedButNotForMe(serial);
        return;
    }
    // A bottle hidden by the filters cannot be shown as selected, so the selection stays as it
    // was.
    if (exclusionFilter.match(*bottle)) {
        showMessage(QPixmap(":/img/oktag.png"), tr("Tag identified but your bottle is hidden because of filters"),
                    identificationMs);
        return;
    }

    // The notice of the previous tag has taken the keyboard, so a key held since then sends the tab no event.
    const bool toggling = ctrlHeld || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    const quint64 id = bottle->getId();
    if (!toggling)
        selection.clear();
    // Without Ctrl the set is empty by now, so the result is this bottle alone. With Ctrl, {5, 8}
    // becomes {5} on tag 8 and {5, 8, 9} on tag 9.
    if (!selection.remove(id))
        selection.insert(id);
    ui->sa_cave->setAllFolded(true);
    collapseWidgetNotSelect();
    refreshSelection(id);
    fillBottleSheet(selection);
    showMessage(QPixmap(":/img/oktag.png"), tr("Tag identified"), identificationMs);
}

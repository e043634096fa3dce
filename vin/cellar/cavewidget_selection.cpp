/*
 * Keeps one set of selected bottle ids and shows it in the tiles, the list, the recap and the
 * bottle sheet. Clicks and list changes build a new set and pass it to setSelection, which stores
 * it, draws it, scrolls to one bottle and fills the sheet. An id of 0 stands for no bottle.
 */
#include "boutelement.h"
#include "cavewidget.h"
#include "exceptions.h"
#include "ui_cavewidget.h"

#include <algorithm>

namespace {
constexpr int revealMargin = 200;
}

quint64 CaveWidget::firstSelectedId() const
{
    // A set has no fixed order, so the smallest id gives a repeatable choice: {12, 7, 30} yields
    // 7.
    return selection.isEmpty() ? 0 : *std::min_element(selection.begin(), selection.end());
}

void CaveWidget::setSelection(const Cave::IdSet &ids, quint64 revealedId)
{
    selection = ids;
    refreshSelection(revealedId);
    fillBottleSheet(selection);
}

void CaveWidget::refreshSelection(quint64 revealedId)
{
    drawSelection();
    const quint64 id = revealedId != 0 ? revealedId : firstSelectedId();
    // Ends here for an empty selection, or when a Ctrl click has just taken the bottle out, so the
    // views do not move.
    if (!selection.contains(id))
        return;
    ui->sa_cave->scrollToBottle(id, revealMargin);
    ui->tw_gotosection->followGroup(ui->sa_cave->subGroupOf(id));
    ui->tw_cave->scrollToBottle(id);
}

void CaveWidget::drawSelection()
{
    ui->sa_cave->setSelection(selection);
    ui->tw_cave->setSelectedBottleIds(selection);
    refreshRecap();
}

void CaveWidget::thumbLeftClickedSlot(boutelement *tile, Qt::KeyboardModifiers modifiers)
{
    if (!tile)
        throw GenericException(__FILE__, __LINE__, "Case not supported");

    const quint64 id = tile->bottleId();
    // With {3, 5} selected, Ctrl and a click on 5 leaves {3}; a plain click on 5 starts from an
    // empty set and gives {5}.
    Cave::IdSet ids = modifiers.testFlag(Qt::ControlModifier) ? selection : Cave::IdSet();
    if (!ids.remove(id))
        ids.insert(id);
    setSelection(ids, id);
}

void CaveWidget::thumbAdd(const Cave::IdSet &ids)
{
    if (!ids.isEmpty())
        setSelection(selection + ids, *std::min_element(ids.begin(), ids.end()));
}

void CaveWidget::treeWidgetCaveSelectionChangedSlot()
{
    setSelection(ui->tw_cave->selectedBottleIds(), ui->tw_cave->currentBottleId());
}

void CaveWidget::action_selectall_slot()
{
    if (page != ViewPage)
        return;
    // Filled directly rather than through setSelection, so no view scrolls; bottles that the
    // filter excludes are left out.
    selection.clear();
    for (const Bottle *bottle : cave().bottles()) {
        if (!exclusionFilter.match(*bottle))
            selection.insert(bottle->getId());
    }
    ui->sa_cave->setAllFolded(false);
    drawSelection();
    fillBottleSheet(selection);
}

void CaveWidget::action_deselect_slot()
{
    if (page == ViewPage)
        setSelection({});
}

void CaveWidget::action_searchescape_slot()
{
    action_search_slot();
    action_deselect_slot();
}

void CaveWidget::activBoutelement(const QSet<quint64> &ids)
{
    ui->sa_cave->setBottlesEnabled(ids, true);
}

void CaveWidget::deactivBoutelement(const QSet<quint64> &ids)
{
    ui->sa_cave->setBottlesEnabled(ids, false);
}

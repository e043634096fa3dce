/*
 * Builds a real CaveWidget for one cellar and lets a test work it from outside, like a user. The
 * readers collect bottle ids, counts and titles from the list model, the tile view and the go-to
 * tree, looking them up afresh at each call. The drivers act on child widgets found by object name
 * and let events run afterwards, so that a reader called next sees the result.
 */
#include "cellartab.h"

#include "application.h"
#include "boutelement.h"
#include "cellarlistmodel.h"
#include "headerelement.h"
#include "testing.h"
#include "tileview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

constexpr QSize tabSize(1280, 800);

/// "12 bottle(s)" and its like.
int countIn(const QString &text)
{
    // A text whose first word is not a number gives 0.
    return text.section(u' ', 0, 0).toInt();
}

// Visits the whole subtree below the parent, but not the parent row itself. A bottle listed in two
// rows counts twice in `count` and once in `ids`.
void collectRows(const QAbstractItemModel &model, const QModelIndex &parent, Cave::IdSet &ids, int &count)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (const quint64 id = static_cast<const CellarListModel &>(model).bottleId(index); id != 0) {
            ids.insert(id);
            ++count;
        }
        collectRows(model, index, ids, count);
    }
}

} // namespace

CellarTab::CellarTab(quint64 caveId, uint shownStates)
    : m_caveId(caveId), m_tab(std::make_unique<CaveWidget>(caveId, shownStates, QHash<quint64, quint64>()))
{
    // Sized before it is shown, so that the first layout already has this size. The readers of
    // tiles and headers skip invisible widgets and would find none in a hidden tab.
    m_tab->resize(tabSize);
    m_tab->show();
    QCoreApplication::processEvents();
    dismissMessages();
}

CellarTab::~CellarTab() = default;

TileView *CellarTab::tileView() const
{
    return child<TileView>(m_tab.get(), "sa_cave");
}

QTreeView *CellarTab::list() const
{
    return child<QTreeView>(m_tab.get(), "tree");
}

ShownBottles CellarTab::shown() const
{
    ShownBottles shown;
    const QAbstractItemModel &model = *list()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        // Starts again for each group, while `shown.listed` gathers the ids of all groups.
        int count = 0;
        collectRows(model, model.index(row, 0), shown.listed, count);
        shown.listedPerGroup.insert(model.index(row, 0).data().toString(), count);
    }

    for (const TopGroup &top : tileView()->viewGroups()) {
        for (const SubGroup &sub : top.subGroups) {
            const QList<quint64> ids = sub.shownIds();
            shown.tiled.unite(Cave::IdSet(ids.begin(), ids.end()));
        }
    }

    const auto *goTo = child<QTreeWidget>(m_tab.get(), "tw_gotosection");
    for (int row = 0; row < goTo->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = goTo->topLevelItem(row);
        if (!item->isHidden())
            shown.goToGroups << static_cast<HeaderElementLite *>(goTo->itemWidget(item, 0))->title();
    }

    // The headers have no meta-object of their own.
    for (const QWidget *header : tileView()->widget()->findChildren<QWidget *>("headerelement")) {
        if (header->isVisible())
            shown.headerCounts.insert(header->findChild<QLabel *>("lab_title")->text(),
                                      countIn(header->findChild<QLabel *>("lab_nb")->text()));
    }
    return shown;
}

QHash<quint64, boutelement *> CellarTab::placedTiles() const
{
    QHash<quint64, boutelement *> tiles;
    for (boutelement *tile : tileView()->findChildren<boutelement *>()) {
        if (tile->isVisible())
            tiles.insert(tile->bottleId(), tile);
    }
    return tiles;
}

Cave::IdSet CellarTab::bottlesWhere(const std::function<bool(const Bottle &)> &accepted) const
{
    Cave::IdSet ids;
    for (const Bottle *bottle : Application::instance()->cave(m_caveId).bottles()) {
        if (accepted(*bottle))
            ids.insert(bottle->getId());
    }
    return ids;
}

Cave::IdSet CellarTab::listSelection() const
{
    Cave::IdSet ids;
    const auto &model = static_cast<const CellarListModel &>(*list()->model());
    for (const QModelIndex &index : list()->selectionModel()->selectedRows())
        ids.insert(model.bottleId(index));
    // Selected rows that are no bottle give the id 0.
    ids.remove(0);
    return ids;
}

Cave::IdSet CellarTab::selectedTiles() const
{
    Cave::IdSet ids;
    for (const boutelement *tile : placedTiles()) {
        if (tile->isSelected())
            ids.insert(tile->bottleId());
    }
    return ids;
}

void CellarTab::clickButton(const QString &name) const
{
    // This call clears what an earlier step left open, the one at the end what the click brought
    // up.
    dismissMessages();
    click(child(m_tab.get(), name));
    QCoreApplication::processEvents();
    dismissMessages();
}

void CellarTab::chooseInList(const QString &list, int index) const
{
    auto *combo = child<QComboBox>(m_tab.get(), list);
    // An index that is already current makes the combo box signal no change.
    combo->setCurrentIndex(index);
    QCoreApplication::processEvents();
    dismissMessages();
}

void CellarTab::typeFilter(const QString &text) const
{
    auto *field = child<QLineEdit>(m_tab.get(), "lineEditFilter");
    // With the old text selected, the first key replaces it. An empty text has no keys to type, so
    // Backspace erases the selection instead.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
}

void CellarTab::activate() const
{
    m_tab->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));
}

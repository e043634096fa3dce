/*
 * Builds a two-level tree of bottle groups and reports the group that the user goes to. rebuild()
 * creates the items and two maps between items and groups, on which the other methods rely;
 * widgets drawn over the items show the titles. The maps hold the addresses of the groups, not
 * copies. While m_following is set, changes of the current item are not reported.
 */
#include "gototree.h"

#include "headerelement.h"
#include "subheaderelement.h"
#include "texthelpers.h"

#include <QScopedValueRollback>

namespace {
constexpr QSize itemSize(60, 28);
constexpr int indentationWidth = 14;
} // namespace

GoToTree::GoToTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setVerticalScrollMode(ScrollPerPixel);
    setUniformRowHeights(true);
    setIndentation(indentationWidth);

    // A click on the item that is already current does not change it, so itemClicked() is needed
    // to jump there again. A click on another item can report its group through both signals.
    const auto choose = [this](const QTreeWidgetItem *item) {
        if (const GroupHeading *group = m_navTargets.value(item); group && !m_following)
            emit groupChosen(group);
    };
    connect(this, &QTreeWidget::currentItemChanged, this, choose);
    connect(this, &QTreeWidget::itemClicked, this, choose);
    connect(this, &QTreeWidget::itemExpanded, this, &GoToTree::createHeaders);
}

void GoToTree::rebuild(const BottleGroups &groups)
{
    // The maps go first, so that a signal during clear() finds no group instead of an outdated
    // one.
    m_navTargets.clear();
    m_navItems.clear();
    clear();

    for (const TopGroup &top : groups) {
        QTreeWidgetItem *item = createItem(top);
        for (const SubGroup &sub : top.subGroups)
            item->addChild(createItem(sub));
        addTopLevelItem(item);
    }
    // An item can take a widget only once it is in the tree, hence the second loop.
    for (const TopGroup &top : groups) {
        auto *header = new HeaderElementLite(top.shortTitle, viewport());
        // A path such as "France -> Bordeaux" reads "France, Bordeaux" in the tooltip.
        if (top.kind == GroupHeading::Origin)
            header->setToolTip(literalRichText(QString(top.title).replace(" -> ", ", ")));
        setItemWidget(m_navItems.value(&top), 0, header);
    }
}

QTreeWidgetItem *GoToTree::createItem(const GroupHeading &group)
{
    auto *item = new QTreeWidgetItem;
    item->setSizeHint(0, itemSize);
    // The item has no text of its own, so a screen reader gets the title from here.
    item->setData(0, Qt::AccessibleTextRole, group.shortTitle);
    m_navItems.insert(&group, item);
    m_navTargets.insert(item, &group);
    return item;
}

/// A big cellar has thousands of second-level groups, so their widgets wait until their parent is opened.
void GoToTree::createHeaders(QTreeWidgetItem *topItem)
{
    for (int row = 0; row < topItem->childCount(); ++row) {
        QTreeWidgetItem *item = topItem->child(row);
        // The parent was opened before, and its rows have kept their widgets.
        if (itemWidget(item, 0))
            continue;
        const GroupHeading *group = m_navTargets.value(item);
        auto *header =
            new SubHeaderElement(group->shortTitle, SubHeaderElement::iconOf(group->kind), false, false, viewport());
        header->setToolTip(literalRichText(group->title));
        setItemWidget(item, 0, header);
    }
}

void GoToTree::refreshVisibility()
{
    // Hiding the current item moves the current one, which is no choice of the user's.
    const QScopedValueRollback following(m_following, true);
    for (const auto &[group, item] : m_navItems.asKeyValueRange()) {
        // Equal values mean that the row is out of step with the filter; the others are left
        // untouched.
        if (item->isHidden() == group->matchesFilter())
            item->setHidden(!group->matchesFilter());
    }
}

void GoToTree::followGroup(const SubGroup *group)
{
    // A null or unknown group has no item and changes nothing.
    if (QTreeWidgetItem *item = m_navItems.value(group)) {
        const QScopedValueRollback following(m_following, true);
        // Opening the parent emits itemExpanded(), so createHeaders() makes the row's widget
        // before the row becomes current.
        item->parent()->setExpanded(true);
        setCurrentItem(item);
    }
}

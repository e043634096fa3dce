/*
 * Shows storage elements as a tree and keeps lookups beside it, by element id, for the items, the
 * grid sizes and the bottle positions. load() refills them all and then sets the current item,
 * from which storageItemChanged() decides which buttons show. A button click emits a signal with
 * the id of the selected element and this widget, so that the receiver can call load() on it
 * again.
 */
#include "storagewidget.h"

#include "application.h"
#include "texthelpers.h"
#include "ui_storagewidget.h"

namespace {

enum Column { NameColumn, CountColumn };

quint64 idOf(const QTreeWidgetItem *item)
{
    return item ? item->data(NameColumn, Qt::UserRole).toULongLong() : 0;
}

QString countText(const StorageElement &element)
{
    // A grid of 4 by 6 with 5 bottles reads "5/24", and an empty one "0/24". An empty element
    // without a grid gets no text, which makes fillTree() span its name over the row.
    if (element.hasGrid())
        return QStringLiteral("%1/%2")
            .arg(element.presentBottles)
            .arg(element.gridSize.first * element.gridSize.second);
    return element.presentBottles != 0 ? QString::number(element.presentBottles) : QString();
}

bool liesUnder(const QTreeWidgetItem *item, const QTreeWidgetItem *ancestor)
{
    // The walk stops at the ancestor or runs off the top with null. An item counts as lying under
    // itself, so an element that names itself as its parent is caught too.
    while (item && item != ancestor)
        item = item->parent();
    return item != nullptr;
}

} // namespace

StorageWidget::StorageWidget(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::StorageWidget>())
{
    m_ui->setupUi(this);
    setStyleSheet(resourceText(":/cellar/storagewidget.qss"));

    QTreeWidget *tree = m_ui->storageTreeWidget;
    tree->setHeaderLabels({tr("Storage"), tr("Nb")});
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(CountColumn, QHeaderView::ResizeToContents);
    // Nothing is loaded yet, so this hides the four buttons until load() has run.
    storageItemChanged(nullptr);

    connect(tree, &QTreeWidget::currentItemChanged, this, &StorageWidget::storageItemChanged);
    connect(m_ui->tb_add, &QToolButton::clicked, this, &StorageWidget::addStorage);
    connect(m_ui->tb_delete, &QToolButton::clicked, this, &StorageWidget::delStorage);
    connect(m_ui->tb_edit, &QToolButton::clicked, this, &StorageWidget::editStorage);
}

StorageWidget::~StorageWidget()
{
    // The tree is a child widget and dies only in the QWidget destructor, when m_ui and the hashes
    // are already gone. A change of the current item reported that late must not reach
    // storageItemChanged().
    m_ui->storageTreeWidget->disconnect(this);
}

void StorageWidget::load(quint64 caveId, quint64 currentId)
{
    const CellarStorage storage(Application::instance()->database());
    fillTree(storage.ownElements());
    m_occupancy = storage.occupancy();

    QTreeWidgetItem *current = storageItem(currentId != 0 ? currentId : storage.rootStorageId(caveId));
    m_ui->storageTreeWidget->setCurrentItem(current);
    // The tree emits no signal when the current item was null and stays null, yet the buttons have
    // to follow the refilled hashes.
    storageItemChanged(current);
    if (isVisible())
        m_ui->storageTreeWidget->setFocus();
}

void StorageWidget::fillTree(const QList<StorageElement> &elements)
{
    QTreeWidget *tree = m_ui->storageTreeWidget;
    // Emptied before the tree deletes its items, so that m_items holds no pointer to a deleted
    // one.
    m_items.clear();
    m_gridSizes.clear();
    tree->clear();

    for (const StorageElement &element : elements) {
        auto *item = new QTreeWidgetItem({element.name, countText(element)});
        item->setData(NameColumn, Qt::UserRole, element.id);
        item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
        m_items.insert(element.id, item);
        if (element.hasGrid())
            m_gridSizes.insert(element.id, element.gridSize);
    }
    // A second pass, because a parent may come later in the list than its child.
    for (const StorageElement &element : elements) {
        QTreeWidgetItem *item = storageItem(element.id);
        QTreeWidgetItem *parent = storageItem(element.parentId);
        // An element whose parent is missing, or would close a cycle, goes to the top level.
        if (parent && !liesUnder(parent, item))
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    tree->sortItems(NameColumn, Qt::AscendingOrder);
    // A name without a count beside it takes the whole row, which in a narrow tree keeps it whole.
    for (QTreeWidgetItem *item : std::as_const(m_items))
        item->setFirstColumnSpanned(item->text(CountColumn).isEmpty());
    tree->expandAll();
}

QTreeWidgetItem *StorageWidget::selectedItem() const
{
    return m_ui->storageTreeWidget->selectedItems().value(0);
}

quint64 StorageWidget::selectedStorageId() const
{
    const QTreeWidgetItem *item = selectedItem();
    // An empty tree has no top-level item, and idOf() turns that null into 0.
    return idOf(item ? item : m_ui->storageTreeWidget->topLevelItem(0));
}

QString StorageWidget::storagePath(quint64 storageId, quint64 bottleId) const
{
    QStringList names;
    for (const QTreeWidgetItem *item = storageItem(storageId); item; item = item->parent())
        names.prepend(item->text(NameColumn));

    QString path = names.join(" -> ");
    // An unknown storage or bottle yields the default position, which means no cell, and the path
    // then ends with the name.
    const GridPosition cell = m_occupancy.value(storageId).value(bottleId);
    if (!names.isEmpty() && cell != GridPosition())
        path += QStringLiteral(" (%1:%2)").arg(cell.first).arg(cell.second);
    return path;
}

void StorageWidget::storageItemChanged(const QTreeWidgetItem *current)
{
    const bool isChild = current && current->parent();
    const bool hasGrid = m_gridSizes.contains(idOf(current));
    // A root can be neither deleted nor edited, an element with children cannot be deleted, and
    // one with a grid takes no children.
    m_ui->tb_delete->setVisible(isChild && current->childCount() == 0);
    m_ui->tb_edit->setVisible(isChild);
    m_ui->tb_advance->setVisible(hasGrid);
    m_ui->tb_add->setVisible(!hasGrid && !m_items.isEmpty());
}

void StorageWidget::addStorage()
{
    if (const QTreeWidgetItem *item = selectedItem())
        emit addChild(idOf(item), this);
}

void StorageWidget::delStorage()
{
    if (const QTreeWidgetItem *item = selectedItem())
        emit delChild(idOf(item), this);
}

void StorageWidget::editStorage()
{
    // text() returns a string of its own, so the name outlives the item if the receiver reloads
    // the tree while it handles the signal.
    if (const QTreeWidgetItem *item = selectedItem())
        emit editChild(idOf(item), item->text(NameColumn), this);
}

#include "cellartreewidget.h"

#include "bottlefilter.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int iconSide = 16;
constexpr int indentationWidth = 12;
constexpr int rowsMeasured = 100;
/// Two levels of indentation, the branch mark and the tag icon.
constexpr int tagColumnWidth = 3 * indentationWidth + iconSide + 8;
} // namespace

CellarTreeWidget::CellarTreeWidget(QWidget *parent)
    : QWidget(parent), m_model(new CellarListModel(this)), m_tree(new QTreeView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_tree);

    m_tree->setObjectName("tree");
    setFocusProxy(m_tree);
    m_tree->setModel(m_model);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setAnimated(true);
    m_tree->setIconSize({iconSide, iconSide});
    m_tree->setIndentation(indentationWidth);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->hideColumn(CellarListModel::Vintage);
    m_tree->hideColumn(CellarListModel::Origin);
    m_tree->header()->setSectionsMovable(false);
    m_tree->header()->setResizeContentsPrecision(rowsMeasured);
    m_tree->header()->setSortIndicator(CellarListModel::Tag, Qt::AscendingOrder);
    m_tree->setSortingEnabled(true);
    m_tree->viewport()->installEventFilter(this);

    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_arranged = false;
        arrangeRows();
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CellarTreeWidget::selectionChangedSlot);
    connect(m_tree->header(), &QHeaderView::sectionResized, this, &CellarTreeWidget::columnResizedSlot);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CellarTreeWidget::menuSlot);
}

void CellarTreeWidget::fill(const Cave *cave, const BottleFilter *exclusions)
{
    QList<quint64> ids;
    for (const Bottle *bottle : cave->bottles()) {
        if (!exclusions || !exclusions->match(*bottle))
            ids.append(bottle->getId());
    }
    m_model->setBottles(cave, ids);
}

void CellarTreeWidget::clearAndResize()
{
    m_model->setBottles(nullptr, {});
    m_columnsSized = false;
}

void CellarTreeWidget::setGrouping(int first, int second)
{
    m_model->setGrouping(first, second);
}

void CellarTreeWidget::setColumnsSizes(const QList<int> &sizes)
{
    // The stretched column takes what the others leave, in this window: a width stored from another window is not
    // its own, and earlier versions stored it.
    const QScopedValueRollback silent(m_silent, true);
    const int stretched = stretchedColumn();
    for (int column = 0; column < sizes.size(); ++column) {
        if (!m_tree->isColumnHidden(column) && column != stretched)
            m_tree->setColumnWidth(column, sizes[column]);
    }
    m_columnsSized = true;
}

void CellarTreeWidget::bottleModified(quint64 id)
{
    if (itemOfBottle(id).isValid())
        m_tree->viewport()->update();
}

void CellarTreeWidget::scrollToBottle(quint64 id)
{
    if (m_arranged)
        m_tree->scrollTo(itemOfBottle(id));
}

Cave::IdSet CellarTreeWidget::selectedBottleIds() const
{
    Cave::IdSet ids;
    for (const QItemSelectionRange &range : m_tree->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            ids.insert(m_model->bottleId(m_model->index(row, 0, range.parent())));
    }
    ids.remove(0);
    return ids;
}

void CellarTreeWidget::setSelectedBottleIds(const Cave::IdSet &ids)
{
    // Handing back what the user has just selected must not disturb a drag or a Shift+arrow run.
    if (std::exchange(m_selection, ids) != ids)
        showSelection();
}

quint64 CellarTreeWidget::currentBottleId() const
{
    return m_model->bottleId(m_tree->currentIndex());
}

void CellarTreeWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrangeRows();
}

bool CellarTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The right button adds its row to the selection through the bottle menu; the view's own handling would
    // replace the selection with that row before the menu is asked for.
    if (watched == m_tree->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

/// Laying out thousands of rows is left until the list is on screen.
void CellarTreeWidget::arrangeRows()
{
    if (m_arranged || !isVisible())
        return;
    m_arranged = true;

    const QScopedValueRollback silent(m_silent, true);
    for (const QModelIndex &group : m_model->groupRows())
        m_tree->setFirstColumnSpanned(group.row(), group.parent(), true);
    m_tree->expandAll();
    showSelection();
    if (m_model->rowCount() == 0)
        return;
    if (!m_columnsSized)
        autoResize();
    else if (const int stretched = stretchedColumn(); stretched >= 0)
        m_tree->resizeColumnToContents(stretched); // its width where the others leave it no room
}

void CellarTreeWidget::showSelection()
{
    // Unsignalled and cleared first, since comparing two selections of many ranges takes quadratic time.
    QItemSelectionModel *selectionModel = m_tree->selectionModel();
    const QSignalBlocker blocker(selectionModel);
    selectionModel->clearSelection();
    selectionModel->select(m_model->selectionOf(m_selection), QItemSelectionModel::Select);
    m_tree->viewport()->update();
}

void CellarTreeWidget::autoResize()
{
    m_tree->setColumnWidth(CellarListModel::Tag, tagColumnWidth);
    for (int column = CellarListModel::State; column < CellarListModel::ColumnCount; ++column)
        m_tree->resizeColumnToContents(column);
    m_columnsSized = true;
}

void CellarTreeWidget::selectionChangedSlot()
{
    if (m_silent)
        return;
    const QScopedValueRollback silent(m_silent, true);
    m_selection = selectedBottleIds();
    emit selectionChanged();
}

void CellarTreeWidget::columnResizedSlot(int logicalIndex)
{
    // The stretched column's width follows the window, not the user: it is reported as 0.
    const int stretched = stretchedColumn();
    if (m_silent || logicalIndex == stretched)
        return;
    QList<int> sizes;
    for (int column = 0; column < CellarListModel::ColumnCount; ++column)
        sizes.append(column == stretched ? 0 : m_tree->columnWidth(column));
    emit columnsResized(sizes);
}

int CellarTreeWidget::stretchedColumn() const
{
    const QHeaderView *header = m_tree->header();
    if (!header->stretchLastSection())
        return -1;
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

void CellarTreeWidget::menuSlot(const QPoint &point)
{
    if (const quint64 id = m_model->bottleId(m_tree->indexAt(point)); id != 0)
        emit rightClicked(id);
}

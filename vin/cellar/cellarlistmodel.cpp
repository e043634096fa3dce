/*
 * Presents a list of bottles as a tree for Qt views: group, subgroup, bottle, grouped by vintage
 * and origin in either order. A change of ids, grouping or sorting ends in rebuild, which makes
 * new nodes from m_ids and resets the model. Model indexes carry pointers to these nodes, so they
 * hold only until the next rebuild. The nodes keep ids, and the bottles are looked up in m_cave
 * when their data is asked for, so the cave must outlive its use here.
 */
#include "cellarlistmodel.h"

#include "bottlepictures.h"
#include "exceptions.h"
#include "texthelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

// The text serves as cell, group title and sort key alike, so a change here also regroups and
// reorders the rows. State and Tag have no text. A vintage of 0 reads "No vintage", and
// "France>Bordeaux" becomes "France / Bordeaux".
QString cellText(const Bottle &bottle, int column)
{
    switch (column) {
    case CellarListModel::Appellation:
        return bottle.getAppellationName();
    case CellarListModel::Vintage:
        return bottle.getMillesime() != 0 ? QString::number(bottle.getMillesime())
                                          : QCoreApplication::translate("CellarTreeWidget", "No vintage");
    case CellarListModel::Vineyard:
        return bottle.getCruName();
    case CellarListModel::Origin:
        return bottle.getProvenanceFullName().replace(u'>', QStringLiteral(" / "));
    case CellarListModel::Domain:
        return bottle.getDomaineName();
    case CellarListModel::Capacity:
        return bottle.getContenanceName();
    case CellarListModel::Storage:
        return bottle.getStorageDescription();
    default:
        return {};
    }
}

/// The entries of an ordered map, forwards or backwards.
template <typename Map>
QList<typename Map::value_type *> inOrder(Map &map, bool reversed)
{
    QList<typename Map::value_type *> entries;
    for (auto &entry : map)
        entries.append(&entry);
    if (reversed)
        std::ranges::reverse(entries);
    return entries;
}

} // namespace

void CellarListModel::setBottles(const Cave *cave, const QList<quint64> &ids)
{
    m_cave = cave;
    m_ids = ids;
    rebuild();
}

void CellarListModel::removeBottle(quint64 id)
{
    if (m_ids.removeOne(id))
        rebuild();
}

void CellarListModel::setGrouping(int first, int second)
{
    // Accepts the two columns in either order. The int temporaries made from the enumerators live
    // until the comparison ends, which the references in the result of minmax need. With only two
    // orders possible, comparing the first column is enough to see that nothing changed.
    if (std::minmax(first, second) != std::minmax<int>(Vintage, Origin))
        throw GenericException(__FILE__, __LINE__, "Not yet implemented");
    if (first == m_firstGrouping)
        return;
    m_firstGrouping = first;
    m_secondGrouping = second;
    rebuild();
}

void CellarListModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    rebuild();
}

// Keys compare as text: "2015" comes before "no vintage", as digits precede letters. Sorting on
// Tag gives every bottle the same key and leaves the order to the ids.
QString CellarListModel::sortKey(const Bottle &bottle) const
{
    if (m_sortColumn == State)
        return QString::number(bottle.keepingState());
    return m_sortColumn == Tag ? QString() : removeAccents(cellText(bottle, m_sortColumn)).toLower();
}

void CellarListModel::rebuild()
{
    using Rows = QList<QPair<QString, quint64>>;
    std::map<QString, std::map<QString, Rows>> groups;
    for (const quint64 id : std::as_const(m_ids)) {
        // Ids that the cave no longer holds are skipped before a group is made for them, so no
        // group is left empty.
        if (const Bottle *bottle = m_cave ? m_cave->bottle(id) : nullptr)
            groups[cellText(*bottle, m_firstGrouping)][cellText(*bottle, m_secondGrouping)].append(
                {sortKey(*bottle), id});
    }

    beginResetModel();
    m_root.children.clear();
    m_nodes.clear();
    m_nodeOfBottle.clear();

    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // The titles of the groups stand in the first column.
    const bool groupsDescend = descending && m_sortColumn == Tag;
    for (auto *first : inOrder(groups, groupsDescend)) {
        Node *firstNode = append(&m_root, 0, first->first);
        for (auto *second : inOrder(first->second, groupsDescend)) {
            Node *secondNode = append(firstNode, 0, second->first);
            Rows &rows = second->second;
            // Pairs sort by key, then by id: ("margaux", 9), ("margaux", 4), ("pomerol", 2) ascend
            // as 4, 9, 2 and descend as 2, 9, 4.
            std::ranges::sort(rows);
            if (descending)
                std::ranges::reverse(rows);
            for (const auto &[key, id] : std::as_const(rows))
                m_nodeOfBottle.insert(id, append(secondNode, id));
        }
    }
    endResetModel();
}

// The row is the number of children before this one is added. Parents, m_nodeOfBottle and the
// model indexes keep pointers to the nodes, so m_nodes has to be a container that does not move
// its elements when it grows at the end.
CellarListModel::Node *CellarListModel::append(Node *parent, quint64 bottleId, const QString &title)
{
    Node &node = m_nodes.emplace_back(Node{parent, static_cast<int>(parent->children.size()), bottleId, title, {}});
    parent->children.append(&node);
    return &node;
}

const CellarListModel::Node *CellarListModel::nodeAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<const Node *>(index.constInternalPointer()) : &m_root;
}

quint64 CellarListModel::bottleId(const QModelIndex &index) const
{
    return nodeAt(index)->bottleId;
}

QModelIndex CellarListModel::indexOfBottle(quint64 id) const
{
    const Node *node = m_nodeOfBottle.value(id);
    return node ? createIndex(node->row, 0, node) : QModelIndex();
}

QList<QModelIndex> CellarListModel::groupRows() const
{
    QList<QModelIndex> rows;
    for (const Node &node : m_nodes) {
        // Node id 0 marks a group, so the rows of both group levels are returned, each group ahead
        // of its subgroups.
        if (node.bottleId == 0)
            rows.append(createIndex(node.row, 0, &node));
    }
    return rows;
}

QItemSelection CellarListModel::selectionOf(const Cave::IdSet &ids) const
{
    QItemSelection selection;
    // The ids must not hold 0, or group rows would join a run and a range would no longer lie
    // under one parent.
    const auto selected = [&](const Node &node) { return ids.contains(node.bottleId); };
    // The bottles of a group are consecutive nodes, and a group row ends every run.
    auto first = std::find_if(m_nodes.begin(), m_nodes.end(), selected);
    while (first != m_nodes.end()) {
        // With bottles 11 to 14 in one group, selecting 11, 12 and 14 gives two ranges: rows 0 to
        // 1, and row 3.
        const auto end = std::find_if_not(first, m_nodes.end(), selected);
        const Node &last = *std::prev(end);
        selection.append(
            QItemSelectionRange(createIndex(first->row, 0, &*first), createIndex(last.row, ColumnCount - 1, &last)));
        first = std::find_if(end, m_nodes.end(), selected);
    }
    return selection;
}

QModelIndex CellarListModel::index(int row, int column, const QModelIndex &parent) const
{
    // value() gives null for a row out of range, so a bad position yields an invalid index.
    const Node *node = nodeAt(parent)->children.value(row);
    return node && column >= 0 && column < ColumnCount ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex CellarListModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeAt(child)->parent;
    return node && node != &m_root ? createIndex(node->row, 0, node) : QModelIndex();
}

int CellarListModel::rowCount(const QModelIndex &parent) const
{
    // Only cells of the first column have children, by Qt's convention for tree models.
    return parent.column() > 0 ? 0 : static_cast<int>(nodeAt(parent)->children.size());
}

int CellarListModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

Qt::ItemFlags CellarListModel::flags(const QModelIndex &index) const
{
    return QAbstractItemModel::flags(index).setFlag(Qt::ItemNeverHasChildren, bottleId(index) != 0);
}

QVariant CellarListModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeAt(index);
    // A group shows nothing but its title in the first column; its other cells and roles stay
    // empty.
    if (node->bottleId == 0)
        return role == Qt::DisplayRole && index.column() == 0 ? node->title : QVariant();
    const Bottle *bottle = m_cave ? m_cave->bottle(node->bottleId) : nullptr;
    return bottle ? bottleData(*bottle, index.column(), role) : QVariant();
}

QVariant CellarListModel::bottleData(const Bottle &bottle, int column, int role) const
{
    if (role == Qt::DisplayRole)
        return cellText(bottle, column);
    if (role == Qt::DecorationRole && column == State)
        return icon(stateIconPath(bottle));
    if (role == Qt::DecorationRole && column == Tag && bottle.hasValue(Bottle::tag))
        return icon(":/img/pigtag.png");
    if (role == Qt::ToolTipRole && column == Storage)
        return literalRichText(bottle.getStorageFullDescription());
    if (role == Qt::ToolTipRole && (column == Vineyard || column == Origin))
        return literalRichText(cellText(bottle, column));
    return {};
}

QIcon CellarListModel::icon(const QString &path) const
{
    // Icons are kept by path, since views ask for the decoration again whenever they paint a cell.
    if (!m_icons.contains(path))
        m_icons.insert(path, QIcon(path));
    return m_icons.value(path);
}

QVariant CellarListModel::headerData(int section, Qt::Orientation, int role) const
{
    // The titles must stand in the order of the column numbers. They are only marked for
    // translation here and translated at each call, so they follow the language in use.
    static constexpr const char *titles[ColumnCount] = {
        "",
        "",
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Appellation"),
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Vintage"),
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Vineyard"),
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Origin"),
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Domain"),
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Capacity"),
        QT_TRANSLATE_NOOP("CellarTreeWidget", "Storage"),
    };
    if (role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QCoreApplication::translate("CellarTreeWidget", titles[section]);
}

#pragma once

#include "cave.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QItemSelection>
#include <QPointer>

#include <deque>

/// Bottles under two levels of group rows. It keeps their ids and reads each cell from the cellar when asked.
class CellarListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { Tag, State, Appellation, Vintage, Vineyard, Origin, Domain, Capacity, Storage, ColumnCount };

    using QAbstractItemModel::QAbstractItemModel;

    void setBottles(const Cave *cave, const QList<quint64> &ids);
    void removeBottle(quint64 id);
    /// Throws GenericException unless both are Vintage or Origin.
    void setGrouping(int first, int second);
    void sort(int column, Qt::SortOrder order) override;

    /// 0 for a group row.
    quint64 bottleId(const QModelIndex &index) const;
    /// Invalid when the bottle has no row.
    QModelIndex indexOfBottle(quint64 id) const;
    QList<QModelIndex> groupRows() const;
    /// The rows of the bottles, with neighbours merged into one range.
    QItemSelection selectionOf(const Cave::IdSet &ids) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Node
    {
        Node *parent = nullptr;
        int row = 0;
        quint64 bottleId = 0;
        QString title;
        QList<Node *> children;
    };

    void rebuild();
    Node *append(Node *parent, quint64 bottleId, const QString &title = {});
    const Node *nodeAt(const QModelIndex &index) const;
    QString sortKey(const Bottle &bottle) const;
    QVariant bottleData(const Bottle &bottle, int column, int role) const;
    QIcon icon(const QString &path) const;

    QPointer<const Cave> m_cave;
    QList<quint64> m_ids;
    int m_firstGrouping = Vintage;
    int m_secondGrouping = Origin;
    int m_sortColumn = Tag;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

    Node m_root;
    std::deque<Node> m_nodes;
    QHash<quint64, const Node *> m_nodeOfBottle;
    mutable QHash<QString, QIcon> m_icons;
};

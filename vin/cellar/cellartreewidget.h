#pragma once

#include "cellarlistmodel.h"

#include <QWidget>

class BottleFilter;
class QTreeView;

/// The bottles of a cellar as a sortable list, grouped by vintage and origin.
/// Its signals report what the user does, never what the program does; a bottle without a row is skipped.
class CellarTreeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CellarTreeWidget(QWidget *parent = nullptr);

    /// Lists the bottles that the filter, if any, does not match.
    void fill(const Cave *cave, const BottleFilter *exclusions);
    /// Empties the list; the columns fit the rows of the next fill().
    void clearAndResize();
    /// Takes CellarListModel::Vintage and CellarListModel::Origin in either order.
    void setGrouping(int first, int second);
    /// Leaves the stretched column alone.
    void setColumnsSizes(const QList<int> &sizes);

    void bottleModified(quint64 id);
    void removeBottle(quint64 id) { m_model->removeBottle(id); }
    void scrollToBottle(quint64 id);
    QModelIndex itemOfBottle(quint64 id) const { return m_model->indexOfBottle(id); }

    Cave::IdSet selectedBottleIds() const;
    void setSelectedBottleIds(const Cave::IdSet &ids);
    /// The bottle of the row that has the keyboard, or 0.
    quint64 currentBottleId() const;

signals:
    void selectionChanged();
    void rightClicked(quint64 id);
    /// Every column's width, the stretched one's as 0.
    void columnsResized(const QList<int> &sizes);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrangeRows();
    void showSelection();
    void autoResize();
    void selectionChangedSlot();
    void columnResizedSlot(int logicalIndex);
    void menuSlot(const QPoint &point);
    /// The column that fills the width that the others leave, or -1.
    int stretchedColumn() const;

    CellarListModel *m_model;
    QTreeView *m_tree;
    Cave::IdSet m_selection;
    bool m_arranged = false;
    bool m_columnsSized = false;
    bool m_silent = false;
};

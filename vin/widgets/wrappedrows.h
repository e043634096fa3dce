#pragma once

#include <QStyledItemDelegate>

class QAbstractScrollArea;
class QTreeView;

/// Gives each row of a word-wrapping tree view the height that its text needs at the width its column has now.
/// A tree view sizes its rows for one line, and once: this lays them out again whenever a column's width changes, as
/// it does when the vertical scroll bar comes or goes or the window is resized.
class WrappedRows : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// Becomes the view's item delegate, owned by the view.
    explicit WrappedRows(QTreeView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTreeView *m_view;
};

/// Keeps a scrolled view at its end while it is there, as its content grows or its viewport shrinks.
void followEnd(QAbstractScrollArea *view);

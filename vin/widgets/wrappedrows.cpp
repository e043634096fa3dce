/*
 * Makes a tree view ask for its row heights again when a column changes width, and answers with
 * the height of the text wrapped at that width. Separately, followEnd() links two scroll bar
 * connections through a shared flag: one records whether the view stands at its end, the other
 * scrolls there when the range changes.
 */
#include "wrappedrows.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <memory>

WrappedRows::WrappedRows(QTreeView *view) : QStyledItemDelegate(view), m_view(view)
{
    view->setItemDelegate(this);
    connect(view->header(), &QHeaderView::sectionResized, this, [this](int, int oldWidth, int newWidth) {
        if (oldWidth != newWidth && m_view->wordWrap())
            emit sizeHintChanged({}); // the view lays its rows out again on its next turn
    });
}

QSize WrappedRows::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_view->wordWrap())
        return QStyledItemDelegate::sizeHint(option, index);
    // The view asks without a width, which the style takes for one endless line.
    QStyleOptionViewItem atWidth = option;
    int width = m_view->columnWidth(index.column());
    // The first column also holds the indentation: with a decorated root and 20 pixels a level, an
    // item with two ancestors loses 60.
    if (index.column() == 0) {
        int depth = m_view->rootIsDecorated() ? 1 : 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        width -= depth * m_view->indentation();
    }
    atWidth.rect.setSize({width, option.fontMetrics.height()});
    return QStyledItemDelegate::sizeHint(atWidth, index);
}

void followEnd(QAbstractScrollArea *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    // Starts true, so a view is followed before its first scroll.
    auto atEnd = std::make_shared<bool>(true);
    QObject::connect(bar, &QScrollBar::valueChanged, view,
                     [bar, atEnd](int value) { *atEnd = value == bar->maximum(); });
    QObject::connect(bar, &QScrollBar::rangeChanged, view, [bar, atEnd](int, int maximum) {
        // Growth alone leaves the value unchanged, so the flag still tells where the view stood
        // before.
        if (*atEnd)
            bar->setValue(maximum);
    });
}

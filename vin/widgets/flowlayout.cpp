/*
 * Breaks a row of items into lines for a given width. One routine, placeItems(), walks the items
 * both to answer heightForWidth() and to place them in setGeometry(), so the measured height and
 * the real lines agree. The layout owns the items in m_items until takeAt() hands one out.
 */
#include "flowlayout.h"

#include <QStyle>
#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int horizontal, int vertical)
    : QLayout(parent), m_horizontalSpace(horizontal), m_verticalSpace(vertical)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int horizontal, int vertical) : FlowLayout(nullptr, margin, horizontal, vertical) {}

FlowLayout::~FlowLayout()
{
    // Deletes the layout items, not the widgets that they wrap.
    qDeleteAll(m_items);
}

void FlowLayout::insertWidget(int index, QWidget *widget)
{
    // addWidget() appends through addItem(), so the new item is the last one and moves from there.
    // With four items then, an index of 9 is bounded to 3.
    addWidget(widget);
    // -1 appends, as addWidget() does.
    if (index != -1)
        m_items.move(count() - 1, qBound(0, index, count() - 1));
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    placeItems(rect, Move);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Null outside the list, which is how loops over a layout know to stop.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < count() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return placeItems(QRect(0, 0, width, 0), Measure);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

/// The space after an item: the layout's own, else its parent's, else what the style puts between two buttons.
int FlowLayout::gap(const QLayoutItem &item, Qt::Orientation orientation) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    int space = horizontal ? m_horizontalSpace : m_verticalSpace;
    if (space >= 0)
        return space;

    const auto metric = horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing;
    if (const auto *widget = qobject_cast<QWidget *>(parent()))
        space = widget->style()->pixelMetric(metric, nullptr, widget);
    else if (const auto *layout = qobject_cast<QLayout *>(parent()))
        space = layout->spacing();
    // A style may answer a negative metric to say that the spacing depends on the kinds of widget.
    if (space < 0 && item.widget())
        space = item.widget()->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
    return qMax(0, space);
}

/// Returns the height that the items take in the rectangle, margins included.
int FlowLayout::placeItems(const QRect &rect, Pass pass) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    QPoint next = area.topLeft();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        const QSize size = item->sizeHint();
        // The second condition keeps an item wider than the area on an empty line instead of
        // leaving that line blank. In a width of 100 without margins, with gaps of 5, three items
        // of 40 by 20 start at x 0, 45 and, as 90 + 40 passes the edge, 0 again at y 25: the
        // height is 45.
        if (next.x() + size.width() > area.right() && lineHeight > 0) {
            next = {area.left(), next.y() + lineHeight + gap(*item, Qt::Vertical)};
            lineHeight = 0;
        }
        if (pass == Move)
            item->setGeometry(QRect(next, size));
        next.rx() += size.width() + gap(*item, Qt::Horizontal);
        lineHeight = qMax(lineHeight, size.height());
    }
    return next.y() + lineHeight - rect.top() + contentsMargins().bottom();
}

/*
 * Renders the graph into an image and paints that image until something clears it. Points keep
 * their insertion order, which is also the order in which the line joins them; the axes are worked
 * out from them anew for a render. Painting and saving both go through renderImage(), which runs
 * measure(), then drawAxes(), then drawSeries(), as the last two need the finished Grid. A change
 * of points, colours, sorting or size empties the cache, and the next paint event fills it again.
 */
#include "thlinegraph.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int plotTop = 8;
constexpr int textPadding = 8;

// Two numbers compare by value, so "9" comes before "10". If either text is not a number, both
// compare as text, without regard to case.
bool comesBefore(const QString &left, const QString &right)
{
    bool leftNumeric = false;
    bool rightNumeric = false;
    const double leftNumber = left.toDouble(&leftNumeric);
    const double rightNumber = right.toDouble(&rightNumeric);
    return leftNumeric && rightNumeric ? leftNumber < rightNumber : left.toLower() < right.toLower();
}

/// The place along an axis of a category, when `written` of its `all` categories have a cell of `step` pixels.
int place(qsizetype position, int step, qsizetype written, qsizetype all)
{
    // When fewer texts are written than there are categories, the cells shrink by this ratio so
    // that the categories still fit the axis. With 5 of 10 written and a step of 40, position 3
    // lands at 60 + 10 = 70. `all` must not be 0, which holds because the caller asks once per
    // existing point.
    const double ratio = double(written) / double(all);
    const int halfStep = step / 2;
    return int(int(double(position) * step * ratio) + halfStep * ratio);
}

} // namespace

/// Where the plot lies and which texts its axes carry.
struct THLineGraph::Grid
{
    int rowHeight;
    int valueWidth;
    int left;
    int width;
    int height;
    QStringList values;
    QStringList labels;

    int bottom() const { return plotTop + height; }
    // Without points there are no texts to divide by, hence the 0. The division drops the
    // remainder: 200 pixels for 3 labels give cells of 66 and leave 2 pixels over.
    int xStep() const { return labels.isEmpty() ? 0 : width / int(labels.size()); }
    int yStep() const { return values.isEmpty() ? 0 : height / int(values.size()); }
};

THLineGraph::THLineGraph(QWidget *parent) : QWidget(parent) {}

void THLineGraph::addPoint(const Point &point)
{
    insertPoint(int(m_points.size()), point);
}

void THLineGraph::insertPoint(int index, const Point &point)
{
    // An index out of range is clamped: -1 inserts at the front, and one past the end appends.
    m_points.insert(qBound(0, index, int(m_points.size())), point);
    m_cache = {};
}

QStringList THLineGraph::axisTexts(Qt::Orientation axis, int count) const
{
    const bool horizontal = axis == Qt::Horizontal;
    QStringList distinct;
    for (const Point &point : m_points)
        distinct.append(horizontal ? point.label : point.value);
    distinct.removeDuplicates();
    if (horizontal && m_sortLabels)
        std::stable_sort(distinct.begin(), distinct.end(), comesBefore);
    // Sorting through reverse iterators puts the largest value first, and so in the top row,
    // because rows are drawn downwards from index 0.
    if (!horizontal && m_sortValues)
        std::stable_sort(distinct.rbegin(), distinct.rend(), comesBefore);

    if (count < 1 || distinct.size() <= count)
        return distinct;
    // Rounding up keeps the loop from yielding more than `count` texts: 10 texts with a count of 4
    // give a step of 3 and positions 0, 3, 6 and 9.
    const qsizetype step = (distinct.size() + count - 1) / count;
    QStringList texts;
    for (qsizetype position = 0; position < distinct.size(); position += step)
        texts.append(distinct[position]);
    // The last text has to be present even when the step misses it. With 12 texts and a count of
    // 4, positions 0, 3, 6 and 9 are full, so 9 gives way to 11; with 9 texts, 0, 3 and 6 leave
    // room and 8 is added.
    if (texts.last() != distinct.last()) {
        if (texts.size() >= count)
            texts.removeLast();
        texts.append(distinct.last());
    }
    return texts;
}

bool THLineGraph::saveImage(const QString &fileName, const QSize &size) const
{
    // A ratio of 1 makes the file exactly `size` pixels, whatever the screen's scaling. The
    // widget's cache is neither used nor changed.
    return renderImage(size, 1).save(fileName);
}

void THLineGraph::paintEvent(QPaintEvent *)
{
    if (m_cache.isNull())
        m_cache = renderImage(size(), devicePixelRatio());
    QPainter(this).drawImage(0, 0, m_cache);
}

void THLineGraph::resizeEvent(QResizeEvent *event)
{
    m_cache = {};
    QWidget::resizeEvent(event);
}

QImage THLineGraph::renderImage(const QSize &size, qreal pixelRatio) const
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    // An empty size or a failed allocation gives a null image, on which a painter cannot start.
    if (image.isNull())
        return image;
    // Set before the painter opens, so that drawing uses logical units: a 100 by 50 graph at ratio
    // 2 has 200 by 100 pixels but is still drawn as 100 by 50.
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_backgroundColor);
    painter.setPen(m_frameColor);
    painter.drawRect(QRect({}, size));

    // Texts are measured at 9 points but drawn at 9 pixels. At 96 dots an inch 9 points are 12
    // pixels, so the room kept is wider than the text.
    QFont font(painter.font().family(), 9);
    const Grid grid = measure(size, QFontMetrics(font));
    font.setPixelSize(9);
    painter.setFont(font);
    drawAxes(painter, grid);
    drawSeries(painter, grid);
    return image;
}

THLineGraph::Grid THLineGraph::measure(const QSize &size, const QFontMetrics &metrics) const
{
    // Starting from the padding keeps the divisor below above zero even when there are no points.
    int labelWidth = textPadding;
    int valueWidth = textPadding;
    for (const Point &point : m_points) {
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(point.label) + textPadding);
        valueWidth = qMax(valueWidth, metrics.horizontalAdvance(point.value) + textPadding);
    }
    const int rowHeight = metrics.xHeight() + textPadding;
    // With a size of 400 and a value width of 40, the plot starts at 45 and is 340 wide, which
    // leaves 15 pixels free on the right.
    const int width = size.width() - 20 - valueWidth;
    const int height = size.height() - 2 * plotTop - rowHeight;
    return {rowHeight,
            valueWidth,
            valueWidth + 5,
            width,
            height,
            axisTexts(Qt::Vertical, height / rowHeight),
            axisTexts(Qt::Horizontal, width / labelWidth)};
}

void THLineGraph::drawAxes(QPainter &painter, const Grid &grid) const
{
    painter.fillRect(grid.left, plotTop, grid.width, grid.height, m_plotColor);
    painter.setPen(m_gridColor);
    painter.drawLine(grid.left, plotTop, grid.left, grid.bottom());

    for (int row = 0; row < grid.values.size(); ++row) {
        const QRect cell(0, row * grid.yStep(), grid.valueWidth, grid.yStep());
        painter.setPen(m_textColor);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, grid.values[row]);
        // The line runs through the middle of its cell, where place() also puts a point when no
        // value is left out: row 2 with a step of 30 gives 75 in both.
        const int y = cell.top() + cell.height() / 2;
        painter.setPen(m_gridColor);
        painter.drawLine(grid.left, y, grid.left + grid.width, y);
    }

    painter.setPen(m_textColor);
    for (int column = 0; column < grid.labels.size(); ++column) {
        const QRect cell(grid.left + column * grid.xStep(), grid.bottom() + 5, grid.xStep(), grid.rowHeight);
        painter.drawText(cell, Qt::AlignCenter, grid.labels[column]);
    }
}

void THLineGraph::drawSeries(QPainter &painter, const Grid &grid) const
{
    // A count of 0 asks for the complete, unthinned lists, so a point whose text is not written on
    // the axis still finds its rank.
    const QStringList labels = axisTexts(Qt::Horizontal, 0);
    const QStringList values = axisTexts(Qt::Vertical, 0);
    QPolygon positions;
    for (const Point &point : m_points) {
        positions.append(
            {grid.left + place(labels.indexOf(point.label), grid.xStep(), grid.labels.size(), labels.size()),
             place(values.indexOf(point.value), grid.yStep(), grid.values.size(), values.size())});
    }

    painter.setPen(QPen(m_lineColor, 3));
    painter.drawPolyline(positions);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_lineColor);
    // Seven pixels starting 3 before the position centre the dot on it.
    for (const QPoint &position : std::as_const(positions))
        painter.drawEllipse(position.x() - 3, position.y() - 3, 7, 7);
}

/*
 * Draws the positive rows of a model as pie slices and a legend, both straight onto the viewport.
 * positiveRows() is the common base: painting, size hints and legend positions are worked out from
 * it anew each time, so nothing has to be kept in step with the model. The model's change notices
 * end in contentChanged(), which asks for a new layout and a repaint. The view maps no point to an
 * index and ignores selection rectangles.
 */
#include "pieview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int pieDiameter = 90;
constexpr int pieMargin = 1; // room for the outline
constexpr int legendLeft = pieDiameter + 10;
constexpr int swatchGap = 4;

void scrollAlong(QScrollBar *bar, int start, int end, int areaStart, int areaEnd)
{
    // An item longer than the area is scrolled no further than its start. With an area of 0 to 99
    // and an item from 50 to 249, the end asks for 150 but the start allows 50.
    if (start < areaStart)
        bar->setValue(bar->value() + start - areaStart);
    else if (end > areaEnd)
        bar->setValue(bar->value() + qMin(end - areaEnd, start - areaStart));
}

} // namespace

PieView::PieView(QWidget *parent) : QAbstractItemView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(NoEditTriggers);
    // As tall as the pie or its legend, never squeezed: in a low window the column around it scrolls instead.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A quantity has no rectangle of its own and answers with the whole viewport, while a label
// answers with its legend line. The check for a positive quantity also ensures that indexOf()
// finds the row.
QRect PieView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || quantity(index.row()) <= 0)
        return {};
    if (index.column() == QuantityColumn)
        return viewport()->rect();
    return index.column() == LabelColumn ? legendRect(int(positiveRows().indexOf(index.row()))) : QRect();
}

void PieView::scrollTo(const QModelIndex &index, ScrollHint)
{
    const QRect area = viewport()->rect();
    const QRect rect = visualRect(index);
    scrollAlong(horizontalScrollBar(), rect.left(), rect.right(), area.left(), area.right());
    scrollAlong(verticalScrollBar(), rect.top(), rect.bottom(), area.top(), area.bottom());
    update();
}

QModelIndex PieView::indexAt(const QPoint &) const
{
    return {};
}

QSize PieView::sizeHint() const
{
    return contentSize(widestLabel());
}

QSize PieView::minimumSizeHint() const
{
    constexpr int shortestLabel = 10; // characters, enough to tell the labels apart once shortened in the middle
    return contentSize(qMin(widestLabel(), shortestLabel * fontMetrics().averageCharWidth()));
}

int PieView::widestLabel() const
{
    int width = 0;
    for (const int row : positiveRows()) {
        const QString label = model()->index(row, LabelColumn, rootIndex()).data().toString();
        width = qMax(width, fontMetrics().horizontalAdvance(label) + 1);
    }
    return width;
}

// Pie, swatch and label stand side by side, and the taller of pie and legend decides the height.
// With lines of 16 pixels and a label of 60, the width is 100 + 16 + 4 + 60 = 180; three rows give
// a height of 90 + 2 = 92, eight rows 128 + 2 = 130. The view's margins are added to that.
QSize PieView::contentSize(int labelWidth) const
{
    const int lineHeight = fontMetrics().height();
    const QSize content(legendLeft + lineHeight + swatchGap + labelWidth,
                        qMax(pieDiameter, int(positiveRows().size()) * lineHeight) + 2 * pieMargin);
    return content.grownBy(contentsMargins());
}

void PieView::reset()
{
    QAbstractItemView::reset();
    contentChanged();
}

void PieView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    contentChanged();
}

void PieView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    contentChanged();
}

void PieView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are still in the model at this point, but the layout and the painting asked for
    // here happen later, from the event loop.
    contentChanged();
}

void PieView::paintEvent(QPaintEvent *event)
{
    const QList<int> rows = positiveRows();
    if (rows.isEmpty())
        return;

    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(event->rect(), palette().base());
    painter.setPen(palette().color(QPalette::WindowText));
    paintLegend(painter, rows);
    paintSlices(painter, rows);
}

// The cursor keys leave the current index where it is.
QModelIndex PieView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return currentIndex();
}

int PieView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int PieView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool PieView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void PieView::setSelection(const QRect &, QItemSelectionModel::SelectionFlags) {}

QRegion PieView::visualRegionForSelection(const QItemSelection &) const
{
    return {};
}

double PieView::quantity(int row) const
{
    const double value = model()->index(row, QuantityColumn, rootIndex()).data().toDouble();
    // A NaN or an infinity counts as 0, which leaves the row out; in the total it would spoil the
    // angle of every slice.
    return qIsFinite(value) ? value : 0;
}

QColor PieView::colour(int row) const
{
    const auto value = model()->index(row, LabelColumn, rootIndex()).data(Qt::DecorationRole).value<QColor>();
    return value.isValid() ? value : Qt::black;
}

QList<int> PieView::positiveRows() const
{
    QList<int> rows;
    // Without a model there are no rows, so the methods that loop over this list never reach for
    // the model.
    const int rowCount = model() ? model()->rowCount(rootIndex()) : 0;
    for (int row = 0; row < rowCount; ++row) {
        if (quantity(row) > 0)
            rows.append(row);
    }
    return rows;
}

// The position counts the listed rows, not the model's rows: if row 1 is left out, row 2 has
// position 1.
QRect PieView::legendRect(int position) const
{
    const int lineHeight = fontMetrics().height();
    return {legendLeft, pieMargin + position * lineHeight, viewport()->width() - legendLeft, lineHeight};
}

/// Lists the rows from the top. When they do not all fit, the last line that does says that there are more.
void PieView::paintLegend(QPainter &painter, const QList<int> &rows) const
{
    const int lineHeight = fontMetrics().height();
    // A viewport 92 pixels high with lines of 16 holds 91 / 16 = 5 lines. Six rows then show four
    // labels and the ellipsis on the fifth line; five rows show all their labels.
    const int fittingLines = (viewport()->height() - pieMargin) / lineHeight;
    for (int position = 0; position < qMin(fittingLines, int(rows.size())); ++position) {
        const QRect line = legendRect(position);
        if (position == fittingLines - 1 && rows.size() > fittingLines) {
            painter.drawText(line, Qt::AlignVCenter, QStringLiteral("…"));
            break;
        }
        const int row = rows[position];
        const QRect swatch(line.left(), line.top() + 2, lineHeight - 4, lineHeight - 4);
        painter.fillRect(swatch, colour(row));
        // Outlined, so that a white or pale slice's colour still shows against the page.
        painter.save();
        painter.setPen(QColor(0, 0, 0, 90));
        painter.setBrush(Qt::NoBrush);
        // The half pixel puts the one-pixel outline on the swatch's outermost pixels instead of
        // across its edge, where antialiasing would blur it.
        painter.drawRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5));
        // Brings back the text colour set in paintEvent(), which the label needs.
        painter.restore();
        const QRect textRect = line.adjusted(lineHeight - 4 + swatchGap, 0, 0, 0);
        const QString label = model()->index(row, LabelColumn, rootIndex()).data().toString();
        painter.drawText(textRect, Qt::AlignVCenter,
                         fontMetrics().elidedText(label, Qt::ElideMiddle, textRect.width()));
    }
}

/// The last row starts at three o'clock and the others follow counter-clockwise.
void PieView::paintSlices(QPainter &painter, const QList<int> &rows) const
{
    // QPainter takes pie angles in sixteenths of a degree.
    constexpr int stepsPerDegree = 16;
    const QRect pie(pieMargin, pieMargin, pieDiameter, pieDiameter);
    // Every listed quantity is positive, so the total is too, and the division below is defined.
    double total = 0;
    for (const int row : rows)
        total += quantity(row);

    double startAngle = 0;
    // Going backwards makes the slices follow the legend's order when read clockwise from three
    // o'clock. Quantities 1, 1 and 2 give the last row 0 to 180 degrees, the middle one 180 to 270
    // and the first 270 to 360.
    std::for_each(rows.rbegin(), rows.rend(), [&](int row) {
        const QModelIndex index = model()->index(row, QuantityColumn, rootIndex());
        Qt::BrushStyle pattern = Qt::SolidPattern;
        if (index == currentIndex())
            pattern = Qt::Dense4Pattern;
        else if (selectionModel()->isSelected(index))
            pattern = Qt::Dense3Pattern;
        painter.setBrush(QBrush(colour(row), pattern));

        const double sweep = quantity(row) * 360 / total;
        // A pie of 360 degrees would still show a radius line, so a single row is drawn as a plain
        // circle.
        if (rows.size() == 1)
            painter.drawEllipse(pie);
        else
            painter.drawPie(pie, int(startAngle * stepsPerDegree), int(sweep * stepsPerDegree));
        // The running angle stays unrounded, so that the cuts to whole sixteenths do not add up
        // from slice to slice.
        startAngle += sweep;
    });
}

void PieView::contentChanged()
{
    // The size hints depend on the number of rows and on their labels, and with a fixed vertical
    // policy the height follows the hint.
    updateGeometry();
    viewport()->update();
}

// Each remainder folds a draw into its range: hue 0 to 359, saturation 110 to 255, value 120 to
// 230. Draws of 725, 300 and 111 give hue 5, saturation 110 + 8 = 118 and value 120.
QColor sliceColour(quint32 hueDraw, quint32 saturationDraw, quint32 valueDraw)
{
    constexpr int hues = 360;
    constexpr int leastSaturation = 110;
    constexpr int leastValue = 120;
    constexpr int mostValue = 230;
    return QColor::fromHsv(int(hueDraw % hues), leastSaturation + int(saturationDraw % (256 - leastSaturation)),
                           leastValue + int(valueDraw % (mostValue + 1 - leastValue)));
}

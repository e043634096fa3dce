#pragma once

#include <QAbstractItemView>
#include <QColor>

/// A colour made of three draws of a random generator, neither so pale nor so dark that its slice vanishes into the
/// page or into the pie's outline.
QColor sliceColour(quint32 hueDraw, quint32 saturationDraw, quint32 valueDraw);

/// A pie chart with its legend. Column 0 of a row holds the label and, as decoration, the colour; column 1 holds the
/// quantity. Rows whose quantity is not positive are left out.
class PieView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit PieView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

    /// Room for the pie and the whole legend.
    QSize sizeHint() const override;
    /// The whole pie and every line of the legend, with labels that may be shortened.
    QSize minimumSizeHint() const override;

public slots:
    void reset() override;

protected slots:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

private:
    enum Column { LabelColumn, QuantityColumn };

    double quantity(int row) const;
    QColor colour(int row) const;
    QList<int> positiveRows() const;
    QRect legendRect(int position) const;
    int widestLabel() const;
    QSize contentSize(int labelWidth) const;
    void paintLegend(QPainter &painter, const QList<int> &rows) const;
    void paintSlices(QPainter &painter, const QList<int> &rows) const;
    void contentChanged();
};

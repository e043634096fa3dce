#pragma once

#include <QImage>
#include <QWidget>

/// A line graph whose two axes are categorical: a point is placed by the rank of its label and of its value among the
/// distinct ones, not in proportion. The picture is cached, and no setter schedules a repaint.
class THLineGraph : public QWidget
{
    Q_OBJECT

public:
    struct Point
    {
        QString label;
        QString value;
    };

    explicit THLineGraph(QWidget *parent = nullptr);

    const QList<Point> &points() const { return m_points; }
    void addPoint(const Point &point);
    void insertPoint(int index, const Point &point);

    bool sortLabels() const { return m_sortLabels; }
    bool sortValues() const { return m_sortValues; }
    void setSortLabels(bool sort) { change(m_sortLabels, sort); }
    void setSortValues(bool sort) { change(m_sortValues, sort); }

    void setGridColor(const QColor &color) { change(m_gridColor, color); }
    void setTextColor(const QColor &color) { change(m_textColor, color); }
    void setLineColor(const QColor &color) { change(m_lineColor, color); }
    void setFrameColor(const QColor &color) { change(m_frameColor, color); }
    void setPlotColor(const QColor &color) { change(m_plotColor, color); }
    void setBackgroundColor(const QColor &color) { change(m_backgroundColor, color); }

    /// At most about `count` texts of an axis, evenly spread and always ending with the last; all when it is below 1.
    QStringList axisTexts(Qt::Orientation axis, int count) const;

    bool saveImage(const QString &fileName, const QSize &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Grid;

    template <typename Value>
    void change(Value &field, const Value &value)
    {
        field = value;
        m_cache = {};
    }

    QImage renderImage(const QSize &size, qreal pixelRatio) const;
    Grid measure(const QSize &size, const QFontMetrics &metrics) const;
    void drawAxes(QPainter &painter, const Grid &grid) const;
    void drawSeries(QPainter &painter, const Grid &grid) const;

    QList<Point> m_points;
    QColor m_gridColor{134, 134, 134};
    QColor m_textColor{100, 100, 100};
    QColor m_lineColor{22, 142, 201};
    QColor m_frameColor{255, 255, 255};
    QColor m_plotColor{63, 63, 63, 0};
    QColor m_backgroundColor{255, 255, 255};
    QImage m_cache;
    bool m_sortLabels = false;
    bool m_sortValues = false;
};

#pragma once

#include <QLayout>

/// Places its items left to right and starts a new line at the right edge, like words in a paragraph.
class FlowLayout : public QLayout
{
public:
    /// A margin or a spacing of -1 is taken from the style.
    explicit FlowLayout(QWidget *parent, int margin = -1, int horizontal = -1, int vertical = -1);
    FlowLayout(int margin, int horizontal, int vertical);
    ~FlowLayout() override;

    /// Puts the widget at that place; -1 appends it.
    void insertWidget(int index, QWidget *widget);

    void addItem(QLayoutItem *item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    enum Pass { Measure, Move };

    int gap(const QLayoutItem &item, Qt::Orientation orientation) const;
    int placeItems(const QRect &rect, Pass pass) const;

    QList<QLayoutItem *> m_items;
    int m_horizontalSpace;
    int m_verticalSpace;
};

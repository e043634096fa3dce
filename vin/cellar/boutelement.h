#pragma once

#include "bottle.h"

#include <QWidget>

/// The tile of one bottle: its keeping state, its colour, and whether it has a tag and a comment.
/// It paints itself, because hundreds of them come and go while the view scrolls.
class boutelement : public QWidget
{
    Q_OBJECT

public:
    boutelement(const Bottle &bottle, int width, int height, QWidget *parent = nullptr);

    /// Takes over all the values and notes of the bottle.
    void refresh(const Bottle &bottle);

    /// The tile's own copy.
    const Bottle *bottle() const { return &m_bottle; }
    quint64 bottleId() const { return m_bottle.getId(); }
    quint64 vinId() const { return m_bottle.getVinId(); }
    int millesime() const { return m_bottle.getMillesime(); }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void leftClicked(boutelement *tile, Qt::KeyboardModifiers modifiers);
    void menu(boutelement *tile, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString description() const;
    QPen borderPen() const;
    void paintIcons(QPainter &painter) const;

    Bottle m_bottle;
    bool m_selected = false;
};

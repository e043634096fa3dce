#pragma once

#include "labelpictures.h"

#include <QLabel>

/// Shows the label picture of a wine and vintage, and a placeholder until that has been fetched.
class HttpPixmap : public QLabel
{
    Q_OBJECT

public:
    explicit HttpPixmap(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    /// A widget to make visible once a picture has been asked for.
    void setCompanionWidget(QWidget *widget) { m_companion = widget; }
    /// The full-size picture, or a null one while there is none.
    QImage image() const { return LabelPictures::cached(m_key); }

    using QLabel::show;

public slots:
    void show(quint64 wineId, uint vintage);

signals:
    void rightClicked(Qt::KeyboardModifiers modifiers);
    void leftClicked(Qt::KeyboardModifiers modifiers);
    void pixReceived();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showScaled(const QPixmap &picture);

    std::shared_ptr<LabelPictures> m_pictures = LabelPictures::shared();
    QWidget *m_companion = nullptr;
    LabelKey m_key;
};

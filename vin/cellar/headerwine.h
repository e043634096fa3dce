#pragma once

#include "ui_headerwine.h"

/// One wine in the tile view: its title, rating, count and label picture, with room beside them for its tiles.
class HeaderWine : public QWidget
{
    Q_OBJECT

public:
    /// The colour mark is the object name under which the style sheet shows a glass; a null one hides it.
    HeaderWine(const QString &colourMark, const QString &title, LabelKey wine, QWidget *parent = nullptr);

    QString title() const { return m_ui.lab_appellation->text(); }
    void refreshCount(int count);
    /// A negative rating hides the stars.
    void refreshRating(int rank);
    void refreshPicture();
    void setCapacityCaptions(const QList<QPair<QString, QRect>> &captions);

signals:
    void appreciationWine(quint64 vinId, uint millesime);
    void changePicture(quint64 vinId, uint millesime);

private:
    void pb_viewwine_slot() const;
    void l_etiquette_slot();

    Ui::headerwine m_ui;
    LabelKey m_wine;
    QList<QPair<QString, QRect>> m_captions;
    QList<QWidget *> m_captionWidgets;
};

/*
 * Fills one row of a chooser from the constructor's arguments and answers a click on its button by
 * emitting the row's id.
 */
#include "choiceelement.h"

#include "ui_choiceelement.h"

namespace {

const char *similarityStyle(int percent)
{
    // A bound belongs to the band above it: 32 is red, 33 and 65 are orange, 66 is green.
    constexpr int fair = 33;
    constexpr int good = 66;
    if (percent < fair)
        return "QProgressBar::chunk{background-color:#FF0000;}";
    if (percent < good)
        return "QProgressBar::chunk{background-color:#ffb527;}";
    return "QProgressBar::chunk{background-color:#00FF00;}";
}

} // namespace

choiceelement::choiceelement(quint64 id, const QString &title, const QString &description, const QString &picture,
                             int percent, QWidget *parent)
    : QWidget(parent), m_id(id)
{
    // Can be local: it only holds pointers, and the widgets themselves are children of this one.
    Ui::choiceelement ui;
    ui.setupUi(this);
    ui.lab_title->setText(title);
    ui.lab_com->setText(description);
    ui.lab_img->setPixmap(QPixmap(picture));
    ui.pbar->setHidden(percent == -1);
    // QProgressBar ignores values outside its range, so they are clamped first.
    ui.pbar->setValue(qBound(ui.pbar->minimum(), percent, ui.pbar->maximum()));
    ui.pbar->setStyleSheet(similarityStyle(percent));
    connect(ui.tb_select, &QToolButton::clicked, this, &choiceelement::select);
}

void choiceelement::select()
{
    emit selected(m_id);
}

/*
 * Shows one stored note in the widgets of a generated form and, on a click of its button, sends
 * the note's id out and hides itself, leaving the removal to whoever listens.
 */
#include "appreciationline.h"

#include "bottlepictures.h"
#include "texthelpers.h"
#include "ui_appreciationline.h"

AppreciationLine::AppreciationLine(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::AppreciationLine>())
{
    m_ui->setupUi(this);
    setStyleSheet(resourceText(":/sheet/appreciation.qss"));
    connect(m_ui->pb_supprimer, &QPushButton::clicked, this, &AppreciationLine::buttonDeleteClicked);
}

AppreciationLine::~AppreciationLine() = default;

QString AppreciationLine::comment() const
{
    return m_ui->lab_com->text();
}

void AppreciationLine::setComment(const QString &comment)
{
    m_ui->lab_com->setText(comment);
}

void AppreciationLine::setRank(uint rank)
{
    m_rank = rank;
    m_ui->lab_note->setText(QString::number(rank) + "/10");
    m_ui->lab_img->setPixmap(QPixmap(ratingIconPath(static_cast<int>(rank))));
}

void AppreciationLine::buttonDeleteClicked()
{
    // The row is still used after the signal, so a listener must not delete it at once.
    emit deleteIt(m_id);
    hide();
}

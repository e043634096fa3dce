#include "infoelement.h"

#include "ui_infoelement.h"

infoelement::infoelement(const QString &title, const QString &comment, const QString &author, const QUrl &picture,
                         int note, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::infoelement>())
{
    ui->setupUi(this);
    // Title and author are the member's own words, shown as typed; the comment may hold the portal's links.
    ui->labelTitle->setText(title);
    ui->labelComment->setText(comment);
    ui->labelAuthor->setText(author);

    if (note == -1)
        ui->labelNote->hide();
    else
        ui->labelNote->setPixmap(QPixmap(QString(":/img/note%1.gif").arg(note)));

    if (picture.isValid()) {
        ui->labelPicture->setMaximumWidth(30);
        ui->labelPicture->setUrl(picture);
    } else {
        ui->labelPicture->hide();
    }
}

infoelement::~infoelement() = default;

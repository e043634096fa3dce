#include "salewidget.h"

#include "dashboardsection.h"
#include "texthelpers.h"
#include "ui_salewidget.h"

#include <QDesktopServices>
#include <QLocale>
#include <QPointer>

namespace {

const QColor houseGreen(99, 136, 77);

/// The label's own font, its point size scaled and truncated.
void scaleFont(QLabel *label, double factor, QFont::Weight weight = QFont::Normal)
{
    QFont font = label->font();
    if (font.pointSize() > 0)
        font.setPointSize(int(font.pointSize() * factor));
    if (weight != QFont::Normal)
        font.setWeight(weight);
    label->setFont(font);
}

void paintGreen(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, houseGreen);
    label->setPalette(palette);
}

void setOrHide(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setHidden(text.isEmpty());
}

void clearAndHide(QLabel *label)
{
    label->clear();
    label->setToolTip({});
    label->hide();
}

} // namespace

SaleWidget::SaleWidget(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::SaleWidget>())
{
    ui->setupUi(this);

    QFont periodFont = ui->periodLabel->font();
    periodFont.setWeight(QFont::Bold);
    if (periodFont.pointSize() > 0)
        periodFont.setPointSize(periodFont.pointSize() + 1);
    ui->periodLabel->setFont(periodFont);
    paintGreen(ui->periodLabel);

    scaleFont(ui->priceLabel, 1.5, QFont::DemiBold);
    paintGreen(ui->priceLabel);
    scaleFont(ui->saleLinkLabel, 0.75);
    scaleFont(ui->termsLabel, 0.75);

    QFont headlineFont = ui->headlineLabel->font();
    headlineFont.setPixelSize(14);
    headlineFont.setWeight(QFont::Bold);
    ui->headlineLabel->setFont(headlineFont);

    QFont descriptionFont = ui->descriptionLabel->font();
    descriptionFont.setStyle(QFont::StyleOblique);
    ui->descriptionLabel->setFont(descriptionFont);

    for (QLabel *label : std::initializer_list<QLabel *>{
             ui->periodLabel, ui->pictureLabel, ui->saleLinkLabel, ui->headlineLabel, ui->upperLineLabel,
             ui->lowerLineLabel, ui->countLabel, ui->colorLabel, ui->descriptionLabel, ui->termsLabel})
        label->hide();

    connect(ui->saleLinkLabel, &QLabel::linkActivated, this, &SaleWidget::openLink);
    connect(ui->termsLabel, &QLabel::linkActivated, this, &SaleWidget::openLink);
    connect(ui->pictureLabel, &Label::pixmapSet, this, &SaleWidget::autoResize);
    connect(ui->pictureLabel, &Label::clicked, this, &SaleWidget::openSaleLink);
}

SaleWidget::~SaleWidget() = default;

void SaleWidget::setPeriod(const QDateTime &begin, const QDateTime &end)
{
    if (!begin.isValid()) {
        clearAndHide(ui->periodLabel);
        return;
    }
    const QLocale locale = QLocale::system();
    ui->periodLabel->setText(
        tr("From %1 to %2")
            .arg(locale.toString(begin, QLocale::ShortFormat), locale.toString(end, QLocale::ShortFormat)));
    ui->periodLabel->show();
}

void SaleWidget::setPrice(float price)
{
    ui->priceLabel->setText(price == 0 ? tr("Free") : amountText(price) + QString(" \u20ac"));
}

void SaleWidget::setPicture(const QUrl &picture)
{
    if (picture.isValid()) {
        ui->pictureLabel->setUrl(picture);
        ui->pictureLabel->show();
    } else {
        ui->pictureLabel->setUrl({}); // a download of an earlier address must not show up later
        ui->pictureLabel->clear();
        ui->pictureLabel->hide();
    }
}

void SaleWidget::setSaleLink(const QUrl &link)
{
    if (link.isValid()) {
        ui->saleLinkLabel->setText(dashboardLink(link, tr("Access to the sale")));
        ui->saleLinkLabel->show();
        saleUrl = link;
        ui->pictureLabel->setCursor(Qt::PointingHandCursor);
        ui->pictureLabel->setToolTip(tr("Access to the sale"));
    } else {
        clearAndHide(ui->saleLinkLabel);
        saleUrl.clear();
        ui->pictureLabel->setCursor(Qt::ArrowCursor);
        ui->pictureLabel->setToolTip({});
    }
}

void SaleWidget::setHeadline(const QString &headline)
{
    setOrHide(ui->headlineLabel, headline);
}

void SaleWidget::setUpperLine(const QString &text)
{
    setOrHide(ui->upperLineLabel, text);
}

void SaleWidget::setLowerLine(const QString &text)
{
    setOrHide(ui->lowerLineLabel, text);
}

void SaleWidget::setCount(int count)
{
    setOrHide(ui->countLabel, count == 0 ? QString() : QString::number(count));
}

void SaleWidget::setColor(const QString &code, const QString &name)
{
    if (code.isEmpty()) {
        clearAndHide(ui->colorLabel);
        return;
    }
    QPixmap glass(":/img/verre_" + code + ".png");
    if (glass.isNull()) {
        glass.load(":/img/verre_null.png");
        qWarning("Invalid color: %s", qPrintable(code));
    }
    ui->colorLabel->setPixmap(glass.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ui->colorLabel->setToolTip(name.trimmed());
    ui->colorLabel->show();
}

void SaleWidget::setDescription(const QString &description)
{
    setOrHide(ui->descriptionLabel, description);
}

void SaleWidget::setTermsLink(const QUrl &link)
{
    if (link.isValid()) {
        ui->termsLabel->setText(dashboardLink(link, tr("Term of use")));
        ui->termsLabel->show();
    } else {
        clearAndHide(ui->termsLabel);
    }
}

void SaleWidget::openLink(const QString &url)
{
    const QUrl address(url);
    if (address.isValid())
        QDesktopServices::openUrl(address);
    else
        qWarning("Invalid link: %s", qPrintable(url));
}

void SaleWidget::openSaleLink()
{
    if (saleUrl.isValid())
        QDesktopServices::openUrl(saleUrl);
}

void SaleWidget::autoResize()
{
    if (ui->pictureLabel->pixmap().isNull())
        return;
    // Other work runs meanwhile: it may refill the section and so delete this card, or give the label another
    // picture. Only the label is touched afterwards, and only if it still exists.
    const QPointer<Label> label = ui->pictureLabel;
    QApplication::processEvents();
    if (!label)
        return;
    const QPixmap picture = label->pixmap();
    if (!picture.isNull())
        label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

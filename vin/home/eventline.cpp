#include "eventline.h"

#include "dashboardsection.h"
#include "label.h"

#include <QDesktopServices>
#include <QLocale>

EventLine::EventLine(const QDateTime &from, const QDateTime &to, const QString &title, const QUrl &link,
                     const QUrl &picture, QWidget *parent)
    : QWidget(parent), link(link)
{
    auto *row = new QHBoxLayout(this);
    if (picture.isValid()) {
        pictureLabel = new Label(this);
        pictureLabel->setObjectName("pictureLabel");
        pictureLabel->setMaximumSize(64, 64);
        pictureLabel->setUrl(picture);
        row->addWidget(pictureLabel);
    }

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    row->addLayout(texts);

    auto *titleLabel = new QLabel(this);
    titleLabel->setObjectName("titleLabel");
    titleLabel->setWordWrap(true);
    QFont font = titleLabel->font();
    if (font.pointSize() > 0)
        font.setPointSize(int(font.pointSize() * 1.2));
    font.setWeight(QFont::DemiBold);
    titleLabel->setFont(font);
    texts->addWidget(titleLabel);

    const QLocale locale = QLocale::system();
    auto *periodLabel = new QLabel(
        tr("From %1 to %2")
            .arg(locale.toString(from.date(), QLocale::ShortFormat), locale.toString(to.date(), QLocale::ShortFormat)),
        this);
    periodLabel->setObjectName("periodLabel");
    periodLabel->setTextFormat(Qt::PlainText);
    texts->addWidget(periodLabel);

    if (link.isValid()) {
        titleLabel->setTextFormat(Qt::RichText);
        titleLabel->setText(dashboardLink(link, title));
        connect(titleLabel, &QLabel::linkActivated, this, &EventLine::openLinkSlot);
        if (pictureLabel) {
            pictureLabel->setCursor(Qt::PointingHandCursor);
            connect(pictureLabel, &Label::clicked, this, &EventLine::openLink);
        }
    } else {
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setText(title);
    }
}

void EventLine::openLink()
{
    if (link.isValid())
        QDesktopServices::openUrl(link);
}

void EventLine::openLinkSlot(const QString &url)
{
    const QUrl address(url);
    if (address.isValid())
        QDesktopServices::openUrl(address);
    else
        qWarning("Invalid URL: %s", qPrintable(url));
}

#include "dashboardsection.h"

#include <QFrame>
#include <QLayout>
#include <QUrl>

namespace {

const QColor houseGreen(99, 136, 77);

QFrame *separator(QWidget *section)
{
    auto *line = new QFrame(section);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setContentsMargins(16, 0, 16, 0);
    QPalette palette = line->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, houseGreen);
    line->setPalette(palette);
    return line;
}

} // namespace

void fillDashboardSection(QWidget *section, const QList<QWidget *> &items)
{
    QLayout *layout = section->layout();
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (index > 0)
            layout->addWidget(separator(section));
        layout->addWidget(items[index]);
    }
}

QString dashboardLink(const QUrl &link, const QString &text)
{
    return QString("<a href=\"%1\" style=\"color: rgb(99, 136, 77);\">%2</a>")
        .arg(link.toString().toHtmlEscaped(), text.toHtmlEscaped());
}

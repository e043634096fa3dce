#include "dashboardpanel.h"

#include "application.h"
#include "message.h"
#include "widgethelpers.h"

#include <QLabel>
#include <QLayout>

namespace {

void fill(QLabel *title, QWidget *section, const QStringList &texts)
{
    clearLayout(section->layout());
    for (const QString &text : texts) {
        auto *item = new QLabel(section);
        item->setTextFormat(Qt::PlainText);
        item->setWordWrap(true);
        item->setText(text);
        section->layout()->addWidget(item);
    }
    title->setVisible(!texts.isEmpty());
    section->setVisible(!texts.isEmpty());
}

template <typename Record, typename Text>
QStringList texts(const QList<Record> &records, Text text)
{
    QStringList result;
    for (const Record &record : records)
        result << text(record);
    return result;
}

} // namespace

DashboardPanel::DashboardPanel(const DashboardSections &sections, Message *infoMessage, QObject *parent)
    : QObject(parent), m_sections(sections), m_infoMessage(infoMessage)
{}

void DashboardPanel::fetch()
{
    RemoteData &remote = *Application::instance()->remoteData();
    if (!remote.isAlive(RemoteData::AliveTimeout))
        return;
    DashboardPostIts postIts;
    QList<DashboardEvent> events;
    QList<DashboardNews> news;
    QList<DashboardSale> running, incoming;
    QList<DashboardComment> comments;
    QUrl terms;
    remote.getDashBoard(postIts, events, news, running, incoming, comments, terms);
    if (remote.hasError()) {
        m_infoMessage->popup(QPixmap(":/img/i.png"),
                             QCoreApplication::translate("CavesWidget", "Unable to retrieve the dash board: %1")
                                 .arg(remote.errorMessage().toHtmlEscaped()),
                             3000);
        return;
    }
    const DashboardSections &s = m_sections;
    fill(s.postItTitle, s.postIts, postIts);
    fill(s.eventsTitle, s.events, texts(events, [](const DashboardEvent &e) { return e.title; }));
    fill(s.newsTitle, s.news, texts(news, [](const DashboardNews &n) { return n.text; }));
    fill(s.runningSalesTitle, s.runningSales, texts(running, [](const DashboardSale &e) { return e.title; }));
    fill(s.incomingSalesTitle, s.incomingSales, texts(incoming, [](const DashboardSale &e) { return e.title; }));
    fill(s.commentsTitle, s.comments, texts(comments, [](const DashboardComment &c) { return c.title; }));
}

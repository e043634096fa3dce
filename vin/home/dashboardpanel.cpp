/*
 * Fetches the dashboard from the portal and fills the sections of the home page with it: post-its,
 * events, news, sales and comments. fetch() lets one run go on at a time and repeats it if asked
 * again meanwhile; fetchOnce() makes the portal calls and hands each list to its section. The
 * sections share fillSection(), which replaces the old items and hides an empty section with its
 * title. The portal calls turn the event loop, so the panel may be gone when they return, and a
 * guarded pointer is tested before members are used.
 */
#include "dashboardpanel.h"

#include "application.h"
#include "dashboardsection.h"
#include "eventline.h"
#include "infoelement.h"
#include "logger.h"
#include "message.h"
#include "remotedata.h"
#include "salewidget.h"
#include "texthelpers.h"
#include "widgethelpers.h"

#include <QLocale>
#include <QPointer>
#include <QScopeGuard>

namespace {

constexpr int failureNoticeMs = 3000;
constexpr int postItIconSide = 32;
constexpr int newsDatePixels = 16;

/// Replaces the items of a section by one per record, and shows the section only when it has some.
template <typename Record, typename MakeItem>
void fillSection(QLabel *title, QWidget *container, const QList<Record> &records, MakeItem makeItem)
{
    // Cleared before the test for records, so that an emptied section does not keep its old items
    // while hidden.
    clearLayout(container->layout());
    if (records.isEmpty()) {
        container->hide();
        title->hide();
        return;
    }
    QList<QWidget *> items;
    // Each item is created with the container as its parent, which owns it from the start.
    for (const Record &record : records)
        items << makeItem(record, container);
    fillDashboardSection(container, items);
    container->show();
    title->show();
}

QWidget *postItRow(const QString &line, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);

    auto *icon = new QLabel(row);
    // The longer side becomes 32 pixels and the shape is kept: a picture of 64 by 48 is drawn at
    // 32 by 24.
    icon->setPixmap(
        QPixmap(":/img/i.png").scaled(postItIconSide, postItIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(icon);

    // The portal writes its post-its with links.
    auto *text = new QLabel(line, row);
    text->setObjectName("postItText");
    text->setOpenExternalLinks(true);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignJustify);
    QSizePolicy policy = text->sizePolicy(); // keeps the height for width of wrapped text
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    policy.setVerticalPolicy(QSizePolicy::Minimum); // a fixed height cuts long notes
    text->setSizePolicy(policy);
    layout->addWidget(text);
    return row;
}

QWidget *newsBlock(const DashboardNews &news, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *layout = new QVBoxLayout(block);

    // The date is written in the long form of the system's locale, whatever language the news text
    // has.
    auto *date = new QLabel(QLocale::system().toString(news.date, QLocale::LongFormat), block);
    date->setObjectName("newsDate");
    QFont font = date->font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(newsDatePixels);
    date->setFont(font);
    layout->addWidget(date);

    auto *text = new QLabel(news.text, block);
    text->setObjectName("newsText");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignJustify);
    layout->addWidget(text);
    return block;
}

} // namespace

DashboardPanel::DashboardPanel(const DashboardSections &sections, Message *infoMessage, QObject *parent)
    : QObject(parent), m_sections(sections), m_infoMessage(infoMessage)
{}

void DashboardPanel::fetch()
{
    // The portal calls turn the event loop, in which the cellars page may be refreshed and ask again.
    if (m_fetching) {
        // However many requests come during a round, they lead to one more: the flag is only
        // raised here and is lowered as the next round begins.
        m_fetchAgain = true;
        return;
    }
    const QPointer<DashboardPanel> self(this);
    m_fetching = true;
    // Lowers the flag on every way out, an exception included; otherwise all later requests would
    // only be noted and never served. The panel may have been destroyed by then, hence the test.
    const auto done = qScopeGuard([&] {
        if (self)
            m_fetching = false;
    });
    do {
        m_fetchAgain = false;
        // False means that the panel no longer exists, so the loop condition, which reads a
        // member, must not be reached.
        if (!fetchOnce())
            return;
    } while (m_fetchAgain);
}

// Returns whether the panel still exists, not whether the dashboard came: an unreachable portal or
// a failed request also gives true while the panel lives.
bool DashboardPanel::fetchOnce()
{
    const QPointer<DashboardPanel> self(this);
    RemoteData *portal = Application::instance()->remoteData();
    const bool alive = portal->isAlive(RemoteData::AliveTimeout);
    if (!self)
        return false;
    // With the portal out of reach the sections keep what they showed, and no notice appears.
    if (!alive)
        return true;

    // The answer is gathered in local variables, which stay valid even if the panel is destroyed
    // during the call.
    DashboardPostIts postIts;
    QList<DashboardEvent> events;
    QList<DashboardNews> news;
    QList<DashboardSale> runningSales, incomingSales;
    QList<DashboardComment> comments;
    QUrl termsUrl;
    portal->getDashBoard(postIts, events, news, runningSales, incomingSales, comments, termsUrl);
    // The outcome is copied before anything else can use the portal, whose next request could
    // replace it.
    const bool failed = portal->hasError();
    const QString reason = portal->errorMessage();
    if (!self)
        return false;

    if (failed) {
        LogSite(__FILE__, __LINE__, defaultLogger())
            .error("Failed to get the dashboard informations from the webservice");
        // A window closed meanwhile ends the program, which cancels the request: there is nobody left to tell, and a
        // notice shown then would only flash over the desktop.
        const QWidget *owner = m_infoMessage->parentWidget();
        // A message box without a parent has no window to test, so its notice is shown.
        if (owner && !owner->window()->isVisible())
            return !self.isNull();
        m_infoMessage->popup(QPixmap(":/img/i.png"),
                             literalRichText(tr("Unable to retrieve the dash board: %1").arg(reason)), failureNoticeMs);
        // Tested anew, as the panel may have gone while the notice was being shown.
        return !self.isNull();
    }

    // Reached only after a successful answer, so a failed request leaves the earlier contents in
    // place. An empty list does count as an answer and hides its section.
    showPostIts(postIts);
    showEvents(events);
    showNews(news);
    showRunningSales(runningSales, termsUrl);
    showIncomingSales(incomingSales, termsUrl);
    showComments(comments);
    return true;
}

void DashboardPanel::showPostIts(const DashboardPostIts &postIts)
{
    fillSection(m_sections.postItTitle, m_sections.postIts, postIts, postItRow);
}

void DashboardPanel::showEvents(const QList<DashboardEvent> &events)
{
    fillSection(m_sections.eventsTitle, m_sections.events, events, [](const DashboardEvent &event, QWidget *parent) {
        return new EventLine(event.begin, event.end, event.title, event.link, event.picture, parent);
    });
    m_sections.eventsTitle->setWordWrap(true);
}

void DashboardPanel::showNews(const QList<DashboardNews> &news)
{
    fillSection(m_sections.newsTitle, m_sections.news, news, newsBlock);
}

void DashboardPanel::showRunningSales(const QList<DashboardSale> &sales, const QUrl &termsUrl)
{
    // Running and coming sales differ only in the section they fill; the cards are built alike and
    // share one terms link.
    showSales(m_sections.runningSalesTitle, m_sections.runningSales, sales, termsUrl);
}

void DashboardPanel::showIncomingSales(const QList<DashboardSale> &sales, const QUrl &termsUrl)
{
    showSales(m_sections.incomingSalesTitle, m_sections.incomingSales, sales, termsUrl);
}

void DashboardPanel::showComments(const QList<DashboardComment> &comments)
{
    fillSection(m_sections.commentsTitle, m_sections.comments, comments,
                [](const DashboardComment &comment, QWidget *parent) {
                    return new infoelement(comment.title, comment.comment, comment.author,
                                           QUrl(comment.picture.toString()), comment.rating, parent);
                });
    m_sections.commentsTitle->setWordWrap(true);
}

void DashboardPanel::showSales(QLabel *title, QWidget *container, const QList<DashboardSale> &sales,
                               const QUrl &termsUrl)
{
    // The terms link can be captured by reference because fillSection() calls the lambda before it
    // returns and does not keep it.
    fillSection(title, container, sales, [&termsUrl](const DashboardSale &sale, QWidget *parent) {
        auto *card = new SaleWidget(parent);
        card->setPeriod(sale.begin, sale.end);
        card->setPrice(sale.price);
        card->setPicture(sale.picture);
        card->setSaleLink(sale.link);
        card->setHeadline(sale.title);
        card->setUpperLine(sale.line2);
        card->setLowerLine(sale.line3);
        card->setCount(sale.count);
        card->setColor(sale.colourCode, sale.colourName);
        card->setDescription(sale.description);
        card->setTermsLink(termsUrl);
        return card;
    });
}

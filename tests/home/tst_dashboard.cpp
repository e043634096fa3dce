/*
 * Checks the home page's dashboard from the portal's reply to the labels on the screen. The cases
 * that need the portal write a dashboard.json into the fixture's data directory, call fetch() on
 * the panel of a NewsPanel and read the resulting widgets back, so they rely on fetch() having
 * done its work when it returns. The others build event lines, comments, sale cards and separators
 * directly from values. A single portal, signed in once, serves the whole run, and init() wipes
 * its file, faults and request log together with the recorded messages and opened addresses, so
 * that a case can count from zero.
 */
#include "application.h"
#include "dashboardpanel.h"
#include "dashboardsample.h"
#include "dashboardsection.h"
#include "eventline.h"
#include "infoelement.h"
#include "label.h"
#include "message.h"
#include "portalfixture.h"
#include "salewidget.h"
#include "testing.h"
#include "texthelpers.h"
#include "widgethelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>

namespace {

/// The news panel as the home page lays it out: two columns of titled sections, all hidden.
class NewsPanel : public QWidget
{
public:
    // The order is the key to everything here: m_titles and m_containers are filled in it,
    // indexOf() turns a name into a position in both, and the panel takes its widgets in it. The
    // spelling must match the strings the tests pass, "IncommingSales" included.
    static constexpr const char *names[] = {"PostIt", "News", "Events", "RunningSales", "IncommingSales", "Comments"};

    NewsPanel() : infoMessage(QPixmap(":/img/i.png"), {}, this)
    {
        setStyleSheet(resourceText(":/home/dashboard.qss"));
        auto *columns = new QHBoxLayout(this);
        QVBoxLayout *column = nullptr;
        for (const char *name : names) {
            // The title is appended at the end of each pass, so the size is 3 when the fourth name
            // comes up: PostIt, News and Events go to the first column, the rest to the second.
            if (!column || m_titles.size() == 3) {
                column = new QVBoxLayout;
                columns->addLayout(column);
            }
            auto *title = new QLabel(name, this);
            title->setObjectName(QString("label") + name);
            // An explicit hide() outlasts the show() of the window below; without it Qt would show
            // the children along with their parent and empty sections would count as shown.
            title->hide();
            auto *container = new QWidget(this);
            container->setObjectName(QString("widget") + name);
            container->setMinimumHeight(16);
            auto *layout = new QVBoxLayout(container);
            layout->setContentsMargins(5, 0, 5, 0);
            layout->setSpacing(0);
            container->hide();
            column->addWidget(title);
            column->addWidget(container);
            m_titles << title;
            m_containers << container;
        }
        // After the loop column points to the second column only, so the first one is fetched back
        // from the outer layout. The stretch goes in last to lie below the sections and push them
        // to the top.
        for (QVBoxLayout *each : {column, qobject_cast<QVBoxLayout *>(columns->itemAt(0)->layout())})
            each->addStretch();
        // Both groups are positional, titles first and then containers, so a new or moved name has
        // to be carried through here as well.
        panel = new DashboardPanel({m_titles[0], m_titles[1], m_titles[2], m_titles[3], m_titles[4], m_titles[5],
                                    m_containers[0], m_containers[1], m_containers[2], m_containers[3], m_containers[4],
                                    m_containers[5]},
                                   &infoMessage, this);
        show();
    }

    QWidget *section(const QString &name) const { return m_containers[indexOf(name)]; }
    QLabel *title(const QString &name) const { return m_titles[indexOf(name)]; }

    /// The names of the sections that are shown with their title.
    QStringList shownSections() const
    {
        // isHidden() reads the widget's own flag and not whether it is on the screen, so the
        // answer still holds after the window has been closed. A section with just its title or
        // just its container shown is left out.
        QStringList shown;
        for (const char *name : names) {
            if (!section(name)->isHidden() && !title(name)->isHidden())
                shown << name;
        }
        return shown;
    }

    /// The items of a section in layout order, without the lines between them; fails when the lines are misplaced.
    QList<QWidget *> items(const QString &name) const
    {
        // The layout must hold widgets only, since a spacer or nested layout would give a null
        // widget here. Three items make five entries: items at 0, 2 and 4, lines at 1 and 3. An
        // empty layout gives an empty list.
        QLayout *layout = section(name)->layout();
        QList<QWidget *> found;
        for (int index = 0; index < layout->count(); ++index) {
            QWidget *widget = layout->itemAt(index)->widget();
            // The class is compared exactly because QLabel and other widgets derive from QFrame
            // and would pass a cast. The static_cast relies on this comparison having succeeded
            // first.
            const bool isLine = widget->metaObject() == &QFrame::staticMetaObject
                                && static_cast<QFrame *>(widget)->frameShape() == QFrame::HLine;
            // Parity alone would accept an item followed by a stray line, as index 1 is odd; the
            // second condition catches that line because it is the last entry. qFatal() ends the
            // whole program, as QVERIFY cannot be used in a function that returns a value.
            if (isLine != (index % 2 == 1) || (isLine && index == layout->count() - 1))
                qFatal("Misplaced line in %s at %d", qPrintable(name), index);
            if (!isLine)
                found << widget;
        }
        return found;
    }

    Message infoMessage;
    DashboardPanel *panel;

private:
    static int indexOf(const QString &name)
    {
        // The comparison is by text, not by pointer, because one side is a QString. An unknown
        // name yields 6, one past the end of both lists, so callers must pass one of the names
        // exactly.
        return int(std::find(std::begin(names), std::end(names), name) - std::begin(names));
    }

    QList<QLabel *> m_titles;
    QList<QWidget *> m_containers;
};

/// What a label shows, as the user reads it.
QString shownText(const QLabel *label)
{
    // Plain text is returned untouched, while anything the label would render as rich text goes
    // through a document that drops tags and decodes entities. A rich "&lt;b&gt;" is thus read as
    // "<b>", but stays as it is in a plain label.
    if (label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

/// The addresses of the links in a label's rich text.
QStringList linksOf(const QLabel *label)
{
    // The label's text format is not consulted, so markup in a plain label is parsed too. An
    // address is listed once per fragment: a link whose text is partly bold would appear twice.
    QTextDocument document;
    document.setHtml(label->text());
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isAnchor())
                links << fragment.fragment().charFormat().anchorHref();
        }
    }
    return links;
}

/// The body of a web page.
QByteArray pageAt(const QString &address)
{
    QNetworkAccessManager manager;
    // Replies are children of their manager. Being declared after it, this one is destroyed first
    // and leaves the manager's list; the other order would delete it twice.
    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks until the reply finishes, whether it succeeds or fails. When no connection is made
    // the body is empty, which makes isLocalPage() answer false.
    loop.exec();
    return reply->readAll();
}

/// Whether the address is one of the local portal's pages.
bool isLocalPage(const QString &address)
{
    // The prefix is tested first, so an address that is not on this machine is rejected without
    // being requested.
    return address.startsWith("http://127.0.0.1:") && pageAt(address).contains("This is a local portal");
}

// Finds a named part of an item. Most callers want a QLabel; those that need the members of Label,
// such as its pixmapSet signal, name that type.
template <typename Type = QLabel>
Type *part(const QWidget *item, const QString &name)
{
    return child<Type>(item, name);
}

} // namespace

/// The dashboard of the home page, read from the real portal.
class DashboardTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortalFixture> m_portal;

    // Only changes what the portal will answer; a panel shows it after its next fetch().
    void publish(const QJsonObject &dashboard)
    {
        writeFile(m_portal->dataDirectory() + "/dashboard.json", QJsonDocument(dashboard).toJson());
    }

private slots:
    void initTestCase()
    {
        m_portal = std::make_unique<PortalFixture>();
        // A failure in initTestCase() makes Qt Test skip the remaining cases, so none of them runs
        // without a signed-in user.
        QVERIFY(m_portal->signInHere("alice") != 0);
    }

    void init()
    {
        // Without the file the portal has nothing to send, which is the state the first fetch of
        // sectionsShowWhatThePortalSends() expects.
        QFile::remove(m_portal->dataDirectory() + "/dashboard.json");
        m_portal->clearFaults();
        m_portal->clearRequests();
        shownMessages().clear();
        openedUrls().clear();
    }

    void sectionsShowWhatThePortalSends()
    {
        NewsPanel news;
        news.panel->fetch();
        QCOMPARE(news.shownSections(), QStringList());

        publish(fullDashboard());
        news.panel->fetch();
        QCOMPARE(news.shownSections(), QStringList(std::begin(NewsPanel::names), std::end(NewsPanel::names)));
        QCOMPARE(news.items("PostIt").size(), 2);
        QCOMPARE(news.items("News").size(), 2);
        QCOMPARE(news.items("Events").size(), 1);
        QCOMPARE(news.items("Comments").size(), 1);
        QVERIFY(news.title("Events")->wordWrap());

        // The sale without a time of day is left out, and the others are split by their beginning.
        const auto headlines = [&](const QString &section) {
            QStringList texts;
            for (QWidget *card : news.items(section))
                texts << part(card, "headlineLabel")->text();
            return texts;
        };
        QCOMPARE(headlines("RunningSales"), QStringList{"Running"});
        QCOMPARE(headlines("IncommingSales"), QStringList({"Incoming", "Later"}));

        // The portal's own addresses lead to its local page.
        QWidget *card = news.items("RunningSales").first();
        // The order of the sum fixes the indexes below: sale link, terms, then the link inside the
        // note. The size is compared first because a failed QCOMPARE leaves the function before
        // links[2] could be read out of range.
        const QStringList links = linksOf(part(card, "saleLinkLabel")) + linksOf(part(card, "termsLabel"))
                                  + linksOf(part(news.items("PostIt").first(), "postItText"));
        QCOMPARE(links.size(), 3);
        QVERIFY(links[0].endsWith("/sale/Running") && links[1].endsWith("/terms") && links[2].endsWith("/news"));
        for (const QString &link : links)
            QVERIFY2(isLocalPage(link), qPrintable(link));
        QCOMPARE(part(card, "colorLabel")->toolTip(), "Red");
        QCOMPARE(part(news.items("News").first(), "newsText")->text(), "The portal has a new look.");

        // The next dashboard replaces the items; a section left empty is hidden even though it was shown.
        const QList<QWidget *> oldItems = news.items("PostIt") + news.items("Events");
        // Starts from the full dashboard, so notes and sales must keep their counts while events
        // go from one to none and news from two to one.
        QJsonObject onlyNotes = fullDashboard();
        onlyNotes.remove("events");
        onlyNotes["news"] = QJsonArray{QJsonObject{{"date", "2027-02-01"}, {"text", "Only one"}}};
        publish(onlyNotes);
        // The same dashboard is fetched twice so that items which were added instead of replaced
        // would show up as doubled counts below.
        news.panel->fetch();
        news.panel->fetch();
        QVERIFY(!news.shownSections().contains("Events"));
        QCOMPARE(news.items("PostIt").size(), 2);
        QCOMPARE(news.items("News").size(), 1);
        QCOMPARE(news.items("IncommingSales").size(), 2);
        // The old pointers are only compared, never followed, as their widgets may already be
        // deleted.
        for (QWidget *item : oldItems)
            QVERIFY(!news.items("PostIt").contains(item));
        // Replaced widgets may remain children of the window for a while, so the counts are
        // awaited. Three cards are left: one running sale and two incoming ones.
        TRY_COMPARE(news.findChildren<EventLine *>().size(), 0);
        TRY_COMPARE(news.findChildren<SaleWidget *>().size(), 3);
        // One request before anything was published, one for the full dashboard and two for the
        // reduced one.
        QCOMPARE(m_portal->requests("getDashBoard").size(), 4);
        QCOMPARE(shownMessages(), QStringList());
    }

    void theDemonstrationFillsEverySection()
    {
        QProcess writer;
        // With bash -c the words after the script become its parameters: "bash" is $0, the source
        // directory $1 and the data directory $2. The set options turn a failing command, a
        // failing pipe or an unset variable into a non-zero exit code, which is checked below.
        writer.start("bash", {"-c",
                              "set -euo pipefail; root=$1; . \"$root/tools/common.sh\"; . \"$root/tools/portal.sh\"; "
                              "write_demo_dashboard \"$2\"",
                              "bash", sourcePath(""), m_portal->dataDirectory()});
        // Also false when bash could not be started or has not finished within Qt's default time
        // limit.
        QVERIFY(writer.waitForFinished());
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        NewsPanel news;
        news.panel->fetch();
        QCOMPARE(news.shownSections(), QStringList(std::begin(NewsPanel::names), std::end(NewsPanel::names)));
        QCOMPARE(news.items("RunningSales").size(), 1);
        QCOMPARE(news.items("IncommingSales").size(), 1);
        const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
        QCOMPARE(part(news.items("News").first(), "newsDate")->text(), today);
        QCOMPARE(shownMessages(), QStringList());
    }

    void aFailedReplyChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        const QString unreadable = "The portal's answer could not be read. Detail: ";
        // Four [na] separators cut the text into five arrays, one short of the six expected.
        QTest::newRow("five arrays") << QByteArray("[na][na][na][na]")
                                     << unreadable + "getDashBoard(): 6 array expected but 5 given";
        // Here five separators give the six arrays, so the check of their number passes. The fifth
        // array holds a, b, c and 7, split by three [nc] into four fields where a comment needs
        // five.
        QTest::newRow("short comment") << QByteArray("new[na][na][na][na]a[nc]b[nc]c[nc]7[na]NULL")
                                       << unreadable + "getDashBoard(): 5 fields per comment expected but 4 given";
        // The empty reply is a marker for the test below, which then injects an error instead of
        // an answer.
        QTest::newRow("portal error") << QByteArray() << "Refused for the test";
    }

    void aFailedReplyChangesNothing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        NewsPanel news;
        publish(fullDashboard());
        news.panel->fetch();
        // Kept as pointers: the comparison after the failure demands the very same widgets, so
        // rebuilding equal ones would not pass.
        const QList<QWidget *> before = news.items("PostIt") + news.items("Comments");

        m_portal->inject("getDashBoard", reply.isEmpty() ? Fault::error() : Fault::answer(reply));
        news.panel->fetch();
        QCOMPARE(shownMessages(), QStringList{literalRichText("Unable to retrieve the dash board: " + error)});
        QCOMPARE(news.items("PostIt") + news.items("Comments"), before);
        QCOMPARE(news.shownSections().size(), 6);
        // Carries out deletions that were put off until the event loop, so that a kept widget
        // wrongly marked for deletion would be gone now. The single infoelement is the published
        // comment; a second would be a leftover of the failed reply.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(news.findChildren<infoelement *>().size(), 1);
        dismissMessages();
    }

    /// A window closed while its dashboard was asked for ends the program, which cancels the request: its failure
    /// is told to nobody, rather than in a notice over the desktop after the window has gone.
    void aFailureAfterTheWindowClosedShowsNoNotice()
    {
        NewsPanel news;
        publish(fullDashboard());
        news.panel->fetch();
        news.close();
        m_portal->inject("getDashBoard", Fault::error());
        news.panel->fetch();
        // The second request shows that the fetch after closing did reach the portal, so the empty
        // message list comes from a failure kept quiet and not from a fetch that was skipped.
        QCOMPARE(m_portal->requests("getDashBoard").size(), 2);
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(news.shownSections().size(), 6);
    }

    // Covers both moments of an outage: before anything was shown, when the sections stay hidden,
    // and after a successful fetch, when they keep their items. Neither brings up a message.
    void aPortalThatIsDownShowsNothing()
    {
        NewsPanel news;
        publish(fullDashboard());
        m_portal->stop();
        news.panel->fetch();
        QCOMPARE(news.shownSections(), QStringList());
        m_portal->start();
        news.panel->fetch();
        QCOMPARE(news.shownSections().size(), 6);
        // Taken while the portal runs; the equal count at the end shows that the fetch during the
        // outage left no request behind.
        const qsizetype asked = m_portal->requests("getDashBoard").size();

        // What was shown stays when the portal goes away.
        m_portal->stop();
        news.panel->fetch();
        m_portal->start();
        QCOMPARE(news.shownSections().size(), 6);
        QCOMPARE(news.items("News").size(), 2);
        QCOMPARE(m_portal->requests("getDashBoard").size(), asked);
        QCOMPARE(shownMessages(), QStringList());
    }

    void repeatsWhileWaitingAreMerged()
    {
        NewsPanel news;
        publish(fullDashboard());
        news.panel->fetch();
        // Drops the fetch that filled the panel, so the counts below start with the one under
        // test.
        m_portal->clearRequests();

        // The cellars page is refreshed three times while the portal is asked.
        m_portal->inject("getDashBoard", Fault::before([&] {
                             for (int times = 0; times < 3; ++times)
                                 news.panel->fetch();
                         }));
        news.panel->fetch();
        QCOMPARE(m_portal->requests("getDashBoard").size(), 2);
        QCOMPARE(news.items("IncommingSales").size(), 2);

        // A fetch after the wait has to be sent again, which would fail if the panel still
        // believed itself busy.
        news.panel->fetch();
        QCOMPARE(m_portal->requests("getDashBoard").size(), 3);
    }

    void portalTextsAreShownLiterally()
    {
        // Each piece breaks under a different mistake: <b> disappears and &amp; becomes & when the
        // title is taken for HTML, and %1 is replaced if the title ends up in the pattern of a
        // later QString::arg().
        const QString title = "<b>&amp; 100%1";
        // The ampersand and the quotes would alter or cut short an href attribute if the address
        // were put there unescaped.
        const QString link = "http://127.0.0.1:9/sale?a=1&b=\"2\"";
        QJsonObject dashboard{
            {"events", QJsonArray{QJsonObject{{"begin", "2027-03-01"},
                                              {"end", "2027-03-03"},
                                              {"link", link},
                                              {"title", title},
                                              {"picture", "/nothing.png"}},
                                  QJsonObject{{"begin", "2027-03-01"}, {"title", title}}}},
            {"sales", QJsonArray{dashboardSale(title, -1)}},
            {"comments",
             QJsonArray{QJsonObject{{"author", "<i>Bob</i>"}, {"title", title}, {"comment", "<b>Good</b>"}}}},
            {"terms", link},
        };
        // The sale gets the awkward address too. The -1 places it among the running sales, where
        // the card is looked up below.
        QJsonObject quotedSale = dashboardSale(title, -1);
        quotedSale["link"] = link;
        dashboard["sales"] = QJsonArray{quotedSale};
        publish(dashboard);

        NewsPanel news;
        news.show();
        news.panel->fetch();
        const QList<QWidget *> events = news.items("Events");
        QCOMPARE(events.size(), 2);

        QLabel *linked = part(events[0], "titleLabel");
        QCOMPARE(shownText(linked), title);
        QCOMPARE(linksOf(linked).size(), 1);
        // Emits what the label sends when its link is clicked, with the address as it stands in
        // the rich text, so a mistake in escaping would open a different address.
        emit linked->linkActivated(linksOf(linked).first());
        QCOMPARE(openedUrls(), QList<QUrl>{QUrl(link)});
        QCOMPARE(part(events[0], "pictureLabel")->cursor().shape(), Qt::PointingHandCursor);
        // The picture leads to the event's link, not to the picture's own address, and adds a
        // second opened address to that of the title.
        click(part(events[0], "pictureLabel"));
        QCOMPARE(openedUrls().size(), 2);
        QCOMPARE(openedUrls().last(), QUrl(link));

        // Without an address the title is plain text, there is no picture, and the missing end gives no date.
        QLabel *plain = part(events[1], "titleLabel");
        QCOMPARE(shownText(plain), title);
        // linksOf() parses plain labels as HTML as well, so a plain text format is accepted as
        // proof that nothing can be clicked.
        QVERIFY(linksOf(plain).isEmpty() || plain->textFormat() == Qt::PlainText);
        QVERIFY(!events[1]->findChild<Label *>());
        QVERIFY(part(events[1], "periodLabel")->text().endsWith(" to "));

        QWidget *card = news.items("RunningSales").first();
        QCOMPARE(shownText(part(card, "headlineLabel")), title);
        for (const char *name : {"saleLinkLabel", "termsLabel"}) {
            // Compared in the spelling of QUrl and not with the raw string, because QUrl may
            // percent-encode characters such as the quotes.
            QCOMPARE(linksOf(part(card, name)), QStringList{QUrl(link).toString()});
            emit part(card, name)->linkActivated(linksOf(part(card, name)).first());
            QCOMPARE(openedUrls().last(), QUrl(link));
        }

        QWidget *comment = news.items("Comments").first();
        QCOMPARE(shownText(part(comment, "labelTitle")), title);
        QCOMPARE(shownText(part(comment, "labelAuthor")), "<i>Bob</i>");
        // Unlike title and author, the body of a comment is shown as markup: its tags take effect
        // and do not appear in the text.
        QCOMPARE(shownText(part(comment, "labelComment")), "Good");
    }

    void longTextsAreWrappedWhole()
    {
        const QString longText = QString("A note that goes on and on, so that it needs many lines. ").repeated(8);
        QJsonObject dashboard = fullDashboard();
        dashboard["postIts"] = QJsonArray{longText};
        dashboard["news"] = QJsonArray{QJsonObject{{"date", "2027-01-15"}, {"text", longText}}};
        dashboard["comments"] = QJsonArray{QJsonObject{{"title", longText}, {"comment", longText}, {"rating", 5}}};
        publish(dashboard);

        NewsPanel news;
        news.resize(640, 400);
        news.show();
        news.panel->fetch();
        // Gives the window the height its layout needs at this width; at the first 400 pixels the
        // wrapped texts could be cut for lack of room.
        news.resize(640, news.heightForWidth(640));
        for (QLabel *label : news.findChildren<QLabel *>()) {
            // heightForWidth() tells how much the text needs at the width the label really got.
            // The check is repeated until patienceMs has passed because the layout settles through
            // events, and a failure prints the label's text.
            if (label->isVisible() && label->wordWrap())
                QTRY_VERIFY2_WITH_TIMEOUT(label->height() >= label->heightForWidth(label->width()),
                                          qPrintable(label->text()), patienceMs);
        }
    }

    void eventLinesAndComments()
    {
        // An empty QTime with a valid date means the start of that day. The period shows dates
        // only, so the time does not matter to the expected text.
        const QDateTime from(QDate(2027, 3, 1), QTime());
        const QDateTime to(QDate(2027, 3, 3), QTime());
        EventLine bare(from, to, "Fair", QUrl(), QUrl());
        QVERIFY(!bare.findChild<Label *>());
        QCOMPARE(part(&bare, "titleLabel")->textFormat(), Qt::PlainText);
        const QLocale locale = QLocale::system();
        QCOMPARE(part(&bare, "periodLabel")->text(), QString("From %1 to %2")
                                                         .arg(locale.toString(from.date(), QLocale::ShortFormat),
                                                              locale.toString(to.date(), QLocale::ShortFormat)));

        // The fourth argument is the address to open and the fifth the picture. With only the
        // latter the picture label exists, but keeps the arrow cursor and opens nothing when
        // clicked.
        EventLine pictured(from, to, "Fair", QUrl(), QUrl("http://127.0.0.1:9/p.png"));
        pictured.show();
        click(part(&pictured, "pictureLabel"));
        QCOMPARE(part(&pictured, "pictureLabel")->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(openedUrls().isEmpty());

        // A rating of 7 selects note7.gif, while the -1 further down hides the rating label. The
        // pictures are compared as images because QPixmap has no equality operator.
        infoelement rated("Fine", "Round", "Bob", QUrl(), 7, nullptr);
        QCOMPARE(part(&rated, "labelNote")->pixmap().toImage(), QPixmap(":/img/note7.gif").toImage());
        QVERIFY(part(&rated, "labelPicture")->isHidden());
        infoelement unrated("Fine", "Round", "Bob", QUrl("http://127.0.0.1:9/p.png"), -1, nullptr);
        QVERIFY(part(&unrated, "labelNote")->isHidden());
        QVERIFY(!part(&unrated, "labelPicture")->isHidden());
        QCOMPARE(part(&unrated, "labelPicture")->maximumWidth(), 30);
    }

    void saleCardShowsWhatItIsGiven()
    {
        SaleWidget card;
        // Lists the labels that are not hidden themselves, which works before the card is on the
        // screen. Sorting makes the result independent of the order in which the labels were
        // created.
        const auto shown = [&] {
            QStringList names;
            for (const QLabel *label : card.findChildren<QLabel *>()) {
                if (!label->isHidden())
                    names << label->objectName();
            }
            names.sort();
            return names;
        };
        // Passes an empty value to every setter first: each must hide its label, except that a
        // price of 0 reads "Free" and the blank label stays.
        card.setPeriod({}, {});
        card.setPrice(0);
        card.setPicture({});
        card.setSaleLink({});
        card.setHeadline({});
        card.setUpperLine({});
        card.setLowerLine({});
        card.setCount(0);
        card.setColor({}, {});
        card.setDescription({});
        card.setTermsLink({});
        QCOMPARE(shown(), QStringList({"blankLabel", "priceLabel"}));
        QCOMPARE(part(&card, "priceLabel")->text(), "Free");
        QCOMPARE(part(&card, "pictureLabel")->cursor().shape(), Qt::ArrowCursor);

        card.setPrice(7.5);
        QCOMPARE(part(&card, "priceLabel")->text(), "7.50 \u20ac");
        card.setCount(12);
        QCOMPARE(part(&card, "countLabel")->text(), "12");
        card.setPeriod(QDateTime(QDate(2027, 1, 1), QTime(8, 0)), {});
        QVERIFY(part(&card, "periodLabel")->text().endsWith(" to "));

        card.setColor("E9B501", "White");
        const QImage glass = part(&card, "colorLabel")->pixmap().toImage();
        QCOMPARE(glass.size(), QSize(24, 24));
        // Must come before the call that warns. Qt Test also fails the case if the announced
        // warning never arrives, so this line checks the warning as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, "Invalid color: 123456");
        card.setColor("123456", "Unknown");
        // An unknown colour still gets a picture of its own, different from that of the known one.
        QVERIFY(part(&card, "colorLabel")->pixmap().toImage() != glass);

        card.setPicture(QUrl("http://127.0.0.1:9/p.png"));
        card.setSaleLink(QUrl("http://127.0.0.1:9/sale"));
        QCOMPARE(part(&card, "pictureLabel")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(part(&card, "pictureLabel")->toolTip(), "Access to the sale");
        card.show();
        click(part(&card, "pictureLabel"));
        QCOMPARE(openedUrls(), QList<QUrl>{QUrl("http://127.0.0.1:9/sale")});
        // Headline, upper and lower line, description and terms are still empty from the start of
        // the test, so their labels must have stayed hidden through the later calls.
        QCOMPARE(shown(), QStringList({"blankLabel", "colorLabel", "countLabel", "periodLabel", "pictureLabel",
                                       "priceLabel", "saleLinkLabel"}));
    }

    void aCardDeletedWhileItsPictureSettlesIsLeftAlone()
    {
        // On the heap because the timer below deletes it; a card on the stack would be destroyed a
        // second time at the end of the function.
        auto *card = new SaleWidget;
        auto *picture = part<Label>(card, "pictureLabel");
        card->show();
        QPixmap wide(400, 200);
        wide.fill(Qt::darkRed);
        picture->setPixmap(wide);
        const QPointer<SaleWidget> watched(card);
        // A timer of 0 fires as soon as events are processed. Nothing between here and the check
        // of the guarded pointer does so except the handling of pixmapSet, so the card goes away
        // in the middle of its own reaction and must not be touched afterwards.
        QTimer::singleShot(0, [card] { delete card; });
        emit picture->pixmapSet();
        QVERIFY(!watched);

        SaleWidget kept;
        auto *keptPicture = part<Label>(&kept, "pictureLabel");
        kept.show();
        keptPicture->setPixmap(wide);
        emit keptPicture->pixmapSet();
        // The same signal on a card that lives on: the picture of 400 by 200 has to end up no
        // larger than its label in either direction.
        QVERIFY(keptPicture->pixmap().width() <= keptPicture->width());
        QVERIFY(keptPicture->pixmap().height() <= keptPicture->height());
    }

    // A section of n items holds n - 1 lines, so 0, 1 and 3 items give 0, 1 and 5 layout entries.
    void separatorsLieBetweenItems()
    {
        QWidget section;
        section.setLayout(new QVBoxLayout);
        fillDashboardSection(&section, {});
        QCOMPARE(section.layout()->count(), 0);
        fillDashboardSection(&section, {new QWidget(&section)});
        QCOMPARE(section.layout()->count(), 1);
        // Empties the section so that the five entries counted next come from the three new
        // widgets alone.
        clearLayout(section.layout());
        fillDashboardSection(&section, {new QWidget(&section), new QWidget(&section), new QWidget(&section)});
        QCOMPARE(section.layout()->count(), 5);
        // Index 1 is the first line, between the first two items. A plain frame is drawn in the
        // WindowText colour, which is why that role is checked below.
        auto *line = qobject_cast<QFrame *>(section.layout()->itemAt(1)->widget());
        QVERIFY(line);
        QCOMPARE(line->frameShape(), QFrame::HLine);
        QCOMPARE(line->frameShadow(), QFrame::Plain);
        QCOMPARE(line->contentsMargins(), QMargins(16, 0, 16, 0));
        QCOMPARE(line->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(99, 136, 77));
    }
};

// The include that follows has to stay: the class with Q_OBJECT is defined in this source file, so
// its generated meta-object code must be compiled together with it.
TAVERNOL_TEST(DashboardTest)
#include "tst_dashboard.moc"

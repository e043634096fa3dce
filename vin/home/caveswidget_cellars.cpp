/*
 * Rebuilds the cellars page from the local database and answers its portal links. refresh()
 * empties the page's layouts, reads the cellars, and from that one reading makes the buttons, the
 * counts and the cellarman table that the order slots use. Cellar and state buttons share one
 * signal mapper, which hands openCave_Clicked() a text telling the cellar and the states to show;
 * the other links are connected straight to their slots. The charts query the database for
 * themselves, and the dashboard is fetched once control is back in the event loop.
 */
#include "application.h"
#include "caveinfo.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "cellaroverview.h"
#include "chart.h"
#include "dashboardpanel.h"
#include "elidedbutton.h"
#include "pieview.h"
#include "portalpage.h"
#include "stockstatistics.h"
#include "texthelpers.h"
#include "thlinegraph.h"
#include "ui_caveswidget.h"
#include "versioncheck.h"
#include "widgethelpers.h"

#include <QSignalMapper>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int cellarSpacing = 10;
constexpr int stateButtonHeight = 24;
constexpr int noticeIconSize = 48;
constexpr int linkFailureMs = 5000;
// Room for the links of one cellar, which still leaves the page whole in a window that fills an 800 by 600 screen
// below its title bar, beside an origin chart of that height. A taller legend takes its room from the links, which
// scroll, down to their least height.
constexpr int menuMinimumHeight = 300;
constexpr int menuLeastHeight = 150;
constexpr int chartHeight = 100;

QPushButton *addButton(QBoxLayout *layout, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(withoutMnemonic(text), parent);
    layout->addWidget(button);
    return button;
}

/// A colour of its own for each origin of the chart, from the generator that nothing seeds.
QString chartColour()
{
    // Hue and saturation are drawn in statements of their own because C++ leaves the order in
    // which arguments are evaluated open. A later chart goes on in the same sequence, so an origin
    // may change colour when the page is rebuilt.
    const auto draw = [] { return quint32(std::rand()); };
    const quint32 hue = draw();
    const quint32 saturation = draw();
    return sliceColour(hue, saturation, draw()).name();
}

} // namespace

void CavesWidget::refresh()
{
    QSqlDatabase &database = Application::instance()->database();
    RemoteData &remote = *Application::instance()->remoteData();
    QMap<quint64, Cave> &cache = Application::instance()->caves();

    // The layouts are emptied before anything is added, or each call would put a second set of
    // widgets below the first. The casts give the braced list the single element type that the
    // loop needs.
    for (QLayout *layout : {static_cast<QLayout *>(ui->vl_gerer), static_cast<QLayout *>(ui->vl_gerer_bot),
                            static_cast<QLayout *>(ui->gl_evol), static_cast<QLayout *>(ui->gl_provenance)})
        clearLayout(layout);

    // A button of the old page may be the sender that led here.
    if (cellarMapper)
        cellarMapper->deleteLater();
    // The new mapper starts without mappings, and the connection to openCave_Clicked() has to be
    // made again for it.
    cellarMapper = new QSignalMapper(this);
    connect(cellarMapper, &QSignalMapper::mappedString, this, &CavesWidget::openCave_Clicked);
    const auto mapButton = [this](QPushButton *button, const CaveInfo &info) {
        connect(button, &QPushButton::clicked, cellarMapper, qOverload<>(&QSignalMapper::map));
        cellarMapper->setMapping(button, info.toString());
    };

    const QList<CellarOverview::Cellar> cellars = CellarOverview(database).cellars();
    // The cache is brought up to date before the buttons are made, since whether it is empty
    // decides below if the batch consumption and online cellar links appear.
    CellarOverview::updateCache(cache, cellars);
    // Starting from an empty table drops a cellar that has lost its cellarman. An id of 0 stands
    // for no cellarman and is left out, so the table is empty exactly when no cellar has one,
    // which also hides the order link.
    cellarmanOfCave.clear();
    int toConsume = 0;
    for (const CellarOverview::Cellar &cellar : cellars) {
        if (cellar.cellarmanId != 0)
            cellarmanOfCave.insert(cellar.id, cellar.cellarmanId);
        toConsume += cellar.toConsume;

        // A long name gives way, rather than push the counters' icons out of the column; the count stays whole.
        auto *button = new ElidedButton(withoutMnemonic(cellar.name), this,
                                        withoutMnemonic(" - " + CaveWidget::bottleCountText(cellar.present)));
        ui->vl_gerer->addWidget(button);
        button->setWhatsThis(QString::number(cellar.id) + ';' + cellar.name);
        // The main button opens the cellar with all states, while each state button below passes a
        // mask of its own state only.
        mapButton(button, {cellar.id, cellar.name, AllKeepingStates});

        const struct
        {
            int count;
            KeepingState state;
            QString text;
            const char *name;
        } states[] = {
            {cellar.toConsume, ToBeConsumed, tr("%n bottle(s)\nTo be consumed", "", cellar.toConsume), "mi_label_vert"},
            {cellar.optimized, Optimized, tr("%n bottles\nOptimized", "", cellar.optimized), "mi_label_orange"},
            {cellar.toKeep, ToBeKept, tr("%n bottles\nTo be kept", "", cellar.toKeep), "mi_label_rouge"},
        };
        // A state without bottles gets no button: with 3 bottles to be consumed, 0 optimized and 5
        // to be kept, two buttons follow the cellar's own.
        for (const auto &state : states) {
            if (state.count == 0)
                continue;
            QPushButton *stateButton = addButton(ui->vl_gerer, state.text, this);
            stateButton->setObjectName(state.name);
            stateButton->setFixedHeight(stateButtonHeight);
            mapButton(stateButton, {cellar.id, cellar.name, KeepingStateMask(state.state)});
        }
        ui->vl_gerer->addSpacing(cellarSpacing);
    }
    ui->vl_gerer->addSpacing(cellarSpacing);

    connect(addButton(ui->vl_gerer, tr("Add a cellar"), this), &QPushButton::clicked, this,
            &CavesWidget::pb_addcave_slot);
    if (!cache.isEmpty())
        connect(addButton(ui->vl_gerer, tr("Consume bottles per batch"), this), &QPushButton::clicked, this,
                &CavesWidget::pb_conso_slot);
    connect(addButton(ui->vl_gerer, tr("Synchronize / update"), this), &QPushButton::clicked, this,
            &CavesWidget::pb_majcave_slot);

    const UserProfile user = remote.user();
    ui->labelWelcome->setText(tr("Welcome %1!").arg(user.login));

    if (!cache.isEmpty())
        connect(addButton(ui->vl_gerer_bot, cache.size() == 1 ? tr("My online cellar") : tr("My online cellars"), this),
                &QPushButton::clicked, this, &CavesWidget::goToHome_slot);
    connect(addButton(ui->vl_gerer_bot, tr("Documentation"), this), &QPushButton::clicked, this,
            &CavesWidget::pb_viewnotice_slot);
    connect(addButton(ui->vl_gerer_bot, tr("Online help"), this), &QPushButton::clicked, this,
            &CavesWidget::goToFaq_slot);
    if (!cellarmanOfCave.isEmpty())
        connect(addButton(ui->vl_gerer_bot, tr("My order"), this), &QPushButton::clicked, this,
                &CavesWidget::historiqueCommande);
    connect(addButton(ui->vl_gerer_bot, tr("Disconnect me"), this), &QPushButton::clicked, this,
            &CavesWidget::disconnect_slot);

    addStockGraph();
    addOriginChart(user.id);

    // This loop must come after the last button is added. State buttons already have an object
    // name and keep it; the unnamed ones become mi_link.
    for (QPushButton *button : ui->mi_gerer->findChildren<QPushButton *>()) {
        button->setCursor(Qt::PointingHandCursor);
        // Return on a link follows it, as Space does; outside a dialog a button answers Space alone.
        button->setAutoDefault(true);
        if (button->objectName().isEmpty())
            button->setObjectName("mi_link");
    }
    // The menu gives way to the logo before it needs a scroll bar; its new links count once they are shown.
    QMetaObject::invokeMethod(
        ui->sa_menu,
        [this] {
            const int legendExcess = std::max(0, ui->widget_2->minimumSizeHint().height() - chartHeight);
            // With a chart area that needs 180 pixels the excess is 80 and the links keep 300 - 80
            // = 220; one that needs 300 would leave 100, so the floor of 150 applies. The next
            // line lowers this further when the links themselves need less, so no empty room is
            // reserved.
            const int least = std::max(menuLeastHeight, menuMinimumHeight - legendExcess);
            ui->sa_menu->setMinimumHeight(std::min(ui->sa_menu_wid->sizeHint().height(), least));
        },
        Qt::QueuedConnection);
    showConsumeNotice(toConsume);
    // Queued, so the page is complete and refresh() has returned before the dashboard starts its
    // fetch.
    QMetaObject::invokeMethod(this, "getServerInfo_slot", Qt::QueuedConnection);
    showReleaseNotes();
}

void CavesWidget::addStockGraph()
{
    auto *graph = new THLineGraph(this);
    for (const StockStatistics::Count &month : StockStatistics(Application::instance()->database()).stockByMonth())
        graph->addPoint({month.first, QString::number(month.second)});
    graph->setSortValues(true);
    ui->gl_evol->addWidget(graph);
}

void CavesWidget::addOriginChart(quint64 userId)
{
    QStringList entries;
    // Each entry is label, value and colour, parted by commas: 12 bottles from Loire give "Loire
    // (12),12," and then the colour's name. One arg() call fills both places marked %2.
    for (const StockStatistics::Count &origin :
         StockStatistics(Application::instance()->database()).bottlesByOrigin(userId))
        entries << QString("%1 (%2),%2,%3").arg(origin.first).arg(origin.second).arg(chartColour());
    ui->gl_provenance->addWidget(new chart(entries, this));
}

void CavesWidget::showReleaseNotes()
{
    // No value means there is nothing to announce, which lets refresh() call this at every
    // rebuild.
    const std::optional<QString> notes = VersionCheck::takeReleaseNotes();
    if (!notes)
        return;
    message.popup(QPixmap(":/img/i.png"), "<b>" + tr("What's new in Tavernol?") + "</b>", *notes, 0);
}

void CavesWidget::showConsumeNotice(int count)
{
    QWidget *notice = ui->widgetBottlesToBeConsummed;
    // The old content goes before the count is tested, so a notice that is hidden keeps no
    // outdated text and one shown again does not hold two.
    clearLayout(notice->layout());
    if (count == 0) {
        notice->hide();
        return;
    }
    auto *icon = new QLabel(notice);
    icon->setFixedSize(noticeIconSize, noticeIconSize);
    icon->setPixmap(QPixmap(":/img/icovert.png").scaled(icon->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    notice->layout()->addWidget(icon);

    auto *texts = new QVBoxLayout;
    const QString title = tr("Informations of %1").arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    auto *titleLabel = new QLabel(title, notice);
    titleLabel->setStyleSheet("font-weight: bold; font-size: 16px;");
    texts->addWidget(titleLabel);
    auto *line = new QFrame(notice);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    texts->addWidget(line);
    const QString text = CaveWidget::bottleCountText(count) + tr(" to be immediatly consumed in your cellar!");
    texts->addWidget(new QLabel(text, notice));
    // The cast is unchecked: the notice's layout in the form has to remain a box layout, as only
    // that kind offers addLayout().
    static_cast<QBoxLayout *>(notice->layout())->addLayout(texts);
    notice->setToolTip(QString("%1: %2").arg(title, text));
    // Needed because an earlier call with a count of 0 may have hidden the notice.
    notice->show();
}

void CavesWidget::goToHome_slot()
{
    // The member pointer selects which link is asked for. A returned text is the reason the page
    // did not open and is shown for 5 seconds; no value means there is nothing to report.
    if (const std::optional<QString> failure = openPortalPage(this, &RemoteData::getLinkHome))
        infoMessage.popup(literalRichText(*failure), linkFailureMs);
}

void CavesWidget::goToFaq_slot()
{
    if (const std::optional<QString> failure = openPortalPage(this, &RemoteData::getLinkFAQ))
        infoMessage.popup(literalRichText(*failure), linkFailureMs);
}

void CavesWidget::getServerInfo_slot()
{
    // The dashboard must exist by the time the event loop runs the call that refresh() queued.
    dashboard->fetch();
}

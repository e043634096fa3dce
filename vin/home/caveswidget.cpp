#include "caveswidget.h"

#include "cavewidget.h"
#include "dashboardpanel.h"
#include "loginflow.h"
#include "synchrothread.h"
#include "texthelpers.h"
#include "ui_caveswidget.h"
#include "widgethelpers.h"
#include "wrappedrows.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QTimer>

namespace {

constexpr int startupDelayMs = 500;
constexpr int infoMessageHeight = 200;
constexpr int welcomeMargin = 10;
/// Below this height the logo of the cellars page would not be read.
constexpr int leastLogoHeight = 40;

void giveDashboardLayout(QWidget *section)
{
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(0);
    section->hide();
}

} // namespace

CavesWidget::CavesWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::CavesWidget>()), infoMessage(QPixmap(":/img/i.png"), {}, this),
      message(this)
{
    setStyleSheet(resourceText(":/home/caveswidget.qss") + resourceText(":/home/dashboard.qss"));
    ui->setupUi(this);
    setPage(CellarsPage);
    dressLinks();
    ui->w_maj_central->hide();
    ui->pb_majnok->hide();
    // A long failure wraps, and the log shows its end.
    new WrappedRows(ui->majlist);
    followEnd(ui->majlist);
    ui->w_logo_gerer->installEventFilter(this);
    ui->mi_gerer->installEventFilter(this);
    ui->scrollAreaBreakingNews->viewport()->installEventFilter(this);
    ui->scrollAreaWidgetContents->installEventFilter(this);
    // The home tab is never closed.
    ui->tw_cave->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    // The cellars page, long with many origins, would otherwise make every cellar tab scroll the window.
    sizeToCurrentPage(stackOf(*ui->tw_cave));

    connect(ui->pb_demarrer, &QPushButton::clicked, this, &CavesWidget::pb_demarrer_slot);
    connect(ui->pb_maj, &QPushButton::clicked, this, &CavesWidget::pb_maj_slot);
    connect(ui->pb_backmaj, &QPushButton::clicked, this, &CavesWidget::pb_backmaj_slot);
    connect(ui->pb_conso_termine, &QPushButton::clicked, this, &CavesWidget::pb_conso_term_slot);
    connect(ui->pb_majnok, &QPushButton::clicked, this, &CavesWidget::pb_majnok_slot);
    connect(ui->pb_add_annuler, &QPushButton::clicked, this, &CavesWidget::pb_backmaj_slot);
    connect(ui->pb_add_valider, &QPushButton::clicked, this, &CavesWidget::pb_add_valider_slot);
    connect(ui->tw_cave, &QTabWidget::tabCloseRequested, this, &CavesWidget::tabCloseRequested_slot);
    connect(ui->cb_note, &QComboBox::currentIndexChanged, this, &CavesWidget::currentIndexChanged_slot);

    auto *strip = new QHBoxLayout(ui->widgetBottlesToBeConsummed);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(5);
    ui->verticalLayout_13->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout_14->setContentsMargins(0, 0, 0, 0);

    const DashboardSections sections{
        ui->labelPostIt,         ui->labelNews,          ui->labelEvents,          ui->labelRunningSales,
        ui->labelIncommingSales, ui->labelComments,      ui->widgetPostIt,         ui->widgetNews,
        ui->widgetEvents,        ui->widgetRunningSales, ui->widgetIncommingSales, ui->widgetComments};
    for (QWidget *section : {sections.postIts, sections.news, sections.events, sections.runningSales,
                             sections.incomingSales, sections.comments})
        giveDashboardLayout(section);
    for (QLabel *title : {sections.postItTitle, sections.newsTitle, sections.eventsTitle, sections.runningSalesTitle,
                          sections.incomingSalesTitle, sections.commentsTitle})
        title->hide();
    dashboard = new DashboardPanel(sections, &infoMessage, this);

    connect(ui->le_login, &QLineEdit::returnPressed, ui->le_mdp, qOverload<>(&QWidget::setFocus));
    connect(ui->le_mdp, &QLineEdit::returnPressed, ui->pb_demarrer, &QPushButton::click);

    infoMessage.setWindowModality(Qt::ApplicationModal);
    infoMessage.setWindowFlags(Qt::Tool);
    infoMessage.setFixedHeight(infoMessageHeight);
    connect(&infoMessage, &Message::linkActivated, this, &CavesWidget::close_ask);
    // The box of the release notes; its flags are set once, as setting them hides a box that is shown.
    message.setWindowModality(Qt::ApplicationModal);
    message.setWindowFlags(Qt::Tool);

    ui->labelWelcome->setMargin(welcomeMargin);
    QTimer::singleShot(startupDelayMs, this, &CavesWidget::initSlot);
}

CavesWidget::~CavesWidget()
{
    // A synchronisation that still runs is waited for by its destructor, and must not call back meanwhile.
    if (syncThread)
        syncThread->disconnect(this);
    for (CaveWidget *tab : std::as_const(cellarTabs))
        tab->disconnect(this);
    // The form's widgets outlive its record.
    for (QObject *watched : std::initializer_list<QObject *>{
             ui->w_logo_gerer, ui->mi_gerer, ui->scrollAreaBreakingNews->viewport(), ui->scrollAreaWidgetContents})
        watched->removeEventFilter(this);
}

CavesWidget::Page CavesWidget::currentPage() const
{
    return Page(ui->sw_multi->currentIndex());
}

void CavesWidget::setPage(Page page)
{
    // The hidden pages do not make the window taller than the one that is shown.
    for (int index = 0; index < ui->sw_multi->count(); ++index) {
        const QSizePolicy::Policy policy = index == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        ui->sw_multi->widget(index)->setSizePolicy(policy, policy);
    }
    ui->sw_multi->setCurrentIndex(page);
}

void CavesWidget::setLoginEnabled(bool enabled)
{
    ui->pb_demarrer->setEnabled(enabled);
    ui->gr_compte->setEnabled(enabled);
    ui->gr_mdp->setEnabled(enabled);
}

void CavesWidget::dressLinks()
{
    ui->label_2->setText(signInPageLink(tr("Forgiven password?")));
    ui->label->setText(signInPageLink(tr("Free subscripton...")));
}

void CavesWidget::close_ask()
{
    closing = 1;
    emit close_me();
}

void CavesWidget::refresh_name(const QString &name)
{
    const auto *tab = qobject_cast<const QWidget *>(sender());
    const int index = tab ? ui->tw_cave->indexOf(tab) : -1;
    ui->tw_cave->setTabText(index >= 0 ? index : ui->tw_cave->currentIndex(), withoutMnemonic(name));
}

void CavesWidget::pb_majcave_slot()
{
    setPage(UpdatePage);
}

void CavesWidget::pb_addcave_slot()
{
    ui->l_error_add->clear();
    ui->le_nom_cave->clear();
    setPage(AddCellarPage);
    ui->le_nom_cave->setFocus(Qt::OtherFocusReason);
}

void CavesWidget::pb_backmaj_slot()
{
    setPage(CellarsPage);
}

void CavesWidget::keyPressEvent(QKeyEvent *event)
{
    // Elsewhere, Return belongs to the page that is shown.
    const bool validates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (validates && currentPage() == AddCellarPage)
        pb_add_valider_slot();
}

bool CavesWidget::hasHeightForWidth() const
{
    // The window scrolls this widget, and a scroll area takes a height for width as the least height it may give. A
    // stacked widget answers with the tallest of all its pages, hidden ones included, so that one wrapped label on
    // the current page would make every page as tall as the batch consumption page. The pages share out the height
    // of the window by their own layouts instead, and the window scrolls only below their least heights.
    return false;
}

bool CavesWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The news panel has a new width, or new cards.
    if ((watched == ui->scrollAreaBreakingNews->viewport() && event->type() == QEvent::Resize)
        || (watched == ui->scrollAreaWidgetContents && event->type() == QEvent::LayoutRequest))
        arrangeDashboardColumns();
    if ((watched == ui->w_logo_gerer || watched == ui->mi_gerer) && event->type() == QEvent::Resize)
        fitCellarsLogo(watched);
    return QWidget::eventFilter(watched, event);
}

void CavesWidget::fitCellarsLogo(QObject *watched)
{
    // In a low window the logo would shrink to a smudge above an empty band, and its line and spacings would make
    // the page taller than the window. It is left out with its line instead, and its room goes to the links.
    QWidget *logo = ui->w_logo_gerer;
    const bool shown = logo->isVisibleTo(ui->mi_gerer);
    if (watched == logo && shown && logo->height() < leastLogoHeight) {
        logoLeftOutAt = ui->mi_gerer->height();
        logo->hide();
        ui->line_4->hide();
    } else if (watched == ui->mi_gerer && !shown && ui->mi_gerer->height() > logoLeftOutAt) {
        // Shown again, it gets what the layout can give it, and is left out once more when that is too little.
        logo->show();
        ui->line_4->show();
    }
}

void CavesWidget::arrangeDashboardColumns()
{
    // The two columns of sections stand side by side where the panel is wide enough for both, and one above the
    // other where it is not, so that no card is cut at the side. Neither arrangement changes the width that the
    // columns need, so the choice is made once for a given width.
    QBoxLayout *columns = ui->hl_dashboard_columns;
    const QMargins margins = ui->vl_breaking_news->contentsMargins();
    const int sideBySide = ui->verticalLayout_14->minimumSize().width() + columns->spacing()
                           + ui->verticalLayout_13->minimumSize().width() + margins.left() + margins.right();
    const QBoxLayout::Direction direction = ui->scrollAreaBreakingNews->viewport()->width() >= sideBySide
                                                ? QBoxLayout::LeftToRight
                                                : QBoxLayout::TopToBottom;
    if (columns->direction() == direction)
        return;
    // Stacked, the stretch at the foot of the first column would open a gap in the middle of the panel.
    const bool stacked = direction == QBoxLayout::TopToBottom;
    ui->vs_left_column->changeSize(0, 0, QSizePolicy::Minimum, stacked ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    columns->setDirection(direction);
}

void CavesWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (startupWaitsForWindow) {
        startupWaitsForWindow = false;
        QTimer::singleShot(startupDelayMs, this, &CavesWidget::initSlot);
    }
}

void CavesWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        dressLinks();
    }
}

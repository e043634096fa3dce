/*
 * Keeps the recap of the cellar up to date and prints from it: the statistics, the cellar list and
 * the sheet of one bottle. setupRecap creates the page and must come before refreshRecap, which
 * counts the bottles, stores the chart rows and hands the tally to the page. printStatSelection
 * reads those stored rows, so it shows the filter and selection as they were at the last refresh.
 * The three prints build a page, write it to a file and end in openPage, which opens it or reports
 * the failure.
 */
#include "application.h"
#include "bottlesheetpage.h"
#include "cavewidget.h"
#include "cellarlistpage.h"
#include "ficmodif.h"
#include "labelpictures.h"
#include "pagetext.h"
#include "paths.h"
#include "recappage.h"
#include "statisticspage.h"
#include "stockstatistics.h"
#include "texthelpers.h"
#include "ui_cavewidget.h"
#include "verticalscrollarea.h"
#include "widgethelpers.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include <algorithm>

void CaveWidget::setupRecap()
{
    // The recap scrolls on its own in a low window, rather than making the whole window scroll.
    auto *scroller = new VerticalScrollArea(ui->sw_multisel);
    scroller->setObjectName("sa_recap");
    // No stop of Tab, which would show nothing there: it scrolls with the wheel and its bar.
    scroller->setFocusPolicy(Qt::NoFocus);
    recapPage = new RecapPage;
    scroller->setContent(recapPage);
    ui->recapPageLayout->addWidget(scroller);
    ui->w_menucaveelement->setStyleSheet(resourceText(":/report/cellarmenu.qss"));
}

void CaveWidget::refreshRecap()
{
    const BottleGroups &groups = ui->sa_cave->viewGroups();
    // The menu depends on whether a group still matches the filter, so it is checked at each
    // refresh. An empty list of groups counts as nothing visible.
    rebuildCellarMenu(std::ranges::any_of(groups, &TopGroup::matchesFilter));

    const RecapTally tally = countRecapBottles(cave(), selection, exclusionFilter, ui->filterBar->hiddenStates());
    // These rows outlive the call, because printStatSelection draws its first two charts from
    // them. Without the clearing, a second refresh would list each appellation twice.
    appellationChartRows.clear();
    colorChartRows.clear();
    for (auto it = tally.appellationCounts.cbegin(); it != tally.appellationCounts.cend(); ++it)
        appellationChartRows.append({it.key(), it.value()});
    // Bottles without a colour are counted under an empty key. RecapPage::tr takes the word from
    // that class's translations, so the printed chart and the page name this slice alike.
    for (auto it = tally.colourCounts.cbegin(); it != tally.colourCounts.cend(); ++it)
        colorChartRows.append({it.key().isEmpty() ? RecapPage::tr("Other") : it.key(), it.value()});

    recapPage->showTally(tally, {.onSelection = !selection.isEmpty(),
                                 .showsConsumed = ui->filterBar->showsConsumed(),
                                 .oneBottleSelected = selection.size() == 1});
    refreshPbAllSlot();
}

void CaveWidget::rebuildCellarMenu(bool anyVisible)
{
    const bool ownCellar = !isCellarmanCellar();
    // Packs the two conditions into one number from 0 to 3: an own cellar with nothing visible
    // gives 2, with something visible 3. The choice of buttons depends on nothing else, so the
    // menu can stay when the number has not changed.
    const int state = int(ownCellar) * 2 + int(anyVisible);
    if (std::exchange(cellarMenuState, state) == state)
        return;

    clearLayout(ui->vl_gerer);
    const auto add = [this](const QString &text, void (CaveWidget::*slot)()) {
        auto *button = new QPushButton(text, ui->w_menucaveelement);
        button->setObjectName("mi_link");
        button->setFlat(true);
        ui->vl_gerer->addWidget(button);
        button->show();
        connect(button, &QPushButton::clicked, this, slot);
    };
    if (ownCellar) {
        add(tr("Add to the cellar..."), &CaveWidget::pb_addbout_slot);
        add(tr("Rename the cellar"), &CaveWidget::pb_renamecave_slot);
    }
    if (anyVisible) {
        add(tr("Print the cellar..."), &CaveWidget::printCellar);
        add(tr("Print statistics..."), &CaveWidget::printStatSelection);
    }
    if (ownCellar)
        add(tr("Delete the cellar..."), &CaveWidget::pb_deletecave_slot);
    add(tr("Synchronize / update"), &CaveWidget::pb_majcave_slot);
    add(tr("Online cellar..."), &CaveWidget::pb_onlinecellar_slot);

    // Buttons of the menu that were not made by add get the same name here. Renaming alone does
    // not apply the style sheet's rule for the new name, hence the polish; the test on the name
    // spares the buttons that already have it.
    for (QPushButton *button : ui->w_menucaveelement->findChildren<QPushButton *>()) {
        if (button->objectName() != "mi_link") {
            button->setObjectName("mi_link");
            button->style()->polish(button);
        }
        button->setCursor(Qt::PointingHandCursor);
    }
}

void CaveWidget::openPage(const QString &path, const std::optional<FileWriteFailure> &failure)
{
    // A page cut short would be taken for the whole cellar: the user is told, and waits for nothing to open.
    if (failure)
        Application::showFailure(tr("Printing"), pageFailureText(*failure), this);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CaveWidget::printStatSelection()
{
    const StockStatistics statistics(Application::instance()->database(), caveId);
    const quint64 userId = Application::instance()->remoteData()->user().id;
    const QString bottleCount = tr("Bottle count");

    // Charts 1 and 2 are left out when the last refresh counted nothing, while 3 and 4 are there
    // in any case. The numbers are fixed, so a page without the first two starts at 3.
    QList<StatisticsChart> charts;
    if (!appellationChartRows.isEmpty()) {
        charts.append({1, StatisticsChart::Pie,
                       tr("See the distribution of bottles by appellation (with dynamic filter and selection)"),
                       tr("Appellation"), bottleCount, appellationChartRows});
    }
    if (!colorChartRows.isEmpty()) {
        charts.append({2, StatisticsChart::Pie,
                       tr("See the distribution of bottles by color (with dynamic filter and selection)"), tr("Color"),
                       bottleCount, colorChartRows});
    }
    charts.append({3, StatisticsChart::Pie, tr("See the distribution of bottles by origin (on the full cellar)"),
                   tr("Origin"), bottleCount, statistics.bottlesByOrigin(userId)});
    charts.append({4, StatisticsChart::Line, tr("See the evolution of the cellar"), tr("Date"),
                   tr("number of bottles in stock"), statistics.stockByMonth()});

    std::optional<FileWriteFailure> failure;
    const QString path = writeStatisticsPage(statisticsPage(cave().name(), charts), failure);
    openPage(path, failure);
}

void CaveWidget::printCellar()
{
    ficmodif dialog(tr("How do you print your cellar ?"), ficmodif::Print,
                    {QCoreApplication::translate("ficmodif", "Print Wine / Bottles")});
    if (!dialog.execOver(*this))
        return;
    // An answer that does not hold exactly eleven values gives no options, and nothing is printed,
    // just as when the dialog is cancelled.
    const std::optional<PrintOptions> options = PrintOptions::fromAnswer(dialog.result);
    if (!options)
        return;

    const QString path = pixmapFilePath("tavnoltmpprint.html");
    std::optional<FileWriteFailure> failure;
    {
        // The inner block ends the life of this box before openPage runs, which may show a failure
        // or start another program.
        const WaitBox wait(message, tr("Printing..."));
        failure = writePageFile(path, cellarListPage(cave(), ui->sa_cave->viewGroups(), &exclusionFilter, *options));
    }
    openPage(path, failure);
}

void CaveWidget::printBottle()
{
    // Only the first selected bottle gets a sheet, however many are selected. An id without a
    // bottle ends the print before a file is written.
    const Bottle *bottle = cave().bottle(firstSelectedId());
    if (!bottle)
        return;

    const QString path = pixmapFilePath("tavnoltmpprintbot.html");
    std::optional<FileWriteFailure> failure;
    {
        const WaitBox wait(message, tr("Printing..."));
        const QImage label = LabelPictures::cached({bottle->getVinId(), uint(bottle->getMillesime())});
        failure = writePageFile(path, bottleSheetPage(*bottle, label, Application::instance()->database()));
    }
    openPage(path, failure);
}

/*
 * Consumes bottles tag by tag under a shared date, score and comment. pb_conso_slot() resets the
 * form, consom() records each tag and lists it, and pb_conso_term_slot() goes back to the cellars
 * page and uses that list to decide whether open tabs must read their bottles again.
 */
#include "application.h"
#include "batchconsumption.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "exceptions.h"
#include "paths.h"
#include "storagefailure.h"
#include "ui_caveswidget.h"
#include "widgethelpers.h"

#include <QScopeGuard>

void CavesWidget::pb_conso_slot()
{
    ui->l_conso->setPixmap(QPixmap(":/img/icobleunok.png"));
    ui->l_conso_txt->setText(tr("Waiting for tag"));
    ui->l_conso_2->setPixmap(QPixmap(":/img/pigtag48.png"));
    ui->tw_tag->clear();
    // The argument is ignored: the picture follows the score still selected in the box, which is
    // not reset.
    currentIndexChanged_slot(0);
    ui->lab_com->clear();
    ui->l_error_add_2->clear();
    ui->dateEdit->setDate(QDate::currentDate());
    ui->timeEdit->setTime(QTime::currentTime());
    setPage(BatchConsumptionPage);
}

void CavesWidget::currentIndexChanged_slot(int)
{
    ui->lab_img->setPixmap(QPixmap(":/img/note" + ui->cb_note->currentText() + ".gif"));
}

void CavesWidget::consom(const QString &serial)
{
    // Read anew for each tag, so a changed date, score or comment applies to the tags that follow.
    const BatchConsumption::Note note{QDateTime(ui->dateEdit->date(), ui->timeEdit->time()),
                                      ui->cb_note->currentText().toInt(), ui->lab_com->toPlainText()};
    try {
        // Zero means no bottle was consumed, so no row is added.
        if (BatchConsumption(Application::instance()->database()).consume(serial, note) == 0)
            return;
    } catch (const SqlException &failure) {
        showMessageBox(storageFailureTextOr(failure, databaseFilePath(), QString::fromLocal8Bit(failure.what())));
        return;
    }
    auto *row = new QTreeWidgetItem(ui->tw_tag, {serial.trimmed()});
    row->setIcon(0, QIcon(":/img/tagid.png"));
    ui->tw_tag->scrollToItem(row);
}

void CavesWidget::pb_conso_term_slot()
{
    const bool consumed = ui->tw_tag->topLevelItemCount() > 0;
    setPage(CellarsPage);
    // Lets the page change be drawn before the rebuild occupies the thread.
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    refresh();
    // An open tab would still offer the consumed bottles as present.
    if (consumed) {
        for (CaveWidget *tab : std::as_const(cellarTabs))
            tab->refreshBottles(true);
    }
    QCoreApplication::processEvents();
}

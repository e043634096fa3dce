#include "application.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "exceptions.h"
#include "localdata.h"
#include "paths.h"
#include "signout.h"
#include "synchro.h"
#include "synchrothread.h"
#include "texthelpers.h"
#include "ui_caveswidget.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>

namespace {

constexpr int recoveryNoticeMs = 2000;
/// Long enough to be read: the login page follows at once.
constexpr int keptChangesNoticeMs = 6000;
constexpr int actionColumnWidth = 180;

/// Whether the file holds the profile of the account signed in, which then takes the profile's details; with nobody
/// signed in, whether it holds one at all. A sign-in goes on as the account typed, never as one that the file kept.
bool hasStoredProfile()
{
    RemoteData *remote = Application::instance()->remoteData();
    const UserProfile current = remote->user();
    // A file that cannot even be opened holds no profile, and the start-up has told the user why.
    try {
        if (!CSynchro(Application::instance()->database()).loadProfile(remote))
            return false;
    } catch (const SqlException &) {
        return false;
    }
    if (current.id == 0 || remote->user().id == current.id)
        return true;
    remote->setUser(current);
    return false;
}

/// What a sign-out says of the changes that its failed synchronisation left in the file. The next sign-in sends
/// them, unless the same failure comes again.
QString keptChangesNotice(const SynchroThread &run)
{
    if (run.leftRecordsTooLarge())
        return CavesWidget::tr(
            "The synchronisation failed: your changes are kept on this computer. One or more records "
            "are too large for the portal: they are sent only once this account signs in again and "
            "their text is shortened.");
    // The box has said what to do with the file.
    if (!run.storageFailure().isEmpty())
        return CavesWidget::tr("The synchronisation failed: your changes are kept on this computer.");
    return CavesWidget::tr("The synchronisation failed: your changes are kept on this computer and will be sent when "
                           "this account signs in again.");
}

/// Counts the end of a synchronisation as under way while it lives.
class EndingScope
{
public:
    explicit EndingScope(int &endings) : m_endings(endings) { ++m_endings; }
    ~EndingScope() { --m_endings; }
    Q_DISABLE_COPY_MOVE(EndingScope)

private:
    int &m_endings;
};

} // namespace

QString CavesWidget::localDatabaseVersion() const
{
    if (QFileInfo(databaseFilePath()).size() > 1) {
        if (const std::optional<QString> version = LocalData(Application::instance()->database()).schemaVersion())
            return *version;
    }
    return TAVERNOL_VERSION;
}

void CavesWidget::pb_maj_slot()
{
    if (syncThread)
        return;
    // Read first: when it throws, the page keeps its buttons.
    const QString from = localDatabaseVersion();

    ui->pb_maj->hide();
    ui->pb_backmaj->hide();
    ui->pb_majnok->hide();
    ui->w_maj_central->show();
    ui->majbar->show();

    RemoteData *remote = Application::instance()->remoteData();
    syncThread = new SynchroThread(remote, this);
    syncThreadEnded = false;
    connect(syncThread, &SynchroThread::killme, this, &CavesWidget::delete_syncth_slot);
    syncThread->setUser(remote->user());
    syncThread->setVersions(from, TAVERNOL_VERSION);

    ui->majlist->clear();
    ui->majlist->setColumnCount(1);
    ui->majlist->setSelectionMode(QAbstractItemView::NoSelection);
    ui->majlist->setWordWrap(true);
    ui->majlist->setSortingEnabled(false);
    ui->majlist->setHeaderLabels({tr("Action")});
    ui->majlist->setColumnWidth(0, actionColumnWidth);
    ui->majlist->header()->setStretchLastSection(true);

    connect(syncThread, &SynchroThread::message, this, &CavesWidget::beginNewAction);
    connect(syncThread, &SynchroThread::finishedTh, this, &CavesWidget::endOK);
    connect(syncThread, &SynchroThread::cancelled, this, &CavesWidget::endNOK);
    ui->majbar->setMinimum(0);
    ui->majbar->setValue(0);
    connect(syncThread, &SynchroThread::setNbEtapes, ui->majbar, &QProgressBar::setMaximum);
    connect(syncThread, &SynchroThread::nextEtape, this, &CavesWidget::incValue);

    readerThread.stop_reader();
    dropUnsentOrderBottles();
    syncThread->start();
}

void CavesWidget::beginNewAction(const QString &action)
{
    auto *item = new QTreeWidgetItem(ui->majlist, {action});
    item->setToolTip(0, action);
    ui->majlist->scrollToBottom();
}

void CavesWidget::incValue()
{
    ui->majbar->setValue(ui->majbar->value() + 1);
}

void CavesWidget::endOK()
{
    {
        const EndingScope ending(syncEndings);
        ui->majbar->setValue(ui->majbar->maximum());
        ui->majlist->scrollToBottom();
        ui->pb_maj->show();
        ui->pb_backmaj->show();
        ui->w_maj_central->hide();
        closeTabsAfterSynchronisation();
        setPage(CellarsPage);
    }
    if (syncThreadEnded)
        finishSynchronisation();
}

void CavesWidget::endNOK()
{
    {
        const EndingScope ending(syncEndings);
        ui->majlist->scrollToBottom();
        ui->majbar->hide();
        ui->pb_majnok->show();
        closeTabsAfterSynchronisation();
        if (const QString failure = syncThread->storageFailure(); !failure.isEmpty())
            Application::showStorageFailure(failure, window()); // in front of the window, which waits for it

        if (disconnecting) {
            const QPixmap icon(":/img/i.png");
            RemoteData &remote = *Application::instance()->remoteData();
            if (!QFile::exists(databaseFilePath())) {
                infoMessage.popup(icon, tr("An error occured but it failed to send recovery information"),
                                  recoveryNoticeMs);
            } else {
                infoMessage.popup(icon, tr("An error occured. Sending recovery informations"), recoveryNoticeMs);
                // Whether the portal took the copy or not, the file stays and holds what did not go up.
                if (SignOut::sendRecoveryCopy(remote) == SignOut::RecoveryOutcome::CannotRead)
                    infoMessage.popup(icon, tr("An error occured but it failed to send recovery information"),
                                      recoveryNoticeMs);
                else
                    infoMessage.popup(icon, keptChangesNotice(*syncThread), keptChangesNoticeMs);
            }
        }
    }
    if (syncThreadEnded)
        finishSynchronisation();
}

void CavesWidget::delete_syncth_slot()
{
    syncThreadEnded = true;
    if (syncEndings == 0)
        finishSynchronisation();
}

void CavesWidget::finishSynchronisation()
{
    if (!syncThread)
        return;
    delete syncThread; // waits for its run to return
    syncThread = nullptr;
    syncThreadEnded = false;
    // The run may have made the tables, or changed them.
    Application::instance()->recordChanges();

    if (!closing) {
        if (disconnecting) {
            finishSignOut();
        } else if (hasStoredProfile()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            refresh();
            QCoreApplication::processEvents();
        }
        readerThread.restart();
    }
    // Only now may the window close.
    emit synchroend();
}

void CavesWidget::finishSignOut()
{
    disconnecting = false;
    // Still signed in: the account's pages stay, and so does whatever it has set aside for its orders.
    if (const QString failure = SignOut::forgetUser(*Application::instance()->remoteData()); !failure.isEmpty()) {
        setPage(CellarsPage);
        refresh();
        Application::showFailure(tr("Signing out"), failure, window());
        return;
    }
    forgetOrderBottles();
    setLoginEnabled(true);
    ui->le_login->clear();
    ui->le_mdp->clear();
    ui->l_error->clear();
    setPage(LoginPage);
    // The next account reads the news from their top, not where this one left them.
    ui->scrollAreaBreakingNews->verticalScrollBar()->setValue(0);
    // As at the first start. The button that signed out had the keyboard and went with its page, and typed keys
    // would go nowhere until a Tab put them, the password too, in the account field.
    ui->le_login->setFocus(Qt::OtherFocusReason);
}

void CavesWidget::closeTabsAfterSynchronisation()
{
    for (int index = ui->tw_cave->count() - 1; index >= 0; --index) {
        QWidget *tab = ui->tw_cave->widget(index);
        if (tab == ui->tab_accueil)
            continue;
        ui->tw_cave->removeTab(index);
        tab->hide();
        tab->disconnect(this);
        tab->deleteLater();
    }
    cellarTabs.clear();
}

void CavesWidget::pb_majnok_slot()
{
    ui->pb_maj->show();
    ui->pb_backmaj->setVisible(hasStoredProfile());
    ui->w_maj_central->hide();
}

void CavesWidget::disconnect_slot()
{
    if (syncThread)
        return;
    disconnecting = true;
    setPage(UpdatePage);
    pb_maj_slot();
}

bool CavesWidget::synchroniseBeforeClose()
{
    if (syncThread)
        return true;
    if (!hasStoredProfile())
        return false;
    setPage(UpdatePage);
    pb_maj_slot();
    return syncThread != nullptr;
}

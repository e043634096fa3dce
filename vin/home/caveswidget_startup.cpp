#include "application.h"
#include "caveswidget.h"
#include "exceptions.h"
#include "flux.h"
#include "localconnection.h"
#include "loginflow.h"
#include "paths.h"
#include "storagefailure.h"
#include "synctables.h"
#include "texthelpers.h"
#include "ui_caveswidget.h"
#include "versioncheck.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int synchronisationDelayMs = 100;
constexpr int versionCheckDelayMs = 500;
constexpr int startupFailureMs = 5000;

/// What is wrong with the local file before anything is read from it.
struct StartupStorage
{
    StorageFailure problem = StorageFailure::None;
    /// The file is damaged, newer, held by another program, or cannot even be opened, as in a read-only folder
    /// without one: the program cannot work.
    bool unusable = false;
    /// The version that wrote a newer file.
    QString version = {};

    QString text() const { return storageFailureText(problem, databaseFilePath(), version); }
};

StartupStorage startupStorage()
{
    // SQLite would only say that it cannot open the file, as it says of a folder that cannot be written.
    if (const QFileInfo folder(QFileInfo(databaseFilePath()).path()); folder.exists() && !folder.isDir())
        return {StorageFailure::NotAFolder, true};
    // SQLite would only say that it cannot open a folder in the file's place, which is no database of ours.
    if (const QFileInfo file(databaseFilePath()); file.exists() && !file.isFile())
        return {StorageFailure::Damaged, true};
    // Opened without the triggers that record the user's changes, which a file that must stay as it is never gets.
    QSqlDatabase database;
    try {
        database = localConnection();
    } catch (const SqlException &failure) {
        const StorageFailure kind = storageFailureOf(failure);
        return {kind == StorageFailure::None ? StorageFailure::Damaged : kind, true};
    }
    const StorageFailure problem = storageProblem(database, readColumns());
    if (problem == StorageFailure::Newer)
        return {problem, true, newerFileVersion(database)};
    const bool unusable = problem == StorageFailure::Damaged || problem == StorageFailure::InUse;
    if (!unusable)
        Application::instance()->recordChanges();
    return {problem, unusable};
}

} // namespace

void CavesWidget::initSlot()
{
    // On a slow machine the timer runs out before the window is shown, and what the start-up shows needs it.
    if (!window()->isVisible()) {
        startupWaitsForWindow = true;
        return;
    }
    RemoteData &remote = *Application::instance()->remoteData();
    try {
        // A file that the user must mend first is left as it is: a damaged one is not opened further, and a
        // read-only one is only read. Without a file there is nothing to read. The box waits for the user over the
        // main window, whatever the splash screen does meanwhile.
        const StartupStorage storage = startupStorage();
        if (storage.problem != StorageFailure::None)
            Application::showStorageFailure(storage.text(), window());
        if (storage.unusable) {
            QSqlDatabase::database(localConnectionName, false).close();
            failStartup();
            // The user has read why; whatever closes late must not keep the program going.
            Application::exitWithFailure();
            return;
        }
        StartupChoice choice = chooseStartup(Application::instance()->database(), remote);
        if (storage.problem == StorageFailure::ReadOnly && choice == StartupChoice::Synchronise)
            choice = StartupChoice::WorkOffline;
        switch (choice) {
        case StartupChoice::Synchronise:
            setPage(UpdatePage);
            QTimer::singleShot(synchronisationDelayMs, this, &CavesWidget::pb_maj_slot);
            break;
        case StartupChoice::WorkOffline:
            setPage(CellarsPage);
            refresh();
            break;
        case StartupChoice::Login:
            if (remote.hasError()) {
                ui->l_error->setText(remote.errorMessage());
                setLoginEnabled(true);
            }
            setPage(LoginPage);
            QTimer::singleShot(synchronisationDelayMs, ui->le_login, qOverload<>(&QWidget::setFocus));
            break;
        }
        firstPageChosen = true;
    } catch (SqlException &failure) {
        const QString text = storageFailureTextOr(failure, databaseFilePath(), QString::fromLocal8Bit(failure.what()));
        infoMessage.popup(literalRichText(text), startupFailureMs);
        failStartup();
        forwardException(__FILE__, __LINE__, failure);
    }
    QTimer::singleShot(versionCheckDelayMs, this, &CavesWidget::verif_version);
}

void CavesWidget::failStartup()
{
    startupFailure = true;
    close_ask();
}

void CavesWidget::pb_demarrer_slot()
{
    const QString login = ui->le_login->text();
    const QString password = ui->le_mdp->text();
    if (const std::optional<LoginFlow::Outcome> refusal = LoginFlow::checkForm(login, password)) {
        refuseLogin(refusal->error, refusal->focus == LoginFlow::PasswordField ? ui->le_mdp : ui->le_login);
        return;
    }

    ui->l_error->clear();
    setLoginEnabled(false);
    // The portal is asked while the events go on, and a failure of any kind gives the controls back.
    const QPointer alive(this);
    struct Restore
    {
        QPointer<CavesWidget> page;
        bool done = false;
        ~Restore()
        {
            if (page && !done)
                page->setLoginEnabled(true);
        }
    } restore{alive};

    RemoteData &remote = *Application::instance()->remoteData();
    const LoginFlow::Outcome outcome = LoginFlow(remote).signIn(login, password);
    if (!alive)
        return;
    if (!outcome.succeeded()) {
        refuseLogin(outcome.error, ui->le_login);
        return;
    }
    restore.done = true;
    remote.setUser(outcome.profile);
    setPage(UpdatePage);
    pb_maj_slot();
}

void CavesWidget::refuseLogin(const QString &reason, QWidget *focus)
{
    ui->l_error->setText(reason);
    setLoginEnabled(true);
    focus->setFocus();
}

void CavesWidget::verif_version()
{
    const QPointer alive(this);
    const QStringList reply =
        Application::instance()->remoteData()->getLastVersion(portalArchitecture, TAVERNOL_VERSION);
    if (!alive)
        return;
    const std::optional<VersionCheck::NewVersion> newer = VersionCheck::newerVersion(reply);
    if (!newer)
        return;

    const Qt::WindowModality modality = infoMessage.windowModality();
    infoMessage.setWindowModality(Qt::ApplicationModal);
    infoMessage.popup(QPixmap(":/img/i.png"), VersionCheck::announcement(newer->address), 0);
    infoMessage.setWindowModality(modality);
    VersionCheck::storeReleaseNotes(newer->notes);
}

void CavesWidget::pb_viewnotice_slot()
{
    QDesktopServices::openUrl(Flux::publicPageUrl("/downloads/guide_utilisateur_tavernol.pdf"));
}

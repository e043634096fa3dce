#include "fileopener.h"

#include "message.h"
#include "texthelpers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int noticeMs = 8000;

/// The window that asks: the active one, or else the main window, which a dialog that has just closed leaves
/// inactive for a moment.
QWidget *askingWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

/// What the launcher's exit says of the page.
enum class Outcome { Opened, NotOpened, Unsure };

Outcome outcomeOf(const QString &program, QProcess::ExitStatus exit, int status)
{
    // xdg-open ends with 4 when the program that it started in the foreground ends with an error status: that program
    // had the page, and may have run for hours. It also ends so when the desktop's own opener failed, for want of a
    // program for the page among others.
    constexpr int openerFailed = 4;
    if (exit != QProcess::NormalExit)
        return Outcome::NotOpened;
    if (status == 0)
        return Outcome::Opened;
    return QFileInfo(program).fileName() == "xdg-open" && status == openerFailed ? Outcome::Unsure : Outcome::NotOpened;
}

/// The program that opens files on this desktop: the one Qt would start, among those it knows.
QString launcher()
{
    for (const char *name : {"xdg-open", "google-chrome", "firefox", "mozilla", "opera"}) {
        if (QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

FileOpener::FileOpener()
{
    QDesktopServices::setUrlHandler("file", this, "openUrl");
}

FileOpener::~FileOpener()
{
    QDesktopServices::unsetUrlHandler("file");
    // A launcher may wait for the browser it started, which outlives the program.
    for (QProcess *process : findChildren<QProcess *>()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
    delete m_notice;
}

void FileOpener::openUrl(const QUrl &url)
{
    const QPointer<QWidget> window = askingWindow();
    const QString program = launcher();
    if (program.isEmpty()) {
        finish(url, false, window);
        return;
    }
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [=, this](int status, QProcess::ExitStatus exit) {
        process->deleteLater();
        switch (outcomeOf(program, exit, status)) {
        case Outcome::Opened:
            return finish(url, true, window);
        case Outcome::NotOpened:
            return finish(url, false, window);
        case Outcome::Unsure:
            return askForBrowser(url, window);
        }
    });
    connect(process, &QProcess::errorOccurred, this, [=, this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        finish(url, false, window);
    });
    process->start(program, {url.toString(QUrl::FullyEncoded)});
}

void FileOpener::askForBrowser(const QUrl &url, const QPointer<QWidget> &window)
{
    // A browser was there to fail only where the user names one or the desktop has one for the pages.
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return finish(url, true, window);
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty())
        return finish(url, false, window);
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [=, this](int status, QProcess::ExitStatus exit) {
        process->deleteLater();
        const bool registered =
            exit == QProcess::NormalExit && status == 0 && !process->readAllStandardOutput().trimmed().isEmpty();
        finish(url, registered, window);
    });
    connect(process, &QProcess::errorOccurred, this, [=, this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        finish(url, false, window);
    });
    process->start(query, {"query", "default", "text/html"});
}

void FileOpener::finish(const QUrl &url, bool opened, const QPointer<QWidget> &window)
{
    if (!opened) {
        // Over the window that asked, in its style, when it is still there.
        if (!m_notice || m_notice->parentWidget() != window) {
            delete m_notice;
            m_notice = new Message(window);
            // Unframed, as the program's other notices.
            m_notice->setWindowFlags(Qt::SplashScreen);
        }
        m_notice->popup(QPixmap(":/img/i.png"),
                        literalRichText(tr("The page could not be opened. It was written to\n%1")
                                            .arg(QDir::toNativeSeparators(url.toLocalFile()))),
                        noticeMs);
    }
    emit handled(url, opened);
}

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

/// Whether the launcher's exit says that it could not open the page. xdg-open ends with 4 when the program that it
/// started in the foreground ends with an error status: that program had the page, and may have run for hours.
bool couldNotOpen(const QString &program, QProcess::ExitStatus exit, int status)
{
    constexpr int startedProgramFailed = 4;
    if (exit != QProcess::NormalExit)
        return true;
    return status != 0 && !(QFileInfo(program).fileName() == "xdg-open" && status == startedProgramFailed);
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
        finish(url, !couldNotOpen(program, exit, status), window);
    });
    connect(process, &QProcess::errorOccurred, this, [=, this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        finish(url, false, window);
    });
    process->start(program, {url.toString(QUrl::FullyEncoded)});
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

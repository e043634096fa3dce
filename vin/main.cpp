#include "application.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "consoleoptions.h"
#include "fileopener.h"
#include "pc.h"

#include <QPropertyAnimation>
#include <QSplashScreen>
#include <QTimer>

namespace {

constexpr int splashOpeningMs = 1000;
constexpr int splashLingerMs = 800;

/// Opens the splash from a band across its middle.
void unfold(QSplashScreen &splash)
{
    const QRect whole = splash.geometry();
    auto *animation = new QPropertyAnimation(&splash, "geometry", &splash);
    animation->setDuration(splashOpeningMs);
    animation->setEasingCurve(QEasingCurve::OutExpo);
    animation->setStartValue(QRect(whole.left(), whole.center().y(), whole.width(), 0));
    animation->setEndValue(whole);
    animation->start();
    splash.show();
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> status = runConsoleOptions(argc, argv))
        return *status;

    Application application(argc, argv);
    application.installTranslations(QLocale::system().name());
    // Says where a printed page is when no program opens it.
    const FileOpener pages;

    QSplashScreen splash(QPixmap(":/img/splash.png"), Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    unfold(splash);
    Application::processEvents();

    pc window;
    Application::processEvents();
    window.show();
    // Armed first: what the window shows meanwhile may wait for the user, and must not stay under the splash.
    QTimer::singleShot(splashLingerMs, &splash, &QWidget::close);
    Application::processEvents();

    // On a slow machine the start-up may have run, and failed, before the event loop.
    const int status = window.homePage()->startupFailed() ? EXIT_FAILURE : Application::exec();
    readerThread.stop_reader();
    // A run has no event loop: this ends none in progress, and the thread's destructor waits for it.
    readerThread.quit();
    // A start-up that could not use the local file ends in failure, once the user has read why.
    return window.homePage()->startupFailed() ? EXIT_FAILURE : status;
}

#include "application.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "consoleoptions.h"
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

    QSplashScreen splash(QPixmap(":/img/splash.png"), Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    unfold(splash);
    Application::processEvents();

    pc window;
    Application::processEvents();
    window.show();
    Application::processEvents();
    QTimer::singleShot(splashLingerMs, &splash, &QWidget::close);

    const int status = Application::exec();
    readerThread.stop_reader();
    // A run has no event loop: this ends none in progress, and the thread's destructor waits for it.
    readerThread.quit();
    // A start-up that could not use the local file ends in failure, once the user has read why.
    return window.homePage()->startupFailed() ? EXIT_FAILURE : status;
}

#include "pc.h"

#include "application.h"
#include "cartethread.h"
#include "caveswidget.h"
#include "message.h"
#include "paths.h"
#include "portalpage.h"
#include "storagefailure.h"
#include "texthelpers.h"
#include "ui_pc.h"
#include "widgethelpers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int statusMs = 2000;
constexpr int helpFailureMs = 5000;

QSettings windowSettings()
{
    return QSettings("kvx_stock", "general");
}

} // namespace

pc::pc(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(std::make_unique<Ui::pcClass>()), cavesWidget(new CavesWidget(this)),
      message(new Message(this))
{
    if (objectName().isEmpty())
        setObjectName("pcClass");
    ui->setupUi(this);
    menuBar()->hide();
    statusBar()->show();

    connect(&readerThread, &CarteThread::connected, this, &pc::updateMenu);
    connect(&readerThread, &CarteThread::disconnected, this, &pc::updateMenu);
    connect(&readerThread, &CarteThread::detected, this, &pc::detect_tag);

    ui->gl_central->addWidget(cavesWidget);
    createActions();
    createMenus();
    statusBar()->hide();
    readSettings();
    // The frame is known only once the window is shown: a size that fills a small screen hangs off it once the
    // window manager adds the title bar, which the window restored from maximised also shows.
    keepFramedOnScreen(*this);
    updateMenu();

    setWindowIcon(QIcon(":/img/logo.ico"));
    setWindowTitle("MORVANE Tavernol v" TAVERNOL_VERSION);

    connect(this, &pc::detected, cavesWidget, &CavesWidget::detect_tag);
    connect(cavesWidget, &CavesWidget::synchroend, this, &pc::treateCloseEvent);
    connect(cavesWidget, &CavesWidget::close_me, this, &QWidget::close);
    QMetaObject::invokeMethod(&readerThread, &CarteThread::restart, Qt::QueuedConnection);
}

pc::~pc()
{
    writeSettings();
}

void pc::createActions()
{
    quitAct = new QAction(QIcon(":/img/exit.png"), tr("&Quit"), this);
    quitAct->setShortcut(tr("Ctrl+Q"));
    quitAct->setStatusTip(tr("Exit the application"));
    connect(quitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    connectAct = new QAction(QIcon(":/img/connect.png"), tr("Connection"), this);
    connectAct->setStatusTip(tr("Connect device"));
    connect(connectAct, &QAction::triggered, this, &pc::connect_target);

    disconnectAct = new QAction(QIcon(":/img/disconnect.png"), tr("Disconnection"), this);
    disconnectAct->setStatusTip(tr("Disconnect device"));
    connect(disconnectAct, &QAction::triggered, this, &pc::disconnect_target);

    onlineHelpAct = new QAction(tr("&Online help"), this);
    onlineHelpAct->setStatusTip(tr("Online help?"));
    connect(onlineHelpAct, &QAction::triggered, this, &pc::onlineHelp);

    aboutAct = new QAction(tr("A&bout Tavernol"), this);
    aboutAct->setStatusTip(tr("About Tavernol?"));
    connect(aboutAct, &QAction::triggered, this, &pc::about);
}

void pc::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(quitAct);
    readerMenu = menuBar()->addMenu(tr("&Tag reader"));
    readerMenu->addAction(connectAct);
    readerMenu->addAction(disconnectAct);
    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(aboutAct);
    helpMenu->addAction(onlineHelpAct);
}

void pc::detect_tag(const QString &serial, int res)
{
    if (res == 0)
        emit detected(serial);
    else if (!cavesWidget->isSynchronising()) // the reader stays stopped until the synchronisation ends
        readerThread.restart();
}

void pc::updateMenu()
{
    const bool open = readerThread.reader().is_open();
    connectAct->setEnabled(!open);
    disconnectAct->setEnabled(open);
    statusBar()->showMessage(open ? tr("Device connected") : tr("Device disconnected"), statusMs);
}

void pc::connect_target()
{
    readerThread.restart();
}

void pc::disconnect_target()
{
    readerThread.stop_reader();
}

void pc::about()
{
    QMessageBox::about(this, tr("About"), "<b>Tavernol</b>");
}

void pc::onlineHelp()
{
    if (const std::optional<QString> failure = openPortalPage(this, &RemoteData::getLinkFAQ))
        message->popup(QPixmap(":/img/error.png"), literalRichText(*failure), helpFailureMs);
}

void pc::treateCloseEvent()
{
    if (!pendingClose)
        return;
    forceClose = true;
    // The final synchronisation is over, and the program ends with its window. Left to Qt's count of the windows
    // still shown, it was seen to run on without any after a failure box, under load.
    if (close() && QGuiApplication::quitOnLastWindowClosed())
        QCoreApplication::exit(EXIT_SUCCESS);
}

void pc::closeEvent(QCloseEvent *event)
{
    pendingClose = true;
    // After a failed start-up there is nothing to send, and the file must not be touched.
    if (forceClose || cavesWidget->startupFailed()) {
        event->accept();
        return;
    }
    // The running synchronisation is the final one, whether or not the portal still answers.
    if (cavesWidget->isSynchronising()) {
        event->ignore();
        return;
    }
    // A file that can only be read takes nothing from a synchronisation: the start-up ran none, and neither does the
    // close, which would only show the box about the file once more.
    if (!storageWritable(databaseFilePath())) {
        event->accept();
        return;
    }
    const QPointer alive(this);
    const bool answers = Application::instance()->remoteData()->isAlive(RemoteData::AliveTimeout);
    if (!alive)
        return;
    if (forceClose) {
        event->accept();
        return;
    }
    if (answers && cavesWidget->synchroniseBeforeClose())
        event->ignore();
    else
        event->accept();
}

void pc::readSettings()
{
    QSettings settings = windowSettings();
    bool maximised = settings.value("showMaximized", false).toBool();
    QRect frame(settings.value("pos", QPoint(200, 200)).toPoint(), settings.value("size", QSize(800, 600)).toSize());
    // A small screen, or a screen gone since, must not leave the window partly out of reach.
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The size is the inside of the window: with its title bar, a window as high as the screen would hang off
        // its bottom edge, as the default one does on an 800 by 600 screen. Such a screen is filled instead.
        maximised = maximised || frame.height() >= available.height();
        frame.setSize(frame.size().boundedTo(available.size()));
        frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
        frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    }
    // Also the geometry that a maximised window is restored to: without it, that would be the form's size, which
    // the next close would store.
    move(frame.topLeft());
    resize(frame.size());
    // Shown by the caller: shown here, the window would start the start-up before the splash's closing is armed.
    if (maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void pc::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (windowState() == Qt::WindowNoState)
        normalFrameOffset = geometry().topLeft() - pos();
}

void pc::writeSettings()
{
    QSettings settings = windowSettings();
    // Maximised, the window keeps the place and size that it had last before, or was given at the start. Qt tells
    // where its inside was; the place stored is that of its frame.
    const QRect normal = isMaximized() ? normalGeometry().translated(-normalFrameOffset) : QRect(pos(), size());
    if (normal.isValid()) {
        settings.setValue("pos", normal.topLeft());
        settings.setValue("size", normal.size());
    }
    settings.setValue("showMaximized", isMaximized());
}

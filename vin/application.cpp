#include "application.h"

#include "exceptions.h"
#include "fieldwheel.h"
#include "localconnection.h"
#include "logger.h"
#include "paths.h"
#include "storagefailure.h"
#include "syncchanges.h"

#include <QMessageBox>
#include <QThread>
#include <QToolTip>
#include <QTranslator>

#include <algorithm>

namespace {

constexpr int busyTimeoutMs = 2000;

/// The screens paint light backgrounds of their own, on which the colours of a dark desktop theme cannot be read.
QPalette housePalette()
{
    const QColor window(0xf4, 0xf4, 0xf1);
    QPalette palette(window, window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf4, 0xf7, 0xf1));
    palette.setColor(QPalette::Highlight, QColor(0x63, 0x88, 0x4d));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x45, 0x6b, 0x30));
    palette.setColor(QPalette::PlaceholderText, Qt::gray);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Qt::gray);
    return palette;
}

/// The window that a report box belongs to: the active one, or what holds it when that is the splash screen or a
/// notice, which close by themselves and would take the box along. None when that window is gone.
QWidget *reportParent()
{
    QWidget *window = QApplication::activeWindow();
    while (window && (window->windowType() == Qt::SplashScreen || window->windowType() == Qt::Tool))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

/// Whether a window that the user works in is still shown.
bool workingWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && !window->parentWidget()
               && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
    });
}

void showFailureBox(const QString &title, const QString &text, QWidget *parent = nullptr)
{
    // On the heap: the parent may be destroyed while the box turns the event loop.
    auto *box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok,
                                parent && parent->window()->isVisible() ? parent->window() : reportParent());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->exec();
    // Told after the last window closed, the user has nothing left to end the program with.
    if (!workingWindowShown())
        Application::exitWithFailure();
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_connection(QSqlDatabase::addDatabase("QSQLITE", localConnectionName))
{
    setApplicationName("Tavernol");
    setOrganizationName("Morvane");
    setOrganizationDomain("morvane.example");
    setApplicationVersion(TAVERNOL_VERSION);
    setDesktopFileName("tavernol");
    setStyle("Fusion");
    setPalette(housePalette());
    // Tool tips take their colours from the desktop theme, not from the application's palette.
    QToolTip::setPalette(housePalette());
    installEventFilter(new FieldWheelGuard(this));
    // Qt's own ending with the last window is called off by any window shown after it, a passing notice or tool tip
    // among them, and the program would then run on with no window to close: it ends here instead.
    connect(this, &QGuiApplication::lastWindowClosed, this, [] {
        if (quitOnLastWindowClosed())
            exit(EXIT_SUCCESS);
    });
    m_connection.setDatabaseName(databaseFilePath());
    // Another program that holds the file is waited for this long, not the driver's five seconds a statement, before
    // the user is told of it: the window does not answer meanwhile.
    m_connection.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
}

Application::~Application() = default;

QSqlDatabase &Application::database()
{
    if (!m_connection.isOpen()) {
        m_connection = localConnection();
        recordChanges();
    }
    return m_connection;
}

void Application::recordChanges()
{
    try {
        SyncChanges::recordOn(database());
    } catch (const SqlException &) {
        // A file that cannot be written takes no changes either, and one that cannot be read is reported where it is
        // opened for the user.
    }
}

void Application::installTranslations(const QString &localeName)
{
    const QString ours = ":/ts/tavernol_";
    for (const QString &catalogue : {QString(":/ts/qtbase_"), ours}) {
        auto *translator = new QTranslator(this);
        // The English texts are the sources; their own catalogue only gives their counts a singular and a plural.
        if (translator->load(catalogue + localeName) || (catalogue == ours && translator->load(ours + "en")))
            installTranslator(translator);
        else
            delete translator;
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

void Application::reportCurrentException()
{
    Logger *logger = defaultLogger();
    try {
        throw;
    } catch (const SqlException &e) {
        LogSite(__FILE__, __LINE__, logger).fatal("SQL Exception thrown: %s:%d: %s", e.file(), e.line(), e.what());
        LogSite(__FILE__, __LINE__, logger).fatal("\tmessage: %s", e.text());
        LogSite(__FILE__, __LINE__, logger).fatal("\tcode:    %d", e.number());
        // The user can mend a file that is read-only, full or damaged, once told so in words of their own.
        if (const QString text = storageFailureText(storageFailureOf(e), databaseFilePath()); !text.isEmpty())
            QMetaObject::invokeMethod(this, [text] { showStorageFailure(text); });
        else
            reportFailure(tr("SQL failure"), e);
    } catch (const NetworkException &e) {
        LogSite(__FILE__, __LINE__, logger).fatal("Network exception thrown: %s:%d: %s", e.file(), e.line(), e.what());
        LogSite(__FILE__, __LINE__, logger).fatal("\tmessage: %s", qPrintable(e.errorString()));
        LogSite(__FILE__, __LINE__, logger).fatal("\tcode:    %d", int(e.error()));
        reportFailure(tr("Network failure"), e);
    } catch (const GenericException &e) {
        LogSite(__FILE__, __LINE__, logger).fatal("Generic exception thrown: %s:%d: %s", e.file(), e.line(), e.what());
        reportFailure(tr("Generic failure"), e);
    } catch (const std::exception &e) {
        LogSite(__FILE__, __LINE__, logger).fatal("Standard exception thrown: %s", e.what());
        reportFailure(tr("Standard failure"), e);
    } catch (...) {
        LogSite(__FILE__, __LINE__, logger).fatal("Unmanaged exception thrown!");
        QMetaObject::invokeMethod(this, [] {
            showFailureBox(tr("Unknown failure"), tr("Unmanaged exception thrown!"));
            qFatal("CRASH");
        });
    }
}

void Application::showStorageFailure(const QString &text, QWidget *parent)
{
    showFailureBox(storageFailureTitle(), text, parent);
}

void Application::showFailure(const QString &title, const QString &text, QWidget *parent)
{
    showFailureBox(title, text, parent);
}

void Application::exitWithFailure()
{
    // A program that outlives its windows, as under test, goes on: it has other ways to end.
    if (quitOnLastWindowClosed())
        exit(EXIT_FAILURE);
}

void Application::reportFailure(const QString &title, const std::exception &exception)
{
    const QString text = tr("Exception thrown: %1").arg(QString::fromLocal8Bit(exception.what()));
    // A direct call on the GUI thread, a queued one from any other.
    QMetaObject::invokeMethod(this, [title, text] { showFailureBox(title, text); });
}

/*
 * Runs one test per process and plays the user for it. TAVERNOL_TEST registers factories during
 * static initialisation; runRegisteredTest() picks one and runs it with a temporary home, the
 * Application and a Bystander. The Bystander's event filter gives modal dialogs to the handlers
 * queued by onNextDialog(), and fills the lists behind shownMessages() and openedUrls(). The other
 * helpers send input, check how focus is drawn, and handle files, languages and fuzz settings.
 */
#include "testing.h"

#include "application.h"
#include "fileopener.h"
#include "message.h"
#include "paths.h"
#include "temporaryhome.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QQueue>
#include <QSettings>
#include <QSpontaneKeyEvent>
#include <QTextEdit>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace {

QMap<QString, TestFactory> &registeredTests()
{
    // A static inside the function is built on first use, so it is ready for the static
    // initialisers of other source files, whatever their order.
    static QMap<QString, TestFactory> tests;
    return tests;
}

QQueue<std::function<void(QDialog *)>> &dialogHandlers()
{
    static QQueue<std::function<void(QDialog *)>> handlers;
    return handlers;
}

/// Stands in for the user and the desktop: answers modal dialogs, and notes messages and opened addresses.
class Bystander : public QObject
{
    Q_OBJECT

public:
    Bystander()
    {
        // A filter on the application object sees the events of all the objects in its thread, so
        // the Application must exist first.
        qApp->installEventFilter(this);
        for (const char *scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "openUrl");
        s_instance = this;
    }

    ~Bystander() override
    {
        s_instance = nullptr;
        for (const char *scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    static Bystander *instance() { return s_instance; }

public slots:
    void openUrl(const QUrl &url) { openedUrls().append(url); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::UpdateRequest)
            return false;
        // A message is noted at once, a dialog only from a zero timer: by then its own event loop
        // can be running, which the handler needs in order to close it. The QPointer covers a
        // dialog deleted in between.
        if (auto *message = qobject_cast<Message *>(watched))
            noteMessage(*message, event->type() == QEvent::Show);
        else if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [dialog = QPointer(dialog)] { answer(dialog); });
        return false;
    }

private:
    static constexpr const char *schemes[] = {"http", "https", "file", "mailto"};
    static inline Bystander *s_instance = nullptr;

    static void noteMessage(Message &message, bool justShown)
    {
        // Repaints reveal a text that changes while the box is up. Shown with "A", repainted with
        // "A" and then with "B", a box adds "A" and "B" once each.
        if (justShown || (message.isVisible() && message.property("notedText") != message.text()))
            shownMessages().append(message.text());
        message.setProperty("notedText", message.text());
    }

    static void answer(const QPointer<QDialog> &dialog)
    {
        // The dialog may have been closed since it was shown. The "answering" property keeps one
        // that is hidden and shown again by its own handler from using up the next handler.
        if (!dialog || !dialog->isVisible() || !dialog->isWindow() || !dialog->isModal()
            || dialog->property("answering").toBool())
            return;
        if (dialogHandlers().isEmpty()) {
            const auto *box = qobject_cast<QMessageBox *>(dialog);
            const QString what = box ? box->text() : dialog->metaObject()->className();
            // qFail() records the failure and returns; the check at the end then rejects the
            // dialog.
            QTest::qFail(qPrintable("Unexpected modal dialog: " + what), __FILE__, __LINE__);
        } else {
            dialog->setProperty("answering", true);
            // The handler leaves the queue before it runs, so a dialog that it opens gets the next
            // one. It may also delete this dialog, hence the tests of the pointer afterwards.
            dialogHandlers().dequeue()(dialog);
            if (dialog)
                dialog->setProperty("answering", false);
        }
        // A handler that failed may not have closed the dialog, whose event loop would then keep
        // the test waiting.
        if (dialog && QTest::currentTestFailed())
            dialog->done(QDialog::Rejected);
    }
};

/// LeakSanitizer looks for leaks as the program exits, with every other thread stopped so that it can read their
/// stacks. A thread that is still ending then, a moment after the one who waited for it went on, can bring the check
/// itself down. Threads are waited for until the system has let them go.
void waitForOtherThreads()
{
    // Linux lists one folder per thread here, so a single entry means that only the calling thread
    // is left. After five seconds the wait is given up.
    const QDir tasks("/proc/self/task");
    const QDeadlineTimer deadline(5000);
    while (tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1 && !deadline.hasExpired())
        QThread::msleep(5);
}

} // namespace

bool registerTest(const char *sourceFile, TestFactory factory)
{
    // The file name gives the test its name: "tests/data/tst_replyfuzz.cpp" becomes "replyfuzz". A
    // second file with the same name would replace the first.
    registeredTests().insert(QFileInfo(sourceFile).baseName().remove("tst_"), factory);
    return true;
}

int runRegisteredTest(int argc, char **argv)
{
    const TestFactory factory = argc > 1 ? registeredTests().value(argv[1]) : nullptr;
    if (!factory) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests: %s\n", argv[0],
                     qPrintable(registeredTests().keys().join(' ')));
        return EXIT_FAILURE;
    }

    int result = EXIT_FAILURE;
    {
        // The order matters: the environment is set before the Application reads it, and
        // destruction runs backwards, so the folder goes last. The block ends before the wait for
        // other threads, which these objects may still own.
        const TemporaryHome home;
        Application application(argc, argv);
        // Otherwise closing a test's last window would ask the application to quit.
        Application::setQuitOnLastWindowClosed(false);
        Bystander bystander;
        QStringList arguments = Application::arguments();
        // Qt Test would take the test's name for that of a function to run.
        arguments.removeAt(1);
        result = QTest::qExec(factory().get(), arguments);
    }
    waitForOtherThreads();
    return result;
}

void click(QWidget *widget, Qt::KeyboardModifiers modifiers)
{
    // A failed QVERIFY2 leaves this function only; the caller goes on unless it checks for the
    // failure.
    QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(widget->objectName() + " cannot be clicked"));
    QTest::mouseClick(widget, Qt::LeftButton, modifiers);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Lets a pending change of focus window take effect before it is read.
    QCoreApplication::processEvents();
    QWindow *window = QGuiApplication::focusWindow();
    QVERIFY2(window, "No window has the keyboard");
    QTest::keyClick(window, key, modifiers);
}

namespace {

bool hasCaret(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

} // namespace

bool drawsFocus(QWidget *widget, QWidget *other, const QRect &chosenPart)
{
    // A null rectangle stands for the whole picture. For a field 120 pixels wide with a caret,
    // only the top strip of 120 by 2 is compared.
    const QRect part = chosenPart.isNull() && hasCaret(widget) ? QRect(0, 0, widget->width(), 2) : chosenPart;
    // Of a widget that holds the other one, its own drawing only.
    const QWidget::RenderFlags parts = widget->isAncestorOf(other)
                                           ? QWidget::DrawWindowBackground
                                           : QWidget::DrawWindowBackground | QWidget::DrawChildren;
    const auto picture = [widget, parts, part] {
        QCoreApplication::processEvents();
        QImage image(widget->size(), QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels; those that the widget leaves undrawn must be
        // equal in both pictures.
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(), parts);
        return part.isNull() ? image : image.copy(part);
    };
    if (!widget->hasFocus()) {
        qWarning("%s does not have the keyboard", qPrintable(widget->objectName()));
        return false;
    }
    const QImage focused = picture();
    // The Tab reason matters because a style may draw focus only when it came from the keyboard.
    other->setFocus(Qt::TabFocusReason);
    const QImage unfocused = picture();
    widget->setFocus(Qt::TabFocusReason);
    if (focused == unfocused)
        qWarning("%s looks the same with the keyboard and without", qPrintable(widget->objectName()));
    return focused != unfocused;
}

QStringList unseenStops(QWidget *first, const QWidget *within)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    QStringList unseen;
    const QWidget *last = first;
    // The bound ends the walk when Tab never returns to the first widget.
    for (int presses = 0; presses < 60; ++presses) {
        pressKey(Qt::Key_Tab);
        QWidget *stop = QApplication::focusWidget();
        if (!stop || stop == first || !within->isAncestorOf(stop))
            break;
        // Tab goes through the sections of a date or a time before it leaves the field.
        if (std::exchange(last, stop) == stop)
            continue;
        names << QString("%1 %2").arg(stop->metaObject()->className(), stop->objectName());
        // drawsFocus() moves the keyboard to the first widget and back to this stop, so the next
        // Tab goes on from here.
        if (drawsFocus(stop, first))
            continue;
        const bool text = qobject_cast<QTextEdit *>(stop) || qobject_cast<QPlainTextEdit *>(stop);
        // Item views and text editors are scroll areas too, but keys do something in them, so they
        // do not get the remark.
        const bool scrolls = qobject_cast<QAbstractScrollArea *>(stop) && !qobject_cast<QAbstractItemView *>(stop);
        unseen << names.constLast() + (scrolls && !text ? " (a scroll area)" : "");
    }
    // The focus is elsewhere when Tab left the container, when no widget has it, or when the
    // presses ran out.
    if (QApplication::focusWidget() != first)
        unseen << "Tab does not come back to " + first->objectName() + " after " + names.join(", ");
    return unseen;
}

void turnWheel(QWidget *widget, int notches)
{
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName() + " is not shown"));
    QWindow *window = widget->window()->windowHandle();
    QVERIFY(window);
    const QPoint middle = widget->rect().center();
    const QPointF local = widget->mapTo(widget->window(), middle);
    const QPointF global = widget->mapToGlobal(middle);
    // The child found at the middle must be the widget or lie inside it. Otherwise it is covered
    // or scrolled away, and the wheel would turn something else.
    const QWidget *under = widget->window()->childAt(local.toPoint());
    QVERIFY2(under == widget || widget->isAncestorOf(under), qPrintable(widget->objectName() + " is out of view"));
    for (int notch = 0; notch < qAbs(notches); ++notch) {
        // Each notch is an event of its own. Qt counts a turn towards the user as negative, so 3
        // notches send three events of -120.
        QWheelEvent event(
            local, global, QPoint(),
            QPoint(0, notches > 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As QTest does with keys: only an event from the window system goes on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(window, &event);
    }
}

void onNextDialog(std::function<void(QDialog *)> handler)
{
    dialogHandlers().append(std::move(handler)); // enqueue() would copy it
}

int pendingDialogs()
{
    return int(dialogHandlers().size());
}

void onNextMessageBox(QString *text)
{
    // The pointer is kept until the dialog comes, so the string must live that long.
    onNextDialog([text](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        *text = box->text();
        box->accept();
    });
}

QStringList &shownMessages()
{
    static QStringList texts;
    return texts;
}

void dismissMessages()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Message *>(window))
            window->hide();
    }
}

QList<QUrl> &openedUrls()
{
    static QList<QUrl> urls;
    return urls;
}

ProgramFileOpening::ProgramFileOpening() : m_opener(std::make_unique<FileOpener>()) {}

ProgramFileOpening::~ProgramFileOpening()
{
    // The opener goes first, so that nothing it does to the "file" handler as it ends can undo the
    // one set here.
    m_opener.reset();
    if (Bystander *bystander = Bystander::instance())
        QDesktopServices::setUrlHandler("file", bystander, "openUrl");
}

void setConfigValue(const QString &key, const QString &value)
{
    // The settings object is a temporary, and its destruction at the end of the statement writes
    // the file.
    QSettings(userDirPath() + "/tavernol.conf", QSettings::IniFormat).setValue(key, value);
}

QString programPath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

QString sourcePath(const QString &relativePath)
{
    return TAVERNOL_SOURCE_DIR "/" + relativePath;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("Cannot write %s", qPrintable(path));
}

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("French") << "fr";
}

TestLanguage::TestLanguage(const QString &language)
{
    // Returning here leaves ready() true and nothing to remove in the destructor.
    if (language.isEmpty())
        return;
    m_ready = m_translator.load(":/ts/tavernol_" + language);
    if (m_ready)
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

TestLanguage::~TestLanguage()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

#include "testing.moc"

int fuzzRounds(int usual)
{
    // A variable that is unset, no number, zero or negative leaves the usual count.
    const int asked = qEnvironmentVariableIntValue("FUZZ_ROUNDS");
    return asked > 0 ? asked : usual;
}

quint32 fuzzSeed(quint32 usual)
{
    // The flag tells FUZZ_SEED=0, a valid seed, from a value that is missing or no number.
    bool ok = false;
    const quint32 asked = qEnvironmentVariable("FUZZ_SEED").toUInt(&ok);
    return ok ? asked : usual;
}

QByteArray randomBytes(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, '\0');
    // The bound is exclusive: the values run from 0 to 255, zero bytes included.
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

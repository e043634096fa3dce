#pragma once

// What every test includes. A test is a QObject with private slots in tests/<folder>/tst_<name>.cpp, which ends with
//
//     TAVERNOL_TEST(TheClass)
//     #include "tst_<name>.moc"
//
// It runs in a process of its own ("tests-data <name> [function]") with the real Application, no display and a
// temporary HOME.

#include <QDialog>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <functional>
#include <memory>

class FileOpener;

/// How long a test waits for a condition. Only a failure ever takes that long.
inline constexpr int patienceMs = 60000;

#define TRY_VERIFY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, patienceMs)
#define TRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, patienceMs)

#define TAVERNOL_TEST(Class)                                                                                           \
    static const bool registered = registerTest(__FILE__, [] { return std::unique_ptr<QObject>(new (Class)); });

using TestFactory = std::unique_ptr<QObject> (*)();
bool registerTest(const char *sourceFile, TestFactory factory);

/// Runs the test that the first argument names.
int runRegisteredTest(int argc, char **argv);

/// The descendant with that object name. Ends the test program when there is none.
template <typename Type = QWidget>
Type *child(const QObject *parent, const QString &name)
{
    Type *found = parent->findChild<Type *>(name);
    if (!found)
        qFatal("No %s is named %s", Type::staticMetaObject.className(), qPrintable(name));
    return found;
}

/// Clicks the middle of a widget, which must be visible and enabled.
void click(QWidget *widget, Qt::KeyboardModifiers modifiers = {});

/// Presses a key as the keyboard sends it: to the window that has the keyboard, which gives it to its focus widget.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Whether the widget, which has the keyboard, draws it: its picture, or that part of it, changes once the keyboard
/// goes to the other widget. The keyboard comes back to the widget afterwards. Of a field with a blinking caret, the
/// whole picture would change with the caret alone, so there the top of its frame is the part, unless one is given.
bool drawsFocus(QWidget *widget, QWidget *other, const QRect &part = {});

/// Gives the keyboard to `first` and presses Tab until it comes back there: the stops on the way that do not draw
/// that they have the keyboard, or are scroll areas, which the keys do not move, by class and name; and a line when
/// Tab leaves `within` or does not come back. Empty when every stop shows itself.
QStringList unseenStops(QWidget *first, const QWidget *within);

#define VERIFY_STOPS_SEEN(first, within)                                                                               \
    do {                                                                                                               \
        const QStringList unseen = unseenStops(first, within);                                                         \
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join("; ")));                                                     \
    } while (false)

/// Turns the mouse wheel by that many notches, downwards when positive, with the pointer over the middle of a widget.
/// The window receives it as from the window system: the widget under the pointer first, then its parents.
void turnWheel(QWidget *widget, int notches);

/// Says what to do with the next modal dialog, in the order of the calls. The handler runs inside the dialog's event
/// loop and closes it. A dialog that nobody expects fails the test and is rejected. Message boxes of the class
/// Message do not block and need no handler: see shownMessages().
void onNextDialog(std::function<void(QDialog *)> handler);

/// How many handlers of onNextDialog() still wait for their dialog.
int pendingDialogs();

/// Expects a QMessageBox, closes it and stores its text.
void onNextMessageBox(QString *text);

/// The texts that Message boxes have shown, oldest first. Tests may clear it.
QStringList &shownMessages();

/// Hides every Message box that is up, as its timer would.
void dismissMessages();

/// The addresses handed to the desktop's browser, which is never started. Tests may clear it.
QList<QUrl> &openedUrls();

/// For as long as it lives, the addresses of local files go to the program's own opener, as in the program, rather
/// than to openedUrls(): the desktop's launcher is then the first one on PATH.
class ProgramFileOpening
{
public:
    ProgramFileOpening();
    ~ProgramFileOpening();
    ProgramFileOpening(const ProgramFileOpening &) = delete;
    ProgramFileOpening &operator=(const ProgramFileOpening &) = delete;

    FileOpener *opener() const { return m_opener.get(); }

private:
    std::unique_ptr<FileOpener> m_opener;
};

/// Writes a setting of "tavernol.conf" in the temporary HOME.
void setConfigValue(const QString &key, const QString &value);

/// The path of one of the project's programs.
QString programPath(const QString &name);

/// The path of a file of the checkout.
QString sourcePath(const QString &relativePath);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &content);

/// How many cases a fuzz test tries and from which seed: its usual ones, or those of FUZZ_ROUNDS and FUZZ_SEED for a
/// longer search, as in "FUZZ_ROUNDS=100000 FUZZ_SEED=7 build-sanitize/bin/tests-data replyfuzz".
int fuzzRounds(int usual);
quint32 fuzzSeed(quint32 usual);
/// That many bytes of any value.
QByteArray randomBytes(QRandomGenerator &random, qsizetype size);

/// Adds the column "language" with a row for English and one for French, for a test that checks its texts in both.
void addLanguageRows();

/// The program's French, or other, texts for as long as it lives; an empty language leaves the English ones.
class TestLanguage
{
public:
    explicit TestLanguage(const QString &language);
    ~TestLanguage();
    TestLanguage(const TestLanguage &) = delete;
    TestLanguage &operator=(const TestLanguage &) = delete;

    /// False when the language was asked for and its translation could not be loaded.
    bool ready() const { return m_ready; }

private:
    QTranslator m_translator;
    bool m_ready = true;
    bool m_installed = false;
};

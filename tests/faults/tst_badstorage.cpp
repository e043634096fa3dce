#include "application.h"
#include "checkedsql.h"
#include "filemodes.h"
#include "homewindowtest.h"
#include "paths.h"
#include "scopedconnection.h"
#include "signedinfixture.h"
#include "testing.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTranslator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

/// What is wrong with the local database file.
enum class Storage {
    ReadOnlyFile,
    ReadOnlyFolder,
    NoFileInReadOnlyFolder,
    FullDisk,
    /// The disk fills as the file grows past its size.
    FullOnceGrown,
    Rubbish,
    Truncated,
    Foreign,
    LacksATable,
    /// A column that the program reads is gone, in a file of this version.
    LacksAColumn,
    /// Written by a later version of the program.
    Newer,
    /// Another program holds the file in an exclusive transaction.
    Locked,
    FolderInItsPlace,
    /// A file stands where the folder of the file belongs.
    FileInTheFoldersPlace
};

/// What the user keeps in a file where the program's folder belongs.
const QByteArray notes = "Cellar notes, kept by hand";

/// When the user meets it.
enum class Moment { StartUp, SignIn, Editing, Synchronising, SignOut };

/// Makes the file permissions bind this process for good even when it runs as root, as they bind the users. access()
/// goes by the permitted capabilities.
void dropFileAccessOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        qFatal("capget failed");
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        data[CAP_TO_INDEX(capability)].permitted &= ~CAP_TO_MASK(capability);
    }
    if (syscall(SYS_capset, &header, data) != 0)
        qFatal("capset failed");
}

QByteArray foreignDatabase()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("foreign");
    {
        const ScopedConnection connection(path);
        runSql(connection.database(), "CREATE TABLE Recette (Recette_id INTEGER PRIMARY KEY, Recette_nom TEXT)");
        runSql(connection.database(), "INSERT INTO Recette (Recette_nom) VALUES ('Coq au vin')");
    }
    return readFile(path);
}

/// The database file and the files beside it whose names start with its own, as the folder holds them.
QMap<QString, QByteArray> databaseFiles()
{
    QMap<QString, QByteArray> files;
    const QDir folder(userDirPath());
    for (const QString &name : folder.entryList({"data*"}, QDir::Files | QDir::Hidden))
        files.insert(name, readFile(folder.filePath(name)));
    return files;
}

} // namespace

/// A local database file that is read-only, on a full disk or damaged, met at start-up, at sign-in, while editing and
/// while synchronising: the user reads in a box what is wrong and what to do, and the file stays as it was.
class BadStorageTest : public HomeWindowTest
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_fixture;
    std::optional<FileSizeLimit> m_fullDisk;
    /// The other program's connection, which holds the file while it lives.
    std::optional<ScopedConnection> m_otherProgram;

    void spoil(Storage storage)
    {
        // Its connection would keep the file of before.
        Application::instance()->database().close();
        const QString file = databaseFilePath();
        switch (storage) {
        case Storage::ReadOnlyFile:
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
            break;
        case Storage::NoFileInReadOnlyFolder:
            QVERIFY(QFile::remove(file));
            [[fallthrough]];
        case Storage::ReadOnlyFolder:
            QVERIFY(QFile::setPermissions(userDirPath(), QFile::ReadOwner | QFile::ExeOwner));
            break;
        case Storage::FullDisk:
            m_fullDisk.emplace(1);
            break;
        case Storage::FullOnceGrown:
            m_fullDisk.emplace(QFileInfo(file).size());
            break;
        case Storage::Rubbish: {
            QByteArray rubbish(64 * 1024, '\0');
            for (char &byte : rubbish)
                byte = char(QRandomGenerator::global()->generate());
            writeFile(file, rubbish);
            break;
        }
        case Storage::Truncated: {
            QFile database(file);
            QVERIFY(database.resize(database.size() / 2));
            break;
        }
        case Storage::Foreign:
            writeFile(file, foreignDatabase());
            break;
        case Storage::LacksATable: {
            const ScopedConnection connection(file);
            runSql(connection.database(), "DROP TABLE Appreciation");
            break;
        }
        case Storage::LacksAColumn: {
            const ScopedConnection connection(file);
            runSql(connection.database(), "ALTER TABLE Bouteille DROP COLUMN Bouteille_comment");
            break;
        }
        case Storage::Newer: {
            const ScopedConnection connection(file);
            runSql(connection.database(), "INSERT INTO Version (Version_desc) VALUES ('9.0.0')");
            break;
        }
        case Storage::Locked:
            m_otherProgram.emplace(file);
            runSql(m_otherProgram->database(), "BEGIN EXCLUSIVE");
            break;
        case Storage::FolderInItsPlace:
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
            break;
        case Storage::FileInTheFoldersPlace: {
            // Asked for before it is gone: the path functions make the folder again.
            const QString folder = userDirPath();
            QVERIFY(QDir(folder).removeRecursively());
            writeFile(folder, notes);
            break;
        }
        }
    }

    void heal()
    {
        m_fullDisk.reset();
        m_otherProgram.reset();
        if (QFileInfo(userDirPath()).isFile()) {
            QFile::remove(userDirPath());
            QDir().mkpath(userDirPath());
        }
        QFile::setPermissions(userDirPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(databaseFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir().rmdir(databaseFilePath());
    }

    /// The words that the box must hold for that storage.
    static QString words(Storage storage, const QString &locale)
    {
        static const QHash<Storage, QStringList> words{
            {Storage::ReadOnlyFile, {"read-only", "lecture seule"}},
            {Storage::ReadOnlyFolder, {"read-only", "lecture seule"}},
            {Storage::NoFileInReadOnlyFolder, {"read-only", "lecture seule"}},
            {Storage::FullDisk, {"full", "plein"}},
            {Storage::FullOnceGrown, {"the disk is full", "le disque est plein"}},
            {Storage::Rubbish, {"damaged", "endommagé"}},
            {Storage::Truncated, {"damaged", "endommagé"}},
            {Storage::Foreign, {"damaged", "endommagé"}},
            {Storage::LacksATable, {"damaged", "endommagé"}},
            {Storage::LacksAColumn, {"damaged", "endommagé"}},
            {Storage::Newer,
             {"written by Tavernol 9.0.0, a newer version", "écrit par Tavernol 9.0.0, une version plus récente"}},
            {Storage::Locked, {"is using the file", "utilise le fichier"}},
            {Storage::FolderInItsPlace, {"damaged", "endommagé"}},
            {Storage::FileInTheFoldersPlace, {"is a file, not a folder", "est un fichier, pas un dossier"}},
        };
        return words[storage].value(locale.startsWith("fr") ? 1 : 0);
    }

    static void useLanguage(const QString &locale)
    {
        for (auto *translator : Application::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        Application::instance()->installTranslations(locale);
    }

private slots:
    void initTestCase() { dropFileAccessOverride(); }

    void cleanup()
    {
        heal();
        closeWindow();
        m_fixture.reset();
        useLanguage("en_US");
    }

    void explainsAndKeepsTheFile_data()
    {
        QTest::addColumn<int>("storage");
        QTest::addColumn<int>("moment");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const auto add = [](Storage storage, Moment moment, const char *name, const char *locale = "en_US") {
            QTest::newRow(name) << int(storage) << int(moment) << locale << words(storage, locale);
        };
        add(Storage::ReadOnlyFile, Moment::StartUp, "read-only file, start-up");
        add(Storage::ReadOnlyFolder, Moment::StartUp, "read-only folder, start-up");
        add(Storage::NoFileInReadOnlyFolder, Moment::StartUp, "no file in a read-only folder, start-up");
        add(Storage::FullDisk, Moment::StartUp, "full disk, start-up");
        add(Storage::Rubbish, Moment::StartUp, "rubbish, start-up");
        add(Storage::Truncated, Moment::StartUp, "truncated file, start-up");
        add(Storage::Foreign, Moment::StartUp, "foreign database, start-up");
        add(Storage::Foreign, Moment::StartUp, "foreign database, start-up, in French", "fr_FR");
        add(Storage::LacksATable, Moment::StartUp, "a table missing, start-up");
        add(Storage::LacksAColumn, Moment::StartUp, "a column missing, start-up");
        add(Storage::Newer, Moment::StartUp, "a newer version's file, start-up");
        add(Storage::Newer, Moment::StartUp, "a newer version's file, start-up, in French", "fr_FR");
        add(Storage::Locked, Moment::StartUp, "held by another program, start-up");
        add(Storage::Locked, Moment::StartUp, "held by another program, start-up, in French", "fr_FR");
        add(Storage::FolderInItsPlace, Moment::StartUp, "a folder in the file's place, start-up");
        add(Storage::FileInTheFoldersPlace, Moment::StartUp, "a file in the folder's place, start-up");
        add(Storage::FileInTheFoldersPlace, Moment::StartUp, "a file in the folder's place, start-up, in French",
            "fr_FR");
        add(Storage::ReadOnlyFile, Moment::SignIn, "read-only file, sign-in");
        add(Storage::ReadOnlyFolder, Moment::SignIn, "read-only folder, sign-in");
        add(Storage::FullDisk, Moment::SignIn, "full disk, sign-in");
        add(Storage::ReadOnlyFile, Moment::Editing, "read-only file, editing");
        add(Storage::ReadOnlyFolder, Moment::Editing, "read-only folder, editing");
        add(Storage::FullDisk, Moment::Editing, "full disk, editing");
        add(Storage::Rubbish, Moment::Editing, "rubbish, editing");
        add(Storage::Locked, Moment::Editing, "held by another program, editing");
        add(Storage::ReadOnlyFile, Moment::Synchronising, "read-only file, synchronising");
        add(Storage::ReadOnlyFolder, Moment::Synchronising, "read-only folder, synchronising");
        add(Storage::FullDisk, Moment::Synchronising, "full disk, synchronising");
        add(Storage::FullDisk, Moment::Synchronising, "full disk, synchronising, in French", "fr_FR");
        add(Storage::FullOnceGrown, Moment::Synchronising, "a disk that fills as the download is stored");
        add(Storage::Rubbish, Moment::Synchronising, "rubbish, synchronising");
        add(Storage::ReadOnlyFile, Moment::SignOut, "read-only file, sign-out");
    }

    void explainsAndKeepsTheFile()
    {
        QFETCH(int, storage);
        QFETCH(int, moment);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        useLanguage(locale);
        shownMessages().clear();
        m_fixture = std::make_unique<SignedInFixture>();
        if (Moment(moment) == Moment::SignIn) {
            runSql(Application::instance()->database(), "DELETE FROM SystemUser");
            Application::instance()->remoteData()->setUser({});
        }

        QString shown;
        QString signOutShown;
        QMap<QString, QByteArray> before;
        int bottlesBefore = 0;
        const auto expectBox = [&] {
            before = databaseFiles();
            onNextDialog([&shown](QDialog *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                QVERIFY(box);
                shown = box->windowTitle() + '\n' + box->text();
                box->accept();
            });
            // A file that cannot lose the profile keeps the account signed in.
            if (Moment(moment) == Moment::SignOut)
                onNextMessageBox(&signOutShown);
        };
        if (Moment(moment) == Moment::StartUp) {
            spoil(Storage(storage));
            expectBox();
            openWindow();
        } else {
            openWindow();
            settle(Moment(moment) == Moment::SignIn ? CavesWidget::LoginPage : CavesWidget::CellarsPage);
            // Enough to download that the file must grow.
            if (Storage(storage) == Storage::FullOnceGrown)
                m_fixture->fill(SignedInFixture::login, 300);
            bottlesBefore = m_fixture->localCount("Bouteille");
            spoil(Storage(storage));
            expectBox();
            switch (Moment(moment)) {
            case Moment::SignIn:
                widget<QLineEdit>("le_login")->setText(SignedInFixture::login);
                widget<QLineEdit>("le_mdp")->setText(PortalFixture::password);
                click(widget("pb_demarrer"));
                break;
            case Moment::Editing:
                pressMenu("Add a cellar");
                widget<QLineEdit>("le_nom_cave")->setText("Cave du fond");
                click(widget("pb_add_valider"));
                break;
            case Moment::SignOut:
                pressMenu("Disconnect me");
                break;
            default:
                pressMenu("Synchronize / update");
                click(widget("pb_maj"));
                break;
            }
        }
        TRY_VERIFY(!shown.isEmpty());
        QVERIFY2(shown.contains(expected, Qt::CaseInsensitive), qPrintable(shown));
        const bool noFolder = Storage(storage) == Storage::FileInTheFoldersPlace;
        QVERIFY2(shown.contains(noFolder ? userDirPath() : databaseFilePath()), qPrintable(shown));
        for (const char *technical : {"SQL", "Exception", "statement", "locked"})
            QVERIFY2(!shown.contains(technical), qPrintable(shown));
        // Following the advice for a damaged file would throw away what was not sent yet.
        if (expected != words(Storage::Rubbish, locale))
            QVERIFY2(!shown.contains(words(Storage::Rubbish, locale)), qPrintable(shown));
        TRY_VERIFY(!home()->isSynchronising());

        // At start-up a damaged file, or none that can be made, closes the window and the program ends in failure; a
        // read-only one is only read.
        if (Moment(moment) == Moment::StartUp) {
            if (expected == words(Storage::Rubbish, locale) || Storage(storage) == Storage::NoFileInReadOnlyFolder
                || Storage(storage) == Storage::Newer || Storage(storage) == Storage::Locked || noFolder) {
                TRY_VERIFY(!m_window->isVisible());
                QVERIFY(home()->startupFailed());
            } else if (expected == words(Storage::ReadOnlyFile, locale)) {
                settle(CavesWidget::CellarsPage);
                QCOMPARE(m_fixture->requests("getBouteille").size(), 0);
                QVERIFY(!home()->startupFailed());
            }
        }
        // The changes stay in the file, which no synchronisation can use until the user has mended it.
        if (Moment(moment) == Moment::SignOut) {
            TRY_VERIFY(shownMessages().contains("The synchronisation failed: your changes are kept on this computer."));
            QVERIFY(!shownMessages().join('\n').contains("will be sent"));
            TRY_COMPARE(pendingDialogs(), 0);
            QVERIFY2(signOutShown.startsWith("You are still signed in as alice") && signOutShown.contains(expected),
                     qPrintable(signOutShown));
            settle(CavesWidget::CellarsPage);
        }
        if (Storage(storage) == Storage::FullOnceGrown) {
            // What the download stored before the disk filled stays, whole: the refused part left nothing behind.
            m_fullDisk.reset();
            QCOMPARE(m_fixture->localCount("Bouteille"), bottlesBefore);
            QCOMPARE(m_fixture->localValue("PRAGMA integrity_check").toString(), "ok");
        } else {
            QCOMPARE(databaseFiles(), before);
        }
        if (noFolder)
            QCOMPARE(readFile(userDirPath()), notes);
        // Once the other program lets go, the same click saves what the page kept.
        if (Storage(storage) == Storage::Locked && Moment(moment) == Moment::Editing) {
            m_otherProgram.reset();
            QCOMPARE(widget<QLineEdit>("le_nom_cave")->text(), "Cave du fond");
            click(widget("pb_add_valider"));
            TRY_COMPARE(m_fixture->localCount("Cave", "Cave_name = 'Cave du fond'"), 1);
        }
    }
};

TAVERNOL_TEST(BadStorageTest)
#include "tst_badstorage.moc"

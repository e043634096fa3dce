/*
 * Tests the program's base through its public functions: paths and configuration, texts and
 * amounts, SQL transactions, file and log writing, reports of escaped exceptions, the end of the
 * event loop and the console options. The tests share one process, with its Application and
 * database, the configuration and the default locale; those that change the locale set it back.
 * Failing disks are simulated by a file size limit that holds for the scope of an object.
 */
#include "application.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "filelogger.h"
#include "filemodes.h"
#include "paths.h"
#include "remotedatalogger.h"
#include "scopedconnection.h"
#include "storagefailure.h"
#include "testing.h"
#include "texthelpers.h"
#include "wholefile.h"
#include "widgethelpers.h"

#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

// Qt Test runs the slots in the order of declaration. Keep the last two last: one closes the
// shared database and has its file deleted, the other leaves French translations installed, while
// earlier tests compare English texts.
class CoreTest : public QObject
{
    Q_OBJECT

private slots:
    void pathsStayInTheirFolders()
    {
        QVERIFY(!(QFile::permissions(userDirPath()) & (QFile::ReadGroup | QFile::ExeGroup | QFile::ExeOther)));
        QCOMPARE(QFileInfo(logFilePath("../../x")).absolutePath(), userDirPath() + "/log");
        QCOMPARE(QFileInfo(settingsFilePath("/etc/x")).absolutePath(), userDirPath());
        // The escape sign has to be escaped too, or the names a/b and a%2Fb would share one file.
        QVERIFY(settingsFilePath("a/b") != settingsFilePath("a%2Fb"));
        // A user called tavernol must not get the file name of the program's own configuration.
        QVERIFY(!settingsFilePath("tavernol").endsWith("/tavernol.conf"));
        // Identifiers are written in base 36: 35 is z, and 2009 = 1 * 1296 + 19 * 36 + 29 gives
        // 1jt. The flag takes the largest 64-bit value, which a signed conversion would turn into
        // -1.
        QVERIFY(labelPixmapPath(35, 2009).endsWith("/pixmap/z-1jt"));
        QVERIFY(flagPixmapPath(~quint64(0)).endsWith("/flag-3w5e11264sgsf"));
    }

    void theUsersConfigurationWins()
    {
        QVERIFY(configFilePath().isNull());
        writeFile("tavernol.conf", "[network]\nhost=current\n");
        QCOMPARE(configValue("network/host"), "current");
        setConfigValue("network/host", "user");
        QCOMPARE(configValue("network/host"), "user");
        QCOMPARE(configValue("network/path", "/soft"), "/soft");
    }

    void texts()
    {
        // Æ, ß and œ are letters without an accent to take off, so they stay, while ÿ becomes y.
        QCOMPARE(removeAccents("Château ÉLÉGANT Æß cœur ÿ"), "Chateau ELEGANT Æß cœur y");
        QCOMPARE(escapeString("50% \"l'a\" \\"), "50\\% \\\"l\\'a\\\" \\\\");
        QCOMPARE(parseDecimal(" 12,5"), 12.5);
        // Qt's own number parser takes nan and inf, so they need a refusal of their own.
        for (const char *wrong : {"", "nan", "inf", "1,2,3", "12 euros"})
            QVERIFY2(!parseDecimal(wrong), wrong);

        const QLocale previous;
        const QDateTime moment(QDate(2026, 12, 29), QTime(7, 10, 27));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(textDate(moment), moment.toString(Qt::TextDate));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(textDate(moment), "mar. déc. 29 07:10:27 2026");
        QLocale::setDefault(previous);

        QString shown;
        onNextMessageBox(&shown);
        showMessageBoxf("100% %s %n");
        QCOMPARE(shown, "100% %s %n");
    }

    void amountsFollowTheLanguageAndParseBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << "en_US" << 7285.0 << "7285.00";
        QTest::newRow("French") << "fr_FR" << 7285.0 << "7285,00";
        QTest::newRow("French cents") << "fr_FR" << 0.07 << "0,07";
        QTest::newRow("French below zero") << "fr_FR" << -1234.5 << "-1234,50";
        QTest::newRow("German") << "de_DE" << 99999.99 << "99999,99";
        QTest::newRow("C") << "C" << 12.5 << "12.50";
    }

    void amountsFollowTheLanguageAndParseBack()
    {
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(QString, shown);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString text = amountText(amount);
        // The locale goes back before the checks, since a failed QCOMPARE returns at once.
        // parseDecimal therefore runs under the earlier locale and has to read the comma of
        // 7285,00 as well as a point.
        QLocale::setDefault(before);
        QCOMPARE(text, shown);
        QCOMPARE(parseDecimal(text), amount);
    }

    void forwardingKeepsTheTypeAndStacksTheSites()
    {
        try {
            try {
                try {
                    runSql(Application::instance()->database(), "SELECT * FROM Missing");
                } catch (GenericException &e) {
                    // Caught by its base type, the exception has to leave forwardException with
                    // its own type, or the SqlException handler below would miss it. The latest
                    // site goes on top, so second.cpp comes first.
                    forwardException("first.cpp", 1, e);
                }
            } catch (GenericException &e) {
                forwardException("second.cpp", 2, e);
            }
            QFAIL("nothing was thrown");
        } catch (const SqlException &e) {
            QVERIFY(QString(e.what()).startsWith(
                "Forwarded from second.cpp(2)\nForwarded from first.cpp(1)\nSQL failure: no such table"));
            QVERIFY(QString(e.file()).endsWith("tst_core.cpp"));
            QCOMPARE(e.number(), 1);
        }
        QCOMPARE(NetworkException("f", 1, QNetworkReply::TemporaryNetworkFailureError).errorString(),
                 "Unsupported network error");
    }

    void transactionsRollBackUnlessCommitted()
    {
        const QSqlDatabase database = Application::instance()->database();
        runSql(database, "CREATE TABLE Number (value INTEGER)");
        const auto insert = [&](int value, bool commit) {
            SqlTransaction transaction(database);
            runSql(database, "INSERT INTO Number VALUES (?)", {value});
            if (commit)
                transaction.commit();
        };
        insert(1, false);
        // The first pass loses its 10 with the outer rollback, though the inner transaction was
        // committed. The second keeps its 10 and drops 100 alone, so the sum is 10.
        for (const bool commitOuter : {false, true}) {
            SqlTransaction outer(database);
            insert(10, true);
            insert(100, false);
            if (commitOuter)
                outer.commit();
        }
        QCOMPARE(sqlValue(database, "SELECT sum(value) FROM Number").toInt(), 10);

        // An explicit rollback says whether the database took it.
        {
            SqlTransaction transaction(database);
            runSql(database, "INSERT INTO Number VALUES (1000)");
            QVERIFY(transaction.rollback());
        }
        QCOMPARE(sqlValue(database, "SELECT sum(value) FROM Number").toInt(), 10);
        {
            // The block ends the life of the handles to this connection before removeDatabase(),
            // which needs them gone. Closing the database under the open transaction makes the
            // rollback fail, and it has to say so.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
            other.setDatabaseName(":memory:");
            QVERIFY(other.open());
            SqlTransaction transaction(other);
            other.close();
            QVERIFY(!transaction.rollback());
        }
        QSqlDatabase::removeDatabase("other");
    }

    // A disk that refuses to go on, in the middle of a large file or as a small one leaves the buffer, leaves the file
    // of before as it was, and nothing beside it; the failure is a full disk.
    void aFileIsWrittenWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("older");
        // Both sizes exceed the limit of 2048 bytes set below: 3000 bytes can wait in a buffer
        // until the file is flushed or closed, 716800 bytes fail while still being written.
        QTest::newRow("a small file") << 3000 << false;
        QTest::newRow("a small file over an older one") << 3000 << true;
        QTest::newRow("a large file") << 700 * 1024 << false;
        QTest::newRow("a large file over an older one") << 700 * 1024 << true;
    }

    void aFileIsWrittenWholeOrNotAtAll()
    {
        QFETCH(int, size);
        QFETCH(bool, older);
        const QTemporaryDir folder;
        const QString path = folder.filePath("page.html");
        const QByteArray before(1000, 'o');
        if (older)
            writeFile(path, before);
        const QByteArray bytes(size, 'x');
        {
            const FileSizeLimit full(2048);
            const std::optional<FileWriteFailure> failure = writeWholeFile(path, bytes);
            QVERIFY(failure);
            QVERIFY(failure->kind == StorageFailure::Full);
            QCOMPARE(failure->path, path);
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 older ? QStringList{"page.html"} : QStringList());
        if (older)
            QCOMPARE(readFile(path), before);

        // The limit ended with the block above, so the same write now succeeds; an empty optional
        // means success.
        QVERIFY(!writeWholeFile(path, bytes));
        QCOMPARE(readFile(path), bytes);
    }

    // A commit that the disk refuses rolls everything back, and says so by SQLite's code, which the user's sentence
    // needs: the driver's own commit gives none.
    void aCommitThatTheDiskRefusesIsAFullDisk()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("data");
        const ScopedConnection connection(path);
        const QSqlDatabase database = connection.database();
        runSql(database, "CREATE TABLE Bouteille (Bouteille_comment TEXT)");
        const auto add = [&](int count) {
            for (int bottle = 0; bottle < count; ++bottle)
                runSql(database, "INSERT INTO Bouteille VALUES (?)", {QString(200, u'x')});
        };
        {
            // A cellar of some size, whose journal then stays far below that of the file.
            SqlTransaction transaction(database);
            add(400);
            transaction.commit();
        }
        std::optional<SqlException> refused;
        {
            // The limit is the file's present size. Another 400 comments of 200 characters need
            // some 80000 bytes more, so the file has to grow and the disk refuses.
            const FileSizeLimit full(QFileInfo(path).size());
            SqlTransaction transaction(database);
            add(400);
            try {
                transaction.commit();
            } catch (const SqlException &failure) {
                // The exception is copied, since the caught one ends with its handler and the
                // checks come after the rollback.
                refused.emplace(failure);
            }
        }
        QVERIFY(refused);
        QVERIFY2(storageFailureOf(*refused) == StorageFailure::Full, refused->what());
        QVERIFY(storageFailureText(storageFailureOf(*refused), path).contains("the disk is full, or refuses to write"));
        QCOMPARE(sqlValue(database, "SELECT COUNT(*) FROM Bouteille").toInt(), 400);
    }

    void aLogFileIsOneScrambledStream()
    {
        setConfigValue("log/key", "secret");
        const QString path = logFilePath("anna");
        // Each message gets a logger of its own on the same file, so the key must go on from the
        // file's length rather than start anew. The first message makes two lines, the empty one
        // none, and a carriage return inside a line stays.
        for (const char *message : {"a\r\nb\n", "", "c\rd"}) {
            FileLogger logger(path);
            logger.setEncoder(scrambleLine);
            LogSite("here.cpp", 7, &logger).warning("%s", message);
        }
        QByteArray bytes = readFile(path);
        // Byte n is combined with character n % 6 of the key, counted from the start of the file,
        // so byte 6 meets the s again.
        for (qsizetype index = 0; index < bytes.size(); ++index)
            bytes[index] = char(bytes[index] ^ "secret"[index % 6]);
        QCOMPARE(QString(bytes).remove(QRegularExpression("\\d+\\.\\d{6} ")),
                 "here.cpp:7: warning: a\nhere.cpp:7: warning: b\nhere.cpp:7: warning: c\rd\n");

        // The portal client's file keeps Info and above only.
        RemoteDataLogger portalLogger;
        portalLogger.setFilePath(logFilePath("bob"));
        LogSite("portal.cpp", 1, &portalLogger).debug("dropped");
        LogSite("portal.cpp", 2, &portalLogger).info("kept");
        portalLogger.setFilePath({});
        QVERIFY(scrambleLine(readFile(logFilePath("bob")), 0).endsWith(" portal.cpp:2: info: kept\n"));
        QVERIFY(!scrambleLine(readFile(logFilePath("bob")), 0).contains("dropped"));

        // Microseconds pass 2^31 after 35 minutes.
        const LogEntry late{qint64(3) * 3600 * 1000000, "here.cpp", 7, Logger::Info, {}};
        QCOMPARE(late.prefix(), "10800.000000 here.cpp:7: info: ");
    }

    void escapedExceptionsAreReportedOnTheGuiThread()
    {
        QThread worker;
        QObject onWorker;
        onWorker.moveToThread(&worker);
        worker.start();
        // Declared last, the guard runs first: the thread has ended before onWorker and the
        // QThread are destroyed. Destroying a running QThread aborts the program.
        const auto stop = qScopeGuard([&] {
            worker.quit();
            worker.wait();
        });

        for (QObject *receiver : {static_cast<QObject *>(this), &onWorker}) {
            QString text;
            onNextMessageBox(&text);
            // The receiver decides the thread in which the function throws; widgets belong to the
            // GUI thread, so the worker's case has to be handed over.
            QTimer::singleShot(0, receiver, [] { throw GenericException(__FILE__, __LINE__, "Unsupported case"); });
            TRY_COMPARE(text, "Exception thrown: Unsupported case");
        }
    }

    /// The program ends with its last window, also when a notice shows a moment after it: Qt's own ending is called
    /// off by any window shown after it, and the program would run on with nothing to close.
    void theProgramEndsWithItsLastWindowWhateverShowsAfter()
    {
        Application::setQuitOnLastWindowClosed(true);
        const auto restore = qScopeGuard([] { Application::setQuitOnLastWindowClosed(false); });
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget notice(nullptr, Qt::ToolTip);
        // The timer fires once exec() runs. The notice keeps a window on the screen for 100 ms
        // after the last ordinary one has closed.
        QTimer::singleShot(0, &window, [&] {
            window.close();
            notice.show();
            QTimer::singleShot(100, &notice, &QWidget::hide);
        });
        // A code other than 0 tells a program that had to be stopped from one that ended by
        // itself.
        const int giveUp = 2;
        QTimer::singleShot(patienceMs, qApp, [] { Application::exit(giveUp); });
        QCOMPARE(Application::exec(), 0);
    }

    void consoleOptionsNeedNoDisplay()
    {
        Application::instance()->database().close();
        // The file is put there so that /R has something to delete; the connection is closed first
        // because the program is another process working on the same path.
        writeFile(databaseFilePath(), "old");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(programPath("tavernol"), {"--help", "/R", "--VERSION"});
        QVERIFY(program.waitForFinished(patienceMs));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(),
                 QByteArray("The base was successfully deleted.\n"
                            "KVX Tavernol v2.0.1.5 for linux_x32 (SVN 4871)\nCompiled with Qt " QT_VERSION_STR
                            "\nUsing Qt ")
                     + qVersion() + '\n');
        QVERIFY(!QFile::exists(databaseFilePath()));

        // The run before has deleted the database, so -S finds none, reports it on the error
        // stream and exits with 1.
        program.start(programPath("tavernol"), {"-S"});
        QVERIFY(program.waitForFinished(patienceMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardError(), databaseFilePath().toLocal8Bit() + " was not found!");
    }

    void frenchLocalesAreTranslated()
    {
        Application::instance()->installTranslations("fr_CA");
        QCOMPARE(Application::tr("SQL failure"), "Erreur SQL");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    }
};

TAVERNOL_TEST(CoreTest)
#include "tst_core.moc"

/*
 * Prints pages from a cellar tab as a user would, through its menu and its bottle sheet button,
 * then reads back the HTML that was written and compares it with exact figures and texts. Results
 * are gathered from three files at known paths and from the lists behind openedUrls() and
 * shownMessages(), which outlast a single print and so are cleared between prints. Answers to
 * dialogs and message boxes are queued before the click that raises them. The last two tests
 * change the surroundings instead, with launcher scripts on PATH and a limit on file size, to see
 * what the user is told when a page cannot be opened or written.
 */
#include "application.h"
#include "cellarlistpage.h"
#include "filemodes.h"
#include "fileopener.h"
#include "paths.h"
#include "printedpages.h"
#include "reportcellar.h"
#include "statisticspage.h"
#include "testing.h"
#include "texthelpers.h"

#include <QDir>
#include <QGroupBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

/// The page as the browser would show its text.
QString visibleText(const QString &page)
{
    // Parsing the page resolves its entities and drops its tags: a name that was escaped comes
    // back as typed, while one inserted raw would lose whatever looks like markup. Line breaks and
    // paragraph ends both come out as a newline, so expected texts need only one kind.
    QTextDocument document;
    document.setHtml(page);
    return document.toPlainText().replace(QChar::LineSeparator, u'\n');
}

int countOf(const QString &text, const QString &part)
{
    return int(text.count(part));
}

/// Labels of the stock chart from 22 months before this one to the next, with the bottles there at their start.
QStringList expectedStock(const QList<QPair<QDate, QDate>> &stays)
{
    QStringList rows = {"Date = number of bottles in stock"};
    const QDate today = QDate::currentDate();
    // Covers 24 months, so the result has 25 rows with the heading. addMonths() shortens the day
    // where a month lacks it (31 March less one month is the last of February), so no month is
    // skipped, and the day is then replaced by the 1st.
    for (int i = -22; i <= 1; ++i) {
        const QDate month = today.addMonths(i);
        const QDate start(month.year(), month.month(), 1);
        int count = 0;
        // A bottle counts if it came in before the 1st and left on that day or later; a null
        // second date means that it is still there. One that came on 15 January 2026 is missing
        // from 01/2026 and counted from 02/2026. One that left on 10 June 2025 is last counted in
        // 06/2025.
        for (const auto &[in, out] : stays)
            count += in < start && (out.isNull() || out >= start) ? 1 : 0;
        rows << start.toString("MM/yyyy") + " = " + QString::number(count);
    }
    return rows;
}

} // namespace

/// The statistics page and the printed cellar list and bottle sheet, as the cellar tab writes them.
class PrintedPagesTest : public QObject
{
    Q_OBJECT

    QString m_chartsPath;
    QString m_listPath;
    QString m_sheetPath;

    // Run before a print so that the checks after it can pass only on what that print produced.
    // Removing a page that was not written fails without harm, but a folder standing in a page's
    // place is not removed here.
    void clearOutput()
    {
        openedUrls().clear();
        shownMessages().clear();
        for (const QString &path : {m_chartsPath, m_listPath, m_sheetPath})
            QFile::remove(path);
    }

    // Prints the list through the menu and returns its HTML. The dialog's answer is queued first
    // because the dialog opens during the click. The names in `cleared` are the check boxes to
    // untick; the others keep their state.
    QString printList(ReportCellar &cellar, bool perBottle, const QStringList &cleared = {})
    {
        clearOutput();
        answerPrintDialog(perBottle, cleared);
        clickMenuEntry(cellar.tab(), "Print the cellar...");
        // On failure QCOMPARE leaves its function with a bare return, which a function returning
        // QString does not allow, so a lambda takes it. The failure is still recorded, but this
        // function goes on to read the page.
        [&] { QCOMPARE(pendingDialogs(), 0); }();
        [&] { QCOMPARE(openedUrls(), QList<QUrl>{QUrl::fromLocalFile(m_listPath)}); }();
        return pageText(m_listPath);
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no page or message carries
    // over from one to the next.
    void init()
    {
        m_chartsPath = pixmapFilePath("piechart.html");
        m_listPath = pixmapFilePath("tavnoltmpprint.html");
        m_sheetPath = pixmapFilePath("tavnoltmpprintbot.html");
        clearOutput();
    }

    void statisticsHoldTheFiguresOfTheirFourCharts()
    {
        ReportCellar cellar;
        cellar.open();
        clickMenuEntry(cellar.tab(), "Print statistics...");
        QCOMPARE(openedUrls(), QList<QUrl>{QUrl::fromLocalFile(m_chartsPath)});
        const QString page = pageText(m_chartsPath);
        QVERIFY(page.contains(R"(<script type="text/javascript" src="tavernol-charts.js"></script>)"));
        QVERIFY(pageText(pixmapFilePath("tavernol-charts.js")).contains("setOnLoadCallback"));

        // The charts are keyed by their number in the page. In each value, `second` holds the rows
        // as "label = count", with the column headings as the first row.
        const auto charts = chartsOf(page);
        QCOMPARE(charts.keys(), QList<int>({1, 2, 3, 4}));
        QCOMPARE(charts[1].second, QStringList({"Appellation = Bottle count", "Chablis (1) = 1", "Margaux (3) = 3",
                                                "Vin de France (1) = 1"}));
        // The same five bottles as in the first chart, 1 + 1 + 3, grouped by colour this time.
        QCOMPARE(charts[2].second,
                 QStringList({"Color = Bottle count", "Other (1) = 1", "Blanc sec (1) = 1", "Rouge (3) = 3"}));
        // A one-level origin is not charted; the drunk Pomerol is not there any more.
        QCOMPARE(charts[3].second, QStringList({"Origin = Bottle count", "Bordeaux (3) = 3", "Bourgogne (1) = 1"}));
        const QDate longAgo(2020, 3, 1);
        // The last pair is the drunk bottle: absent from the other charts, it still counts here
        // for the months before it left. The rows depend on the day of the run, so they are
        // computed rather than written out.
        QCOMPARE(charts[4].second, expectedStock({{longAgo, {}},
                                                  {longAgo, {}},
                                                  {longAgo, {}},
                                                  {longAgo, {}},
                                                  {QDate(2026, 1, 15), {}},
                                                  {longAgo, QDate(2025, 6, 10)}}));
        QCOMPARE(charts[4].first, "See the evolution of the cellar");
        QVERIFY(page.contains("new google.visualization.LineChart(document.getElementById('visualization4'))"));

        // The first two charts follow the selection.
        cellar.select({cellar.chablis});
        clearOutput();
        clickMenuEntry(cellar.tab(), "Print statistics...");
        const auto selected = chartsOf(pageText(m_chartsPath));
        // With only the Chablis selected, these two charts shrink to one row each, while the
        // origins below must still count the whole cellar.
        QCOMPARE(selected[1].second, QStringList({"Appellation = Bottle count", "Chablis (1) = 1"}));
        QCOMPARE(selected[2].second, QStringList({"Color = Bottle count", "Blanc sec (1) = 1"}));
        QCOMPARE(selected[3].second, charts[3].second);
    }

    void listsIdenticalBottlesAsOneRowOfPresentOnes()
    {
        ReportCellar cellar;
        cellar.open();
        QString page = printList(cellar, false);
        // The three Margaux are alike and share one row with quantity 3, so the five bottles
        // present make three rows in all.
        QStringList margaux = listRows(page).filter("Margaux");
        QCOMPARE(margaux.size(), 1);
        QVERIFY2(margaux[0].endsWith(
                     R"(<td style="text-align:right;">3</td>  <td style="border-left: solid 1px #a8a8a8;" />)"),
                 qPrintable(margaux[0]));
        QCOMPARE(listRows(page).size(), 3);

        // Takes one Margaux out of the cellar. The next print must show quantity 2 both in the
        // wine's row and in its group, where the price becomes 2 x 12.50 = 25.00.
        Application::instance()
            ->cave(cellar.cellar.id)
            .bottle(cellar.margaux[1])
            ->setDateOut(QDateTime::currentDateTime());
        page = printList(cellar, false);
        margaux = listRows(page).filter("Margaux");
        QCOMPARE(margaux.size(), 1);
        QVERIFY2(margaux[0].contains(R"(<td style="text-align:right;">2</td>)"), qPrintable(margaux[0]));
        // The group rows count the bottles shown, and each wine row adds its price times its quantity.
        QVERIFY(page.contains(R"(<tr class="sub-header">  <td colspan="5">France -&gt; Bordeaux</td>)"
                              R"(<td style="text-align:right;">25.00</td><td style="text-align:right;">2</td></tr>)"));
    }

    void bothWaysOfPrintingGiveTheSameTotals()
    {
        ReportCellar cellar;
        cellar.open();
        // Per bottle, the Margaux group adds 12.50 three times; per wine, it adds one row of 12.50
        // x 3. Both must reach 37.50 and 3 bottles. In the 2020 group the table wine has no price,
        // shown as a dash, yet it still counts as one of the 2 bottles.
        const QStringList perBottle = groupRows(printList(cellar, true));
        QCOMPARE(groupRows(printList(cellar, false)), perBottle);
        QCOMPARE(perBottle, QStringList({"2015 | 37.50 | 3", "  France -> Bordeaux | 37.50 | 3", "2020 | 20.00 | 2",
                                         "  France | - | 1", "  France -> Bourgogne -> Chablis | 20.00 | 1"}));
    }

    void printOptionsAddAndRemoveColumns()
    {
        ReportCellar cellar;
        cellar.open();

        QString page = printList(cellar, false);
        QVERIFY(page.contains(R"(<td style="text-align:center;">Price</td>)"));
        QVERIFY(page.contains(R"(<td style="text-align:center;">Quantity</td>)"));
        QString chablis = listRows(page).filter("Chablis").value(0);
        // Three narrow cells with the default options; unticking the boxes further down must leave
        // one.
        QCOMPARE(countOf(chablis, R"(<td width="30">)"), 3);
        QVERIFY(chablis.contains("<strong>Domaine Laroche</strong><br />Store from 2022 to 2030"));
        QVERIFY(chablis.contains(R"(<td class="price">20.00</td>)"));
        // The rack belongs to a bottle, not to a wine: it is absent from this list by wine and
        // expected in the list by bottle that follows.
        QVERIFY(!chablis.contains("Rack A"));

        page = printList(
            cellar, true,
            {"checkbox_dispRemotePixmap", "checkbox_dispColor", "checkbox_dispPrice", "checkbox_dispCategory"});
        QVERIFY(!page.contains(R"(<td style="text-align:center;">Price</td>)"));
        // One row for each of the five bottles, against three when identical ones are merged.
        QCOMPARE(listRows(page).size(), 5);
        chablis = listRows(page).filter("Chablis").value(0);
        QCOMPARE(countOf(chablis, R"(<td width="30">)"), 1);
        QVERIFY(!chablis.contains("class=\"price\""));
        QVERIFY2(chablis.contains("<td>Bouteille<br />Home -&gt; Rack A</td>"), qPrintable(chablis));
        // The heading's span has to follow the columns that remain: 3 here, against 5 followed by
        // price and quantity cells in the full list. A span that did not follow would push the
        // table out of line.
        QVERIFY(page.contains(R"(<tr class="header">  <td colspan="3" style="text-indent:5px;">2015</td>)"));

        // With nothing but the state, its text cell still counts in the span.
        page = printList(cellar, false,
                         {"checkbox_dispRemotePixmap", "checkbox_dispColor", "checkbox_dispAppelation",
                          "checkbox_dispDomain", "checkbox_dispCapacity", "checkbox_dispCategory", "checkbox_dispPrice",
                          "checkbox_dispCountOfBottle"});
        QVERIFY(page.contains(R"(<td colspan="2" />)"));
        // The name and appellation are no longer printed, so the Chablis is found by its store
        // period instead.
        chablis = listRows(page).filter("Store from 2022").value(0);
        QVERIFY2(chablis.contains("<td><br />Store from 2022 to 2030</td>"), qPrintable(chablis));
    }

    void storePeriodFollowsTheKeepingYears_data()
    {
        QTest::addColumn<int>("vintage");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("expected");
        // The years are added to the vintage: 2015 + 2 = 2017 and 2015 + 10 = 2025.
        QTest::newRow("window") << 2015 << 2 << 10 << "Store from 2017 to 2025";
        QTest::newRow("no period") << 2015 << 0 << 0 << "";
        // A vintage of 0 stands for none, so there is no year to add the keeping years to and the
        // text is empty.
        QTest::newRow("no vintage") << 0 << 2 << 10 << "";
        // Never "Store from 2020 to 2015".
        QTest::newRow("minimum only") << 2015 << 5 << 0 << "To be kept at least 5 years since 2015";
    }

    void storePeriodFollowsTheKeepingYears()
    {
        QFETCH(int, vintage);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        // storePeriodText() needs nothing but the bottle, so no cellar or database is set up and
        // each row stays cheap.
        Bottle bottle;
        bottle.setMillesime(vintage);
        bottle.setGardeMin(minimum);
        bottle.setGardeMax(maximum);
        // QTEST takes the expected text from the current data row by its column name, which is why
        // that column is not fetched above.
        QTEST(storePeriodText(bottle), "expected");
    }

    void bottleSheetPrintsItsDetails()
    {
        ReportCellar cellar;
        // The two notes, added before the cellar is opened, must appear on the sheet as their
        // mean: (6 + 8) / 2 = 7 out of 10.
        cellar.db.addNote(cellar.tableWine, 6);
        cellar.db.addNote(cellar.tableWine, 8);
        cellar.open();

        // Nothing is selected yet, so printing must neither write a sheet nor open one.
        clearOutput();
        cellar.tab()->printBottle();
        QVERIFY2(openedUrls().isEmpty() && !QFile::exists(m_sheetPath), "printed without a bottle");

        cellar.select({cellar.tableWine});
        cellar.tab()->printBottle();
        QCOMPARE(openedUrls(), QList<QUrl>{QUrl::fromLocalFile(m_sheetPath)});
        const QString page = pageText(m_sheetPath);
        const QString text = visibleText(page);
        for (const QString &expected :
             QStringList{"Ranking\n7 / 10", "Grape(s)\nMerlot, Cabernet franc", "Barcode (EAN13)\n3760123456789",
                         "Provider\nCaves Martin\n-\n-\n-\nBeaune", "Phone: 03 80 22 00 00",
                         "Comment\nBought at the fair\nopen in 2030"})
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        // HTML folds a bare newline into a space, so the one in the comment has to be written as a
        // break.
        QVERIFY(page.contains("Bought at the fair<br>open in 2030"));
        // A heading is left out along with its missing value. The table wine has notes but no
        // price; the Chablis below has a price but no notes, so each sheet covers the case that
        // the other lacks.
        QVERIFY(!text.contains("Price"));

        cellar.select({cellar.chablis});
        cellar.tab()->printBottle();
        const QString chablis = visibleText(pageText(m_sheetPath));
        QVERIFY2(chablis.contains("Price\n20.00"), qPrintable(chablis));
        QVERIFY(chablis.contains("Period of keeping") && !chablis.contains("Ranking"));
    }

    void namesAppearLiterallyInEveryPage()
    {
        // Both names carry what could break a page: a closing script tag, a quote that could end a
        // JavaScript string, markup, an ampersand, and words between @ or % signs that a text
        // replacement could take for its own marks.
        const QString cellarName = "Cave </script> 'n' <b>& @TITLE@";
        const QString wine = "Cru </script><b>&'@FUNC@ @DATA@ %infos%";
        ReportCellar cellar(cellarName, wine);
        cellar.open();

        clickMenuEntry(cellar.tab(), "Print statistics...");
        const QString charts = pageText(m_chartsPath);
        // The page has three script elements of its own. A closing tag copied raw from either name
        // would raise the count and cut the script short.
        QCOMPARE(countOf(charts, "</script>"), 3);
        QVERIFY(chartsOf(charts)[1].second.contains(wine + " (1) = 1"));
        // Reading the title through a document decodes its entities, so it can be compared with
        // the name as typed.
        QTextDocument document;
        document.setHtml(charts);
        QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle).trimmed(), cellarName);

        const QString list = visibleText(printList(cellar, false));
        QVERIFY2(list.startsWith(cellarName + "\n"), qPrintable(list));
        QVERIFY2(list.contains(wine + " \n-\n"), qPrintable(list));

        cellar.select({cellar.tableWine});
        cellar.tab()->printBottle();
        const QString sheet = visibleText(pageText(m_sheetPath));
        // The wine's name is the first line of the sheet's text.
        QCOMPARE(sheet.section(u'\n', 0, 0).trimmed(), wine);
    }

    // The question before a printed list speaks the program's language, its group of choices too.
    void thePrintDialogIsInTheProgramsLanguage()
    {
        // Set before the cellar is created, so that its tab is built in French, and kept until the
        // test ends.
        const TestLanguage french("fr");
        ReportCellar cellar;
        cellar.open();
        QString title;
        // Queued before the click, which opens the dialog. Rejecting the dialog once its title is
        // read lets the click return. The title is captured by reference, so it is declared
        // outside.
        onNextDialog([&title](QDialog *dialog) {
            title = child<QGroupBox>(dialog, "gr_printRadio")->title();
            dialog->reject();
        });
        clickMenuEntry(cellar.tab(), "Imprimer la cave...");
        QCOMPARE(pendingDialogs(), 0);
        QCOMPARE(title, "Imprimer les vins / les bouteilles");
    }

    // On a desktop whose launcher finds no program for the page, as xdg-open does without a browser (status 3), or
    // with no launcher at all, the user is told where the page is. A launcher that opens it leaves nothing to say.
    // xdg-open ends with 4 both when the browser that it started in the foreground later ends in error and when the
    // desktop's own opener fails, as it does where no program is registered for HTML pages: 4 counts as opened only
    // where xdg-mime names the program for text/html or BROWSER is set.
    void saysWherePagesAreThatNoProgramOpens()
    {
        ReportCellar cellar;
        cellar.open();
        const QTemporaryDir launchers;
        const QString opened = launchers.filePath("opened");
        const auto addScript = [&launchers](const QString &folder, const QString &name, const QString &body) {
            QDir(launchers.path()).mkpath(folder);
            const QString script = launchers.filePath(folder + '/' + name);
            writeFile(script, ("#!/bin/sh\n" + body).toUtf8());
            // The system needs the execute permission to start the script, and the shell named on
            // its first line needs to read it. Write permission goes, so this comes after the file
            // is written.
            QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
        };
        const auto addLauncher = [&](const QString &folder, int status) {
            // The script appends the address that it was given to `opened`, then ends with the
            // wanted status, so even a launcher that fails leaves a trace of being called. arg()
            // fills only % followed by a digit, so the %s meant for the shell's printf stays.
            addScript(folder, "xdg-open", QString("printf '%s\\n' \"$1\" >>'%1'\nexit %2\n").arg(opened).arg(status));
        };
        addLauncher("failing", 3);
        addLauncher("working", 0);
        for (const char *folder : {"registered", "unregistered", "noQuery", "browserSet"})
            addLauncher(folder, 4);
        // xdg-mime's answers: the desktop file of the program, or nothing and status 0 where there is none.
        addScript("registered", "xdg-mime", "[ \"$*\" = 'query default text/html' ] && echo firefox-esr.desktop\n");
        addScript("unregistered", "xdg-mime", "exit 0\n");
        addScript("browserSet", "xdg-mime", "exit 0\n");
        // An empty folder, for a desktop without any launcher. "noQuery" above is close to it: it
        // has xdg-open but no xdg-mime to ask.
        QDir(launchers.path()).mkdir("none");
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // Set up before the environment is changed, because a failing check returns from the test
        // at once and later tests must still find their PATH and BROWSER.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            qputenv("BROWSER", browser);
        });
        qunsetenv("BROWSER");
        const ProgramFileOpening opening;
        const auto noticeOf = [](const QString &page) {
            return literalRichText("The page could not be opened. It was written to\n" + page);
        };

        // PATH is replaced, not extended, so a launcher installed on the machine cannot be found.
        // The scripts manage without it: they name /bin/sh in full and use only commands built
        // into the shell.
        qputenv("PATH", QFile::encodeName(launchers.filePath("failing")));
        cellar.select({cellar.chablis});
        const QList<std::pair<QString, std::function<void()>>> prints = {
            {m_chartsPath, [&] { clickMenuEntry(cellar.tab(), "Print statistics..."); }},
            {m_listPath,
             [&] {
                 answerPrintDialog(true);
                 clickMenuEntry(cellar.tab(), "Print the cellar...");
             }},
            {m_sheetPath, [&] { click(child(cellar.tab(), "pb_bout_print")); }},
        };
        for (const auto &[page, print] : prints) {
            clearOutput();
            print();
            // The launcher is a separate process whose status comes after the click has returned,
            // so the message is waited for.
            TRY_VERIFY(shownMessages().contains(noticeOf(page)));
            QVERIFY(QFile::exists(page));
            // The launcher appends and the file is not emptied in this loop, so only its last line
            // belongs to this page.
            QVERIFY(readFile(opened).endsWith(QUrl::fromLocalFile(page).toEncoded() + "\n"));
        }

        for (const auto &[folder, isOpened] :
             {std::pair{"none", false}, std::pair{"working", true}, std::pair{"registered", true},
              std::pair{"unregistered", false}, std::pair{"noQuery", false}, std::pair{"browserSet", true}}) {
            qputenv("PATH", QFile::encodeName(launchers.filePath(folder)));
            // BROWSER stays set until the test ends, so this folder has to come last: a later
            // round with status 4 would count as opened because of it.
            if (QByteArray(folder) == "browserSet")
                qputenv("BROWSER", "firefox");
            clearOutput();
            // Starting without the file lets the check at the end of the round demand exactly one
            // line.
            QFile::remove(opened);
            // Created before the click so that the signal cannot be missed, and anew in each round
            // so that its count starts at 0.
            QSignalSpy handled(opening.opener(), &FileOpener::handled);
            clickMenuEntry(cellar.tab(), "Print statistics...");
            TRY_COMPARE(handled.size(), 1);
            QVERIFY2(handled[0] == QVariantList({QUrl::fromLocalFile(m_chartsPath), isOpened}), folder);
            // The two must differ: the notice appears exactly when the page was not opened.
            QVERIFY2(shownMessages().contains(noticeOf(m_chartsPath)) != isOpened, folder);
            // Without a launcher nothing writes this record, so there is no file to read.
            if (QByteArray(folder) != "none")
                QCOMPARE(readFile(opened), QUrl::fromLocalFile(m_chartsPath).toEncoded() + "\n");
        }
    }

    // A page that cannot be written whole is not opened: a box says why, and a page printed before stays as it was.
    void aPageNotWrittenWholeIsNotOpened_data()
    {
        // The two rows fail in different ways: one while data is being written, the other because
        // the target cannot be replaced by a file.
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("words");
        QTest::newRow("a full disk") << true << "the disk is full, or refuses to write";
        QTest::newRow("a folder in the page's place") << false << "Filename refers to a directory";
    }

    void aPageNotWrittenWholeIsNotOpened()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, words);
        ReportCellar cellar;
        cellar.open();
        cellar.select({cellar.chablis});
        const QByteArray before = "<html><body>Printed before</body></html>";
        // Each entry holds the page, what to queue before the print, and the print itself. Only
        // the list asks a question first.
        const QList<std::tuple<QString, std::function<void()>, std::function<void()>>> prints = {
            {m_chartsPath, [] {}, [&] { clickMenuEntry(cellar.tab(), "Print statistics..."); }},
            {m_listPath, [] { answerPrintDialog(true); }, [&] { clickMenuEntry(cellar.tab(), "Print the cellar..."); }},
            {m_sheetPath, [] {}, [&] { click(child(cellar.tab(), "pb_bout_print")); }},
        };
        for (const auto &[page, answerQuestions, print] : prints) {
            clearOutput();
            if (fullDisk)
                writeFile(page, before);
            else
                QVERIFY(QDir().mkpath(page));
            // The print dialog comes up before the message box, so its answer is queued first.
            answerQuestions();
            QString shown;
            onNextMessageBox(&shown);
            {
                // The limit is the size of the page already there, 40 bytes, which any real page
                // exceeds. It is optional because the folder case needs none, and the block ends
                // it before the checks and before the next round writes its own page.
                std::optional<FileSizeLimit> full;
                if (fullDisk)
                    full.emplace(before.size());
                print();
                // Waited for inside the block, so that the limit still holds until the box has
                // appeared.
                TRY_VERIFY(!shown.isEmpty());
            }
            QVERIFY2(shown.contains(words) && shown.contains("Nothing was opened."), qPrintable(shown));
            // The statistics meet the disk with their script, which they write first, beside the page.
            QVERIFY2(shown.contains(page == m_chartsPath && fullDisk ? pixmapFilePath(chartScriptName) : page),
                     qPrintable(shown));
            QVERIFY(openedUrls().isEmpty());
            if (fullDisk)
                QCOMPARE(readFile(page), before);
            else
                QVERIFY(QDir(page).removeRecursively());
            // No partly written file may stay behind, hidden or with something added after
            // ".html". With a full disk only the old page remains, since clearOutput() removed the
            // others; in the folder case nothing does.
            QCOMPARE(QDir(pixmapDirPath()).entryList({"*.html*"}, QDir::Files | QDir::Hidden),
                     fullDisk ? QStringList{QFileInfo(page).fileName()} : QStringList());
        }
    }
};

// The include that follows brings in moc's output, which is needed here because a class with
// Q_OBJECT is defined in a source file.
TAVERNOL_TEST(PrintedPagesTest)
#include "tst_printedpages.moc"

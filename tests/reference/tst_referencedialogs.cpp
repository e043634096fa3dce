/*
 * Drives the dialogs that add or edit reference records: appellations, estates, localities,
 * producers and suppliers. One portal fixture serves all the tests; it records the requests and
 * can be told to fail one, to answer it with chosen text or to run code before it. The first four
 * dialogs look for similar records on the portal and then insert there, while suppliers go to a
 * local database. Boxes and choosers hold up the click that opens them, so their handlers are set
 * before that click. A dialog's id stays 0 until it has a result.
 */
#include "appellation_form.h"
#include "application.h"
#include "choiceelement.h"
#include "databasefixture.h"
#include "domainechateau_form.h"
#include "filemodes.h"
#include "fournisseur_form.h"
#include "lieudit_form.h"
#include "message.h"
#include "multiselect.h"
#include "portalfixture.h"
#include "producteur_form.h"
#include "referenceinput.h"
#include "testing.h"
#include "widgethelpers.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QTranslator>
#include <QTreeWidget>
#include <cstdlib>

namespace {

// Builds the dialog without showing it, for a test that runs it modally. Any name other than the
// first four gives the supplier form, whose id of 0 means a new supplier.
std::unique_ptr<ReferenceDialog> makeDialog(const QString &table, const QString &name)
{
    std::unique_ptr<ReferenceDialog> dialog;
    if (table == "Appellation")
        dialog = std::make_unique<appellation_form>(name);
    else if (table == "DomaineChateau")
        dialog = std::make_unique<domainechateau_form>(name);
    else if (table == "LieuDit")
        dialog = std::make_unique<lieudit_form>(name);
    else if (table == "Producteur")
        dialog = std::make_unique<producteur_form>(name);
    else
        dialog = std::make_unique<fournisseur_form>(0, name);
    return dialog;
}

// Shows the dialog without blocking, so that the test can fill it in and look at it afterwards.
std::unique_ptr<ReferenceDialog> openDialog(const QString &table, const QString &name)
{
    std::unique_ptr<ReferenceDialog> dialog = makeDialog(table, name);
    dialog->show();
    return dialog;
}

// Clears the messages left by earlier steps, then clicks OK. The click returns only when the
// dialog has finished with it, including any box or chooser it opened.
void validate(QDialog &dialog)
{
    dismissMessages();
    click(child(&dialog, "pb_ok"));
}

} // namespace

class ReferenceDialogsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortalFixture> m_portal;
    // The account signed in for all the tests, which a new supplier has to carry.
    quint64 m_userId = 0;

private slots:
    void initTestCase()
    {
        // Built once, so records inserted by one test are still there for the next. The tests
        // therefore compare counts with the one they took at their start.
        m_portal = std::make_unique<PortalFixture>();
        m_userId = m_portal->signInHere("alice");
        QVERIFY(m_userId != 0);
    }

    void init()
    {
        // Drops faults that an earlier test left unused, and its recorded requests, so that a
        // check for no request sees this test alone. The portal's records stay.
        m_portal->clearFaults();
        m_portal->clearRequests();
    }

    void cleanupTestCase() { m_portal.reset(); }

    // First, while no flag is cached.
    void flagFailuresGiveOneBox()
    {
        // Every flag request fails, not just the next one, yet the user must see a single box and
        // still get the full list of countries.
        m_portal->inject("getFlag", Fault::error("No flag"), FaultProxy::always);
        QString error;
        onNextMessageBox(&error);
        const auto dialog = openDialog("Producteur", {});
        TRY_COMPARE(error, "No flag");
        QCOMPARE(child<QComboBox>(dialog.get(), "cb_pays")->count(), m_portal->count("Country"));
    }

    void insertsOrTakesASimilarRecord_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *table : {"Appellation", "DomaineChateau", "LieuDit", "Producteur"})
            QTest::newRow(table) << table;
    }

    void insertsOrTakesASimilarRecord()
    {
        QFETCH(QString, table);
        const int before = m_portal->count(table);

        // Trimmed, this name has one character, under the minimum of two. The lists are filled
        // first so that the name is all that is left to refuse.
        auto dialog = openDialog(table, " Z ");
        chooseInLists(dialog.get());
        validate(*dialog);
        QCOMPARE(shownMessages().last(), "Please enter the name\n(2 characters at least)");

        auto *name = child<QLineEdit>(dialog.get(), "le_nom");
        name->setText(" Zwyxé Qu'ok ");
        // Return in the name field moves the focus on and does not validate: the dialog stays open
        // and no search is sent.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(dialog->isVisible() && dialog->focusWidget() != name);
        QVERIFY(m_portal->requests("getSameRecords").isEmpty());

        // Runs a second validation while the first is waiting for its search. Were it not ignored,
        // the table would gain two records and the count below would be before + 2.
        m_portal->inject("getSameRecords", Fault::before([&] { validate(*dialog); })); // an impatient second click
        validate(*dialog);
        QVERIFY(!dialog->isVisible());
        const quint64 created = dialog->id;
        QCOMPARE(m_portal->count(table), before + 1);
        // A producer's name is kept in the Company table and needs a join; the others hold their
        // own, as in "LieuDit_name FROM LieuDit". The accent and the apostrophe must come back
        // intact, without the outer blanks.
        const QString source = table == "Producteur" ? "Company_name FROM Producteur JOIN Company USING (Company_id)"
                                                     : table + "_name FROM " + table;
        QCOMPARE(m_portal->value("SELECT " + source + " WHERE " + table + "_id = ?", {created}), "Zwyxé Qu'ok");

        // Without the accent and the apostrophe the name still counts as similar to the record
        // just created, so the chooser opens. Taking that record returns its id and inserts
        // nothing.
        dialog = openDialog(table, "Zwyxe Quok");
        chooseInLists(dialog.get());
        selectFirstSimilarRecord();
        validate(*dialog);
        QCOMPARE(dialog->id, created);
        QCOMPARE(m_portal->count(table), before + 1);

        // A refused choice is not the result: closing the chooser then inserts the user's own record.
        dialog = openDialog(table, "Zwyxe Quok");
        chooseInLists(dialog.get());
        m_portal->inject("generalize", Fault::error("Not that one"));
        QString error;
        onNextDialog([&error](QDialog *chooser) {
            // Set inside the chooser's handler, just before the click that fails, so that it
            // catches the box opened over the chooser.
            onNextMessageBox(&error);
            click(child(chooser, "tb_select"));
            chooser->reject();
        });
        validate(*dialog);
        QCOMPARE(error, "Not that one");
        // A higher id than the first record's shows that a new one was inserted, and that the
        // refused choice was not kept.
        QVERIFY(dialog->id > created);
    }

    void refusesWhatThePortalCannotStore_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Takes the field's label, the offending character and its code point. The character is
        // the first that cannot be stored, wherever it stands: "Clos du Bœuf" is refused for its
        // œ, while the é of the earlier test goes through.
        const QString refusal = "\"%1\" holds \"%2\" (%3), a character that the portal cannot store. Please write "
                                "this field without it.";
        QTest::newRow("appellation") << "Appellation"
                                     << "le_nom"
                                     << "Νάουσα" << refusal.arg("Appellation", "Ν", "U+039D");
        QTest::newRow("denomination") << "DomaineChateau"
                                      << "le_nom"
                                      << "Κτήμα Νάουσα" << refusal.arg("Name", "Κ", "U+039A");
        QTest::newRow("locality") << "LieuDit"
                                  << "le_nom"
                                  << "Clos du Bœuf" << refusal.arg("Locality name", "œ", "U+0153");
        QTest::newRow("producer's city") << "Producteur"
                                         << "le_ville"
                                         << "Νάουσα" << refusal.arg("City", "Ν", "U+039D");
        // This character takes two 16-bit units in a QString, D83C and DF77. The message must show
        // it whole with its real code point, not half of the pair.
        QTest::newRow("beyond 16 bits") << "Producteur"
                                        << "le_adr2"
                                        << "Rue du 🍷" << refusal.arg("Address", "🍷", "U+1F377");
    }

    void refusesWhatThePortalCannotStore()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const int before = m_portal->count(table);
        // A name that the portal can store, so that the field under test is the only one at fault.
        // Where that field is the name itself, it is overwritten below.
        const auto dialog = openDialog(table, "Kyr-Yianni");
        chooseInLists(dialog.get());
        auto *edit = child<QLineEdit>(dialog.get(), field);
        edit->setText(text);

        validate(*dialog);
        QCOMPARE(shownMessages().last(), message);
        QVERIFY(dialog->isVisible() && dialog->id == 0);
        // The focus goes to the refused field, ready for the correction.
        QCOMPARE(dialog->focusWidget(), edit);
        // The text is checked before anything is sent: neither the search nor the insertion may
        // reach the portal.
        QVERIFY(m_portal->requests("getSameRecords").isEmpty() && m_portal->requests("insertRecords").isEmpty());
        QCOMPARE(m_portal->count(table), before);
    }

    void aRefusalLeavesTheFieldToTheKeyboard_data()
    {
        QTest::addColumn<QString>("name");
        // One name fails on its length, the other on a character. Both refusals have to treat the
        // keyboard alike.
        QTest::newRow("too short") << "C";
        QTest::newRow("not sendable") << "Cœur de Loire";
    }

    /// A refusal shows for two seconds, and what is typed meanwhile goes on in the field it gave the focus to.
    void aRefusalLeavesTheFieldToTheKeyboard()
    {
        QFETCH(QString, name);
        const auto dialog = openDialog("LieuDit", name);
        chooseInLists(dialog.get());
        // The keys below go to whichever window has the focus, so the dialog must be active first.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto *edit = child<QLineEdit>(dialog.get(), "le_nom");
        const auto *notice = dialog->findChild<Message *>();
        QVERIFY(notice);

        validate(*dialog);
        // Started once the notice is up, to measure how long it stays. The limit of 3000 ms below
        // leaves a second of margin over the two it is meant to last.
        QElapsedTimer shown;
        shown.start();
        QVERIFY(notice->isVisible());
        QCOMPARE(dialog->focusWidget(), edit);
        // As a keyboard types: into the window that has the focus.
        for (const char key : {' ', 'e', 's', 't'})
            QTest::keyClick(QGuiApplication::focusWindow(), key);
        QVERIFY(notice->isVisible());
        // The keys are added at the end, "C" becoming "C est". Had the refusal selected the text,
        // they would have replaced it; had the notice taken the focus, they would have been lost.
        QCOMPARE(edit->text(), name + " est");
        TRY_VERIFY(!notice->isVisible());
        QVERIFY2(shown.elapsed() < 3000, qPrintable(QString::number(shown.elapsed())));
        QVERIFY(dialog->isVisible() && dialog->id == 0);
    }

    void staysOpenWhenThePortalRefuses()
    {
        const auto dialog = openDialog("DomaineChateau", "Hjkl Vbn");
        // A fault set this way serves once. In the first round the search fails; in the second it
        // succeeds and the insertion fails. Each error carries the name of its request, which
        // tells the two apart.
        for (const char *request : {"getSameRecords", "insertRecords"}) {
            m_portal->inject(request, Fault::error(request));
            QString error;
            onNextMessageBox(&error);
            validate(*dialog);
            QCOMPARE(error, request);
            QVERIFY(dialog->isVisible() && dialog->id == 0);
        }
        // The last message comes from the second round, where the insertion failed.
        QCOMPARE(shownMessages().last(), "Error while adding");

        m_portal->clearRequests();
        // Closes the dialog while its search is under way. The validation must then stop, so no
        // insertion follows in the recorded requests.
        m_portal->inject("getSameRecords", Fault::before([&] { dialog->reject(); }));
        validate(*dialog);
        QCOMPARE(m_portal->requestNames(), QStringList{"getSameRecords"});
    }

    void chooserDistrustsThePortal()
    {
        // The answer separates rows with [nr] and columns with [nc]. It gives 7 before 12 and
        // leaves out 9, so the chooser can rely neither on its order nor on its being complete.
        m_portal->inject(
            "getFieldsFromTable",
            Fault::answer(
                "7[nc]Seven[nc]<img src=x>[nc]3 rue Haute[nc]NULL[nc][nc]33000[nc]Pauillac[nc][nc][nc][nc]France[nc]FR"
                "[nr]12[nc]Twelve[nc]NULL[nc][nc][nc][nc][nc][nc]Annex[nc][nc][nc][nc]"));
        // Each entry is an id and, except for the last, a score. The one that is not a plain
        // number is left out of the query; 9 is asked for even without a score.
        multiselect chooser(ReferenceKind::Producer, {{"12", "80"}, {"1) OR (1=1", "70"}, {"7", "40"}, {"9"}});
        QCOMPARE(m_portal->requests().last().parameters["param2"], "(Producteur.Producteur_id IN (12,7,9) )");
        const auto rows = chooser.findChildren<choiceelement *>();
        // Three ids were asked for and two answered, so there are two rows, with 12 first as in
        // the request and not as in the answer.
        QCOMPARE(rows.size(), 2);
        // Empty columns and the word NULL give no line, so this record shows its address alone.
        QCOMPARE(child<QLabel>(rows[0], "lab_com")->text(), "<b>Adresse:</b> Annex");
        // Text from the portal is escaped before it goes into a rich text label: the tag is
        // displayed as written, not interpreted.
        QVERIFY(child<QLabel>(rows[1], "lab_com")->text().startsWith("<b>Description:</b> &lt;img src=x&gt;<br />"));
    }

    void treesKeepEveryRow()
    {
        // Child arrives before its parent 1, Orphan names a parent 99 that is not in the answer,
        // and Loop is its own parent. None may be lost: Root, Orphan and Loop stand at the top
        // level, and Child goes under Root.
        m_portal->inject("getFieldsFromTable",
                         Fault::answer("2[nc]Child[nc]1[nr]1[nc]Root[nc]NULL[nr]3[nc]Orphan[nc]99[nr]4[nc]Loop[nc]4"));
        const auto dialog = openDialog("Appellation", "Name");
        const auto *categories = child<QTreeWidget>(dialog.get(), "lw_categ");
        // The lists fill after the dialog is shown; counting the categories earlier could find
        // them empty.
        TRY_VERIFY(child(dialog.get(), "lw_provenance")->isEnabled());
        QCOMPARE(categories->topLevelItemCount(), 3);
        QCOMPARE(categories->topLevelItem(2)->child(0)->text(0), "Child");
        // The name is long enough and nothing is selected, so the missing category is what gets
        // refused.
        validate(*dialog);
        QCOMPARE(shownMessages().last(), "Please select a category");
    }

    void fitASmallScreen_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *table : {"Producteur", "Fournisseur"}) // the two forms as high as 640
            QTest::newRow(table) << table;
    }

    // Opened over the add page in a window that fills an 800 by 600 screen, under a window manager that frames them.
    void fitASmallScreen()
    {
        // Only a window manager adds a frame, and the frame is part of what has to fit.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("The frame is a window manager's: run under tests/support/desktop.sh");
        QFETCH(QString, table);
        QWidget page;
        page.showMaximized();
        // A frame that differs from the contents shows that the window manager has taken the page
        // in charge; until then its geometry means little.
        TRY_VERIFY(page.frameGeometry() != page.geometry() && page.isMaximized());

        const std::unique_ptr<ReferenceDialog> dialog = makeDialog(table, {});
        const QRect area = dialog->screen()->availableGeometry();
        // Compares the whole rectangle in screen coordinates, so a widget cut by an edge of the
        // screen fails.
        const auto whole = [&area](const QWidget *widget) {
            return area.contains(QRect(widget->mapToGlobal(QPoint()), widget->size()));
        };
        // Set before the dialog runs, since execCentredOver() returns only once the dialog is
        // closed, which the handler does at its end.
        onNextDialog([&](QDialog *shown) {
            // Framed, the dialog and its buttons are whole on the screen, and the last field is within reach.
            TRY_VERIFY(shown->frameGeometry() != shown->geometry() && area.contains(shown->frameGeometry())
                       && whole(child(shown, "pb_ok")) && whole(child(shown, "pb_cancel")));
            QWidget *last = dialog->findChildren<QLineEdit *>().constLast();
            // The form may be taller than the screen allows: its last field only has to be
            // reachable by scrolling, whereas the buttons must be visible at once.
            bringIntoView(*last);
            QVERIFY(whole(last));
            shown->reject();
        });
        execCentredOver(*dialog, page);
        // No handler left waiting means that the checks above did run.
        QCOMPARE(pendingDialogs(), 0);
    }

    void addsAndEditsASupplier()
    {
        const DatabaseFixture db;
        // A country list cached by an earlier test would be used instead of the answer injected
        // below.
        clearFluxCache();
        // The name of this country has parentheses of its own, and the list adds the code in
        // another pair: "Congo (Kinshasa) (CD)". Saving has to tell them apart and store "Congo
        // (Kinshasa)" and "CD".
        m_portal->inject("getFieldsFromTable", Fault::answer("Congo (Kinshasa)[nc]1[nc]CD"));
        const auto adding = openDialog("Fournisseur", "Cave Martin");
        chooseInLists(adding.get());
        validate(*adding);
        const quint64 id = adding->id;
        QCOMPARE(db.value("Fournisseur", id, "Country_desc"), "Congo (Kinshasa)");
        QCOMPARE(db.value("Fournisseur", id, "Country_sDesc"), "CD");
        QCOMPARE(db.value("Fournisseur", id, "SystemUser_id").toULongLong(), m_userId);
        // A new supplier is marked 1 and an edited one 2, as the end of the edit below shows.
        QCOMPARE(db.value("Fournisseur", id, "syncState"), 1);

        const quint64 known = db.insert("Fournisseur", {{"Company_name", "Old"},
                                                        {"Company_sDesc", "Short"},
                                                        {"Country_desc", "Congo (Kinshasa)"},
                                                        {"Country_sDesc", "CD"}});
        fournisseur_form editing(known, {});
        editing.show();
        QCOMPARE(child<QLineEdit>(&editing, "le_nom")->text(), "Old");
        QCOMPARE(child<QComboBox>(&editing, "cb_pays")->currentText(), "Congo (Kinshasa) (CD)");
        child<QLineEdit>(&editing, "le_nom")->setText("Older");
        validate(editing);
        QCOMPARE(db.value("Fournisseur", known, "Company_name"), "Older");
        // The edit changes the name alone and must leave the short one as it was.
        QCOMPARE(db.value("Fournisseur", known, "Company_sDesc"), "Short");
        QCOMPARE(db.value("Fournisseur", known, "syncState"), 2);

        // No supplier has this id, so there is no row to modify: saving reports an error, the
        // dialog stays open and its id remains 0.
        fournisseur_form gone(known + 1, {});
        gone.show();
        QTest::keyClicks(child(&gone, "le_nom"), "Nobody");
        validate(gone);
        QCOMPARE(shownMessages().last(), "Error while modifying");
        QVERIFY(gone.isVisible() && gone.id == 0);
    }

    /// A full disk is told as such, and the dialog stays with what was typed, to be saved once there is room.
    void aFullDiskKeepsTheSupplierDialog()
    {
        const DatabaseFixture db;
        clearFluxCache();
        m_portal->inject("getFieldsFromTable", Fault::answer("Congo (Kinshasa)[nc]1[nc]CD"));
        const auto adding = openDialog("Fournisseur", "Cave Martin");
        chooseInLists(adding.get());
        QString box;
        onNextMessageBox(&box);
        {
            // Limits the size of written files, so that the save fails as on a full disk. The
            // block lifts the limit before the second attempt.
            const FileSizeLimit full(1);
            validate(*adding);
        }
        // Shows that the box was opened and its handler used, before its text is examined.
        QCOMPARE(pendingDialogs(), 0);
        QVERIFY2(box.contains("the disk is full, or refuses to write"), qPrintable(box));
        QVERIFY(adding->isVisible() && adding->id == 0);
        QCOMPARE(child<QLineEdit>(adding.get(), "le_nom")->text(), "Cave Martin");

        // The same dialog is validated again with nothing retyped: the failed save must have left
        // it able to succeed.
        validate(*adding);
        QVERIFY(adding->id != 0);
        QCOMPARE(db.value("Fournisseur", adding->id, "Company_name"), "Cave Martin");
    }
};

TAVERNOL_TEST(ReferenceDialogsTest)
#include "tst_referencedialogs.moc"

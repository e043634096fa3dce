/*
 * Takes orders through their whole life: bottles are collected in a cellar tab, written as an
 * order in the form, sent by a synchronisation, processed or cancelled on the portal with
 * setOrder, and answered from the order's card or its lines. The helpers follow that path,
 * beginning with start. Results are compared in three places: the widgets, the local file (local,
 * localValue, localCount, bottlesIn) and the portal (value, count). An order's id is read again
 * with newestOrder after a synchronisation, and cards and lines are fetched again after a step
 * that may rebuild them.
 */
#include "application.h"
#include "boutelement.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "checkedsql.h"
#include "commandehistorique.h"
#include "lignecommande.h"
#include "mainwindowtest.h"
#include "orderdatabase.h"
#include "orderwriter.h"
#include "pagetext.h"
#include "paths.h"
#include "pc.h"
#include "printedpages.h"
#include "requestrecap.h"
#include "signedinfixture.h"
#include "tabviews.h"
#include "testing.h"
#include "tileview.h"
#include "transaction.h"
#include "transactionelement.h"
#include "twodevicesfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

/// Orders with a cellarman, through the main window, the real portal playing the cellarman, and the synchronisation.
class OrdersTest : public MainWindowTest
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_fixture;
    // Read from the portal by start, and used in queries on the local file and to find the
    // cellar's button as well, so the cellar must carry the same id on both sides.
    quint64 m_cellarmanCave = 0;

    // The connection that the program itself writes through. This matters for a TEMP trigger,
    // which exists only on the connection that created it: one made here also acts on the
    // program's own statements.
    QSqlDatabase &local() const { return Application::instance()->database(); }

    // The three conditions must hold at the same moment: no synchronisation, the cellars page in
    // front, and the welcome line filled in. Messages are dismissed last, so the next step starts
    // without those that the synchronisation brought up.
    void settle()
    {
        TRY_VERIFY(!home()->isSynchronising() && home()->currentPage() == CavesWidget::CellarsPage
                   && !widget<QLabel>("labelWelcome")->text().isEmpty());
        dismissMessages();
    }

    /// The button of the cellars page with that text, in English or in the language of the program: the page keeps
    /// the language it was built in.
    QPushButton *menuButton(const char *text, bool mustExist = true) const
    {
        const QStringList texts{text, CavesWidget::tr(text)};
        QPushButton *found = nullptr;
        // The outcome of the wait is dropped because found already tells it. A button that must
        // exist is waited for with the full patience and its absence ends the program; an optional
        // one gets half a second and may come back null.
        std::ignore = QTest::qWaitFor(
            [&] {
                for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
                    if (texts.contains(button->text()) && button->isVisible())
                        found = button;
                }
                return found != nullptr;
            },
            mustExist ? patienceMs : 500);
        if (!found && mustExist)
            qFatal("No button %s", qPrintable(text));
        return found;
    }

    // Dismisses what the step before left open, then clicks. Messages that this click brings up
    // are not dismissed here; tests look for them in shownMessages() afterwards.
    void press(QWidget *button)
    {
        dismissMessages();
        click(button);
    }

    /// A portal with alice, her cellar and the cellarman "Les Chais", and the window open on them.
    void start(int bottles = 20, int heldByCellarman = 0)
    {
        // The order counts: the cellarman and his bottles have to be on the portal before
        // synchronize() fetches them into the local file, and the window is made last, so that it
        // finds them there.
        m_fixture = std::make_unique<SignedInFixture>(bottles);
        m_fixture->addCellarman(SignedInFixture::login, "Les Chais");
        // The newest cellar that belongs to a cellarman is the one addCellarman has just made.
        m_cellarmanCave = m_fixture->value("SELECT MAX(Cave_id) FROM Cave WHERE Caviste_id IS NOT NULL").toULongLong();
        if (heldByCellarman > 0)
            giveToCellarman(heldByCellarman);
        QVERIFY(m_fixture->synchronize());
        m_window = std::make_unique<pc>();
        m_window->show();
        settle();
    }

    /// Bottles of alice's cellar that the cellarman keeps, as after a deposit he processed.
    void giveToCellarman(int count)
    {
        // The storage element with the lowest id in the cellarman's cellar, to which the bottles
        // are moved.
        const quint64 root = m_fixture
                                 ->value("SELECT MIN(ElementDeRangement_id) FROM ElementDeRangement WHERE Cave_id = ?",
                                         {m_cellarmanCave})
                                 .toULongLong();
        // Brings the portal's clock up to the present if it is behind, so that the time stamped on
        // the bottles below does not lie well ahead of it. A clock that is already further on
        // stays as it is.
        runSql(m_fixture->database(), "UPDATE Clock SET Clock_now = datetime('now') WHERE Clock_now < datetime('now')");
        // Takes the lowest ids from alice's root element, so the same bottles move at each run.
        // With fewer bottles there than count, those that exist are moved.
        runSql(m_fixture->database(),
               "UPDATE Bouteille SET ElementDeRangement_id = ?, Bouteille_ddm = datetime('now') WHERE Bouteille_id IN "
               "(SELECT Bouteille_id FROM Bouteille WHERE ElementDeRangement_id = ? ORDER BY Bouteille_id LIMIT ?)",
               {root, m_fixture->rootId(), count});
    }

    // Works through the menu as a user would. The cellars page has to be the current tab first,
    // because menuButton accepts visible buttons only.
    void synchronise()
    {
        tabs()->setCurrentIndex(0);
        press(menuButton("Synchronize / update"));
        press(widget("pb_maj"));
        settle();
    }

    /// The first present bottles of the cellar by id, of any colour or of that one.
    QList<quint64> presentBottles(quint64 cave, int count, const QString &colour = {}) const
    {
        // Without a colour the first of the two bound values is true, so the comparison with
        // Couleur_name no longer matters. Fewer ids than asked for come back when the cellar does
        // not hold enough, and tests that depend on the number check it.
        QSqlQuery rows =
            runSql(local(),
                   "SELECT Bouteille_id FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                   "WHERE Cave_id = ? AND Bouteille_dSortie IS NULL AND (? OR Couleur_name = ?) "
                   "ORDER BY Bouteille_id LIMIT ?",
                   {cave, colour.isEmpty(), colour, count});
        QList<quint64> ids;
        while (rows.next())
            ids << rows.value(0).toULongLong();
        return ids;
    }

    // The condition is pasted into the statement as SQL. The default "1" is true for every row, so
    // bottles that have left the cellar count too; "Bouteille_dSortie IS NULL" narrows it to the
    // present ones.
    int bottlesIn(quint64 cave, const QString &condition = "1") const
    {
        return m_fixture
            ->localValue("SELECT COUNT(*) FROM Bouteille JOIN ElementDeRangement "
                         "USING (ElementDeRangement_id) WHERE Cave_id = ? AND "
                             + condition,
                         {cave})
            .toInt();
    }

    /// The text of the cellar's button on the cellars page; a rebuilt page hides the old buttons before it deletes
    /// them, and shows the new ones at the next turn of the event loop.
    QString cellarButtonText(quint64 cave) const
    {
        // The help text starts with the id and a semicolon, and the semicolon is part of the
        // comparison: cellar 1 must not match the button of "12;". isHidden() is asked instead of
        // isVisible() so that the text can also be read while another tab is in front.
        for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
            if (!button->isHidden() && button->whatsThis().startsWith(QString::number(cave) + ';'))
                return button->text();
        }
        return {};
    }

    /// The cellar's page and its open tab agree with the file.
    void verifyCellarShown(quint64 cave) const
    {
        // The button is waited for, since the page may still be rebuilding, and shows the present
        // bottles. The cave object is compared at once, and with all the bottles of the cellar,
        // those taken out included.
        TRY_VERIFY(cellarButtonText(cave).endsWith(
            " - " + CaveWidget::bottleCountText(bottlesIn(cave, "Bouteille_dSortie IS NULL"))));
        QCOMPARE(Application::instance()->cave(cave).bottleIds().size(), bottlesIn(cave));
    }

    // Returns the tab in front after the click. Its help text is the bare id, without the
    // semicolon of the button, and is compared so that a click which opened nothing cannot hand an
    // older tab to the caller.
    CaveWidget *openCellar(quint64 cave)
    {
        tabs()->setCurrentIndex(0);
        for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
            if (button->isVisible() && button->whatsThis().startsWith(QString::number(cave) + ';')) {
                press(button);
                break;
            }
        }
        auto *tab = qobject_cast<CaveWidget *>(tabs()->currentWidget());
        if (!tab || tab->whatsThis() != QString::number(cave))
            qFatal("The cellar %llu did not open", cave);
        return tab;
    }

    // Emits the tab's signal directly, which spares selecting tiles; the path through the
    // selection and the action is taken in anOpenTabCountsWhatAnOrderChanged. A deposit passes its
    // bottles in one set, a withdrawal one by one.
    void deposit(const QList<quint64> &ids)
    {
        emit openCellar(m_fixture->cellarId())->addBottleToStoreRequest(QSet<quint64>(ids.begin(), ids.end()));
    }

    void withdraw(const QList<quint64> &ids)
    {
        CaveWidget *tab = openCellar(m_cellarmanCave);
        for (const quint64 id : ids)
            emit tab->addToOrderRetrait(id);
    }

    // Also used to bring an open orders tab up to date: tests call it again after a
    // synchronisation and then fetch the cards anew, as pointers to cards from before may no
    // longer be the ones shown.
    CommandeHistorique *openOrders()
    {
        tabs()->setCurrentIndex(0);
        press(menuButton("My order"));
        auto *orders = qobject_cast<CommandeHistorique *>(tabs()->currentWidget());
        if (!orders)
            qFatal("The orders tab did not open");
        return orders;
    }

    // Walks the layout, not the children, so the cards come in the order they have on the screen,
    // and a card already taken out of the layout is not found even if it still exists. Spacers
    // have no widget, and the cast then gives null.
    static QList<TransactionElement *> cards(const CommandeHistorique *orders)
    {
        QList<TransactionElement *> found;
        QLayout *history = child(orders, "scrollAreaRequest")->layout();
        for (int index = 0; index < history->count(); ++index) {
            if (auto *card = qobject_cast<TransactionElement *>(history->itemAt(index)->widget()))
                found << card;
        }
        return found;
    }

    static QString text(const TransactionElement *card) { return child<QLabel>(card, "labelText")->text(); }

    /// Withdraws these bottles, to be removed directly, and sends the order.
    CommandeHistorique *sentWithdrawal(const QList<quint64> &held)
    {
        withdraw(held);
        CommandeHistorique *orders = openOrders();
        // Withdrawing without delivery needs no address, so the form can be sent as it opens.
        press(child(orders, "pushButtonWithdraw"));
        press(child(orders, "radioButtonNoDelivery"));
        press(child(orders, "pb_valider"));
        synchronise();
        return orders;
    }

    /// Withdraws these bottles, to be removed directly, and has the cellarman process the order.
    CommandeHistorique *processedWithdrawal(const QList<quint64> &held)
    {
        CommandeHistorique *orders = sentWithdrawal(held);
        // The second argument is the cellarman's progress: 1 leaves the order to be processed, 2
        // has it in hand, 3 is processed and 4 cancelled. An optional third argument limits the
        // change to the line of one bottle.
        m_fixture->setOrder(newestOrder(), 3);
        synchronise();
        return orders;
    }

    // A row whose widget has not been made yet gives a null entry. That happens in orders longer
    // than the visible list, so this is meant for short ones;
    // aLongOrderShowsEveryLineAsItIsScrolled goes through the list by itself.
    static QList<LigneCommande *> summaryLines(const CommandeHistorique *orders)
    {
        auto *list = child<QListWidget>(orders, "listWidgetSummary");
        QList<LigneCommande *> lines;
        for (int row = 0; row < list->count(); ++row)
            lines << qobject_cast<LigneCommande *>(list->itemWidget(list->item(row)));
        return lines;
    }

    // Counts a line when nothing between it and the tab is hidden, the line included. Lines that
    // were hidden but not deleted yet stay out, and the answer does not depend on which tab is in
    // front.
    static QList<LigneCommande *> formLines(const CommandeHistorique *orders)
    {
        QList<LigneCommande *> lines;
        for (LigneCommande *line : child(orders, "scrollAreaWidgetContents")->findChildren<LigneCommande *>()) {
            if (line->isVisibleTo(orders))
                lines << line;
        }
        return lines;
    }

    static bool onForm(const CommandeHistorique *orders)
    {
        return child<QStackedWidget>(orders, "sw_order")->currentIndex() == 1;
    }

    /// Chooses the first own cellar in a combo box of a card or a line.
    static void chooseCellar(QWidget *owner, int entry = 1)
    {
        // A failed check returns from this helper alone and the calling test goes on to its next
        // statement, so callers still compare the result of the choice.
        auto *box = child<QComboBox>(owner, "cb_cave");
        QVERIFY(box->isVisibleTo(owner) && box->count() > entry);
        // Setting the index does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand. Entry 0 is not a cellar, hence the default of 1.
        box->setCurrentIndex(entry);
        emit box->activated(entry);
    }

    /// Writes a deposit of these bottles through the form.
    quint64 writeDeposit(const QList<quint64> &ids)
    {
        deposit(ids);
        CommandeHistorique *orders = openOrders();
        press(child(orders, "pushButtonStore"));
        // A form that does not fill in time is not reported here; the order is then sent with the
        // lines there are, and the checks of the calling test show the difference.
        std::ignore = QTest::qWaitFor([&] { return formLines(orders).size() == ids.size(); }, patienceMs);
        press(child(orders, "pb_valider"));
        return newestOrder();
    }

    // The highest local id, or 0 without any order, since MAX is then null. It names the order
    // just written only as long as no later one has been added, locally or by a synchronisation.
    quint64 newestOrder() const
    {
        return m_fixture->localValue("SELECT MAX(Transaction_id) FROM `Transaction`").toULongLong();
    }

    /// The colour of most present bottles of the cellar.
    QString commonestColour(quint64 cave) const
    {
        // Colours with the same count are ordered by name, so the choice does not change from run
        // to run.
        return m_fixture
            ->localValue("SELECT Couleur_name FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                         "WHERE Cave_id = ? AND Bouteille_dSortie IS NULL GROUP BY Couleur_name "
                         "ORDER BY COUNT(*) DESC, Couleur_name LIMIT 1",
                         {cave})
            .toString();
    }

    /// Keeps only the bottles of that colour in the tab.
    static void showColour(CaveWidget *tab, const QString &colour)
    {
        auto *colours = child<QComboBox>(tab, "comboBoxRobe");
        // Looks for the colour in the data of the entries, which does not depend on the language
        // of their text. Both -1, not found, and the first entry are refused.
        const int entry = colours->findData(colour);
        QVERIFY2(entry > 0, qPrintable(colour));
        colours->setCurrentIndex(entry);
        dismissMessages();
    }

    /// The recap, the group headers, the printed list, both ways, and the statistics of the open tab count the
    /// present bottles of that colour that the file holds in the cellar; the origin chart counts them all.
    void verifyTabCountsTheFile(CaveWidget *tab, quint64 cave, const QString &colour)
    {
        tabs()->setCurrentWidget(tab);
        // The figures below cover every bottle that the filter lets through, so the caller has to
        // clear the selection first, as the Ctrl-click before the second call does.
        QVERIFY(tab->selectedBottleIds().isEmpty());
        // Prices become whole cents bottle by bottle before they are added, 12.35 giving 1235, so
        // the sums compare exactly with the texts of the tab and the printed page. A bottle
        // without a price adds 0.
        QSqlQuery rows = runSql(local(),
                                "SELECT Bouteille_id, Vin_millesime, ROUND(Bouteille_prix * 100) FROM Bouteille "
                                "JOIN ElementDeRangement USING (ElementDeRangement_id) WHERE Cave_id = ? "
                                "AND Bouteille_dSortie IS NULL AND Couleur_name = ?",
                                {cave, colour});
        Cave::IdSet shown;
        QMap<QString, int> perVintage;
        QMap<QString, qint64> centsPerVintage;
        qint64 cents = 0;
        while (rows.next()) {
            shown.insert(rows.value(0).toULongLong());
            ++perVintage[rows.value(1).toString()];
            centsPerVintage[rows.value(1).toString()] += rows.value(2).toLongLong();
            cents += rows.value(2).toLongLong();
        }
        const QString what = QString("%1 bottles of %2").arg(shown.size()).arg(colour);
        verifyViewsShow(tab, shown, what);
        // The tile view places the headers near its viewport only.
        for (const auto &[vintage, count] : viewsOf(tab).headerCounts.asKeyValueRange())
            QCOMPARE(count, perVintage.value(vintage));
        // The recap begins with the number of bottles and ends with their price; what stands
        // between depends on the bottles and is not compared here.
        const QStringList recap = recapButtons(tab);
        QCOMPARE(recap.value(0), QString("%1 bottle(s) / In total").arg(shown.size()));
        QCOMPARE(recap.value(recap.size() - 1), "Incl price / " + centsText(cents));

        // The printed list, one row per bottle, and one per wine with the same group rows.
        const QString listPath = pixmapFilePath("tavnoltmpprint.html");
        answerPrintDialog(true);
        clickMenuEntry(tab, "Print the cellar...");
        const QString perBottle = pageText(listPath);
        QCOMPARE(listRows(perBottle).size(), shown.size());
        const QStringList groups = groupRows(perBottle);
        QStringList vintages;
        // A QMap is walked in ascending order of its keys, so the expected rows are sorted by
        // vintage, and the page must list its groups in the same order.
        for (const auto &[vintage, count] : perVintage.asKeyValueRange())
            vintages << vintage + " | " + centsText(centsPerVintage[vintage]) + " | " + QString::number(count);
        // Keeps the rows that do not begin with white space, which are the groups by vintage; the
        // indented ones below them are left out.
        QCOMPARE(groups.filter(QRegularExpression("^\\S")), vintages);
        answerPrintDialog(false);
        clickMenuEntry(tab, "Print the cellar...");
        // With one row per wine the group rows must be the same, the indented ones too: the way of
        // listing may not change a sum.
        QCOMPARE(groupRows(pageText(listPath)), groups);

        // The first two charts count what the tab shows, the origins every present bottle of the cellar.
        clickMenuEntry(tab, "Print statistics...");
        const auto charts = chartsOf(pageText(pixmapFilePath("piechart.html")));
        // Adds the numbers after the last " = " in the rows of a chart, without its first row: "A
        // = 2" and "B = 3" give 5. A chart that does not exist gives 0, which the comparisons then
        // show.
        const auto total = [&](int chart) {
            int sum = 0;
            for (const QString &row : charts.value(chart).second.mid(1))
                sum += row.section(" = ", -1).toInt();
            return sum;
        };
        QCOMPARE(total(1), shown.size());
        QCOMPARE(total(2), shown.size());
        QCOMPARE(total(3), bottlesIn(cave, "Bouteille_dSortie IS NULL"));
    }

private slots:
    // The list of messages lasts longer than a test; without this, contains() could find a message
    // from the one before.
    void init() { shownMessages().clear(); }

    // The window goes first, because it works on the database that the fixture owns.
    void cleanup()
    {
        closeWindow();
        m_fixture.reset();
    }

    void depositFollowsTheCellarmanAndAFailureWritesNothing()
    {
        start();
        const QList<quint64> ids = presentBottles(m_fixture->cellarId(), 3);
        const int present = bottlesIn(m_fixture->cellarId(), "Bouteille_dSortie IS NULL");
        // Gives one bottle a name with markup, which the form must show letter by letter, and a
        // tag number, which shows later whether a failed order left the bottle as it was.
        runSql(local(), "UPDATE Bouteille SET Appellation_name = '<i>Cru</i>', Tag_sn = '77' WHERE Bouteille_id = ?",
               {ids[0]});
        deposit(ids);
        CommandeHistorique *orders = openOrders();
        QCOMPARE(tabs()->tabText(tabs()->currentIndex()), "Commande");
        QVERIFY(cards(orders).isEmpty());
        press(child(orders, "pushButtonStore"));
        QVERIFY(onForm(orders));
        QVERIFY(!child(orders, "gr_Address")->isVisible());
        QCOMPARE(formLines(orders).size(), 3);
        QCOMPARE(child<QComboBox>(orders, "cb_caviste")->currentText(), "Les Chais");
        const QList<QLabel *> appellations =
            child(orders, "scrollAreaWidgetContents")->findChildren<QLabel *>("lab_appellation");
        const auto literal = std::ranges::find_if(appellations, [](const QLabel *label) {
            return label->isVisibleTo(label->window()) && label->text() == "<i>Cru</i>";
        });
        QVERIFY(literal != appellations.end());
        QCOMPARE((*literal)->textFormat(), Qt::PlainText);
        // The name of the wine is written in blue, which the tab's style sheet would override in a palette.
        const QImage name = (*literal)->grab().toImage();
        // Looks for a single pixel whose blue exceeds its red by more than 80; grey text on a
        // light ground has the two nearly equal and cannot pass.
        bool blue = false;
        for (int y = 0; y < name.height() && !blue; ++y) {
            for (int x = 0; x < name.width() && !blue; ++x)
                blue = name.pixelColor(x, y).blue() > name.pixelColor(x, y).red() + 80;
        }
        QVERIFY(blue);
        // The blanks at both ends are there on purpose: the form must give them back unchanged
        // after a failure, while the stored comment has lost them.
        child<QPlainTextEdit>(child(orders, "sw_form"), "plainTextEditComment")->setPlainText("  Handle with care  ");

        // The second line cannot be written: nothing of the order may stay.
        runSql(local(),
               "CREATE TEMP TRIGGER refuseLines AFTER INSERT ON BouteilleTransaction "
               "WHEN (SELECT COUNT(*) FROM BouteilleTransaction) > 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        // The trigger fires after the second line, when the order and its first line are already
        // in the file. RAISE(ABORT) undoes only its own statement, so the counts of 0 below hold
        // only if the writer takes back the whole transaction.
        press(child(orders, "pb_valider"));
        QVERIFY(shownMessages().contains("Your order could not be saved."));
        QVERIFY(!shownMessages().contains("Your order has been validated"));
        QCOMPARE(m_fixture->localCount("Transaction"), 0);
        QCOMPARE(m_fixture->localCount("BouteilleTransaction"), 0);
        QCOMPARE(bottlesIn(m_fixture->cellarId(), "Bouteille_dSortie IS NULL"), present);
        QCOMPARE(m_fixture->localValue("SELECT Tag_sn FROM Bouteille WHERE Bouteille_id = ?", {ids[0]}).toString(),
                 "77");
        // The form stays open with its three lines, its comment and an enabled button, so the user
        // can try again without collecting the bottles once more. The second attempt below does
        // exactly that.
        QVERIFY(onForm(orders));
        TRY_COMPARE(formLines(orders).size(), 3);
        QVERIFY(child(orders, "pb_valider")->isEnabled());
        QCOMPARE(child<QPlainTextEdit>(child(orders, "sw_form"), "plainTextEditComment")->toPlainText(),
                 "  Handle with care  ");
        runSql(local(), "DROP TRIGGER refuseLines");

        // Emptied so that the message found below comes from this attempt.
        shownMessages().clear();
        press(child(orders, "pb_valider"));
        QVERIFY(shownMessages().contains("Your order has been validated"));
        QVERIFY(!onForm(orders));
        // The cellars page counts at once the bottles that left with the order.
        TRY_COMPARE(cellarButtonText(m_fixture->cellarId()).section(" - ", -1),
                    CaveWidget::bottleCountText(present - 3));
        const quint64 order = newestOrder();
        // A syncState of 1 marks a row that the portal has not received yet, 0 one that agrees
        // with it and 2 one changed since. A new order, its lines and their bottles are sent by
        // the next synchronisation.
        QCOMPARE(m_fixture->localCount("Transaction",
                                       "Transaction_type = 1 AND Transaction_comment = 'Handle with care' "
                                       "AND syncState = 1"),
                 1);
        QCOMPARE(m_fixture->localCount("BouteilleTransaction", "syncState = 1"), 3);
        // A bottle that leaves with a deposit keeps its row; it gets a date of exit and loses its
        // tag number.
        QCOMPARE(
            bottlesIn(m_fixture->cellarId(), "Bouteille_dSortie IS NOT NULL AND Tag_sn = '' AND TagCategory_id = 5"),
            3);
        QCOMPARE(cards(orders).size(), 1);
        QVERIFY(text(cards(orders)[0]).contains("Waiting for synchronisation"));
        QVERIFY(text(cards(orders)[0]).contains("3 bottle(s)"));
        QVERIFY(child<QPlainTextEdit>(child(orders, "sw_form"), "plainTextEditComment")->toPlainText().isEmpty());

        // The cellarman's progress arrives with each synchronisation.
        const struct
        {
            int progress;
            const char *text;
        } steps[] = {{0, "To-process"}, {2, "Processing"}, {3, "Processed"}};
        // setOrder needs the id that the portal knows, so the first step changes nothing there: it
        // sends the order, after which the id is read again for the steps that follow.
        quint64 sent = order;
        for (const auto &step : steps) {
            if (step.progress != 0)
                m_fixture->setOrder(sent, step.progress);
            synchronise();
            sent = newestOrder();
            // However often the order is synchronised, the portal must hold it once.
            QCOMPARE(m_fixture->count("Transaction"), 1);
            orders = openOrders();
            QCOMPARE(cards(orders).size(), 1);
            QVERIFY2(text(cards(orders)[0]).contains(step.text), qPrintable(text(cards(orders)[0])));
            QVERIFY(!child(cards(orders)[0], "cb_cave")->isVisible());
        }
        // On the portal, the user's own bottles stay marked as gone even after processing; what
        // the cellarman holds are new rows, counted next.
        QCOMPARE(m_fixture->count("Bouteille", QString("Bouteille_dSortie IS NOT NULL AND Bouteille_id IN (%1, %2, %3)")
                                                   .arg(ids[0])
                                                   .arg(ids[1])
                                                   .arg(ids[2])),
                 3);
        // The processed deposit puts copies of the bottles in the cellarman's cellar.
        QCOMPARE(bottlesIn(m_cellarmanCave), 3);
    }

    /// The stamp of an order is kept in UTC; in the zones furthest from it, the date of the day there is another.
    void theCardGivesTheLocalDateBeforeAndAfterSynchronisation()
    {
        start();
        const auto shownDate = [] {
            return "<b>Start date of the transaction:</b> "
                   + QDate::currentDate().toString("dd / MM / yy").replace(' ', "&nbsp;");
        };
        // Gives an empty text unless exactly one card is shown, so a missing or doubled order
        // fails the comparison as a wrong date does.
        const auto cardText = [this] {
            const QList<TransactionElement *> shown = cards(openOrders());
            return shown.size() == 1 ? text(shown[0]) : QString();
        };
        const QString today = shownDate();
        writeDeposit(presentBottles(m_fixture->cellarId(), 2));
        QVERIFY(today == shownDate()); // not across midnight
        const QString written = m_fixture->localValue("SELECT Transaction_dCreate FROM `Transaction`").toString();
        QVERIFY2(cardText().contains(today), qPrintable(cardText() + " stored " + written));

        // The portal's copy of the order replaces the local one.
        synchronise();
        QCOMPARE(m_fixture->value("SELECT Transaction_dCreate FROM `Transaction`").toString(), written);
        // Only a row with syncState 0 is read, which shows that the copy agreed with the portal is
        // there and that its stamp came back unchanged, not shifted by the local zone.
        QCOMPARE(m_fixture->localValue("SELECT Transaction_dCreate FROM `Transaction` WHERE syncState = 0").toString(),
                 written);
        QVERIFY2(cardText().contains(today), qPrintable(cardText()));

        // An evening in UTC is already the next day in the far east, a morning still the day before in the far west.
        int progress = 0;
        // 20:00 UTC on the 29th is 10:00 on the 30th in a zone 14 hours ahead, and 05:00 UTC on
        // the 30th is 17:00 on the 29th in a zone 12 hours behind. The expected date is worked out
        // in the zone of the machine, so the test holds in any zone but tells most in those.
        for (const QDateTime &stamp : {QDateTime(QDate(2026, 12, 29), QTime(20, 0), Qt::UTC),
                                       QDateTime(QDate(2026, 12, 30), QTime(5, 0), Qt::UTC)}) {
            m_fixture->setOrder(newestOrder(), ++progress);
            runSql(m_fixture->database(), "UPDATE `Transaction` SET Transaction_dCreate = ?",
                   {stamp.toString("yyyy-MM-dd hh:mm:ss")});
            synchronise();
            QVERIFY2(cardText().contains(stamp.toLocalTime().toString("dd / MM / yy").replace(' ', "&nbsp;")),
                     qPrintable(cardText()));
        }
    }

    void aWithdrawalNeedsAWholeAddressAndRemembersIt()
    {
        start(20, 6);
        const QList<quint64> held = presentBottles(m_cellarmanCave, 6);
        QCOMPARE(held.size(), 6);

        withdraw(held.mid(0, 2));
        CommandeHistorique *orders = openOrders();
        press(child(orders, "pushButtonWithdraw"));
        QVERIFY(child(orders, "gr_Address")->isVisible());
        QVERIFY(child<QRadioButton>(orders, "radioButtonNewAddress")->isChecked());
        // No order has left an address yet, so the choice of an existing one is disabled and the
        // new address is preset.
        QVERIFY(!child(orders, "radioButtonExistingAddress")->isEnabled());
        QCOMPARE(formLines(orders).size(), 2);

        child<QLineEdit>(orders, "le_address_form")->setText("3 rue des Vignes");
        child<QLineEdit>(orders, "le_city")->setText("Beaune");
        press(child(orders, "pb_valider"));
        QVERIFY(shownMessages().contains("Please enter a zip"));
        // The first missing field is named in the message and gets the focus, and nothing has been
        // written.
        QCOMPARE(orders->window()->focusWidget(), child(orders, "le_zip"));
        QCOMPARE(m_fixture->localCount("Transaction"), 0);
        child<QLineEdit>(orders, "le_zip")->setText("21200");
        press(child(orders, "pb_valider"));
        QCOMPARE(m_fixture->localCount("Transaction",
                                       "Transaction_type = 2 AND Transaction_address = '3 rue des Vignes' "
                                       "AND Transaction_zip = '21200' AND Transaction_city = 'Beaune'"),
                 1);

        // Next time the address is offered.
        withdraw(held.mid(2, 1));
        orders = openOrders();
        press(child(orders, "pushButtonWithdraw"));
        // Now the stored address is preset and the fields for a new one are disabled, the reverse
        // of the first form.
        QVERIFY(child<QRadioButton>(orders, "radioButtonExistingAddress")->isChecked());
        QVERIFY(!child(orders, "le_address_form")->isEnabled());
        auto *stored = child<QComboBox>(orders, "cb_oldAddress");
        QCOMPARE(stored->count(), 1);
        QCOMPARE(stored->currentText(), "3 rue des Vignes - 21200 Beaune");
        press(child(orders, "pb_valider"));
        QCOMPARE(m_fixture->localCount("Transaction",
                                       "Transaction_address = '3 rue des Vignes' AND Transaction_city = 'Beaune'"),
                 2);

        // Or the bottles are collected on site.
        withdraw(held.mid(3, 1));
        orders = openOrders();
        press(child(orders, "pushButtonWithdraw"));
        press(child(orders, "radioButtonNoDelivery"));
        press(child(orders, "pb_valider"));
        // Without delivery the address is stored as null, not as an empty text; the history shows
        // such an order as "Removal on site".
        QCOMPARE(m_fixture->localCount("Transaction", "Transaction_type = 2 AND Transaction_address IS NULL"), 1);
        QCOMPARE(cards(orders).size(), 3);
        for (TransactionElement *card : cards(orders)) {
            // The fields beside the history describe the selected card, so each card is clicked
            // before its address is read.
            click(card);
            const QString address = child<QLineEdit>(orders, "lineEditAddress")->text();
            QVERIFY2(address == "3 rue des Vignes - 21200 Beaune" || address == "Removal on site", qPrintable(address));
            QCOMPARE(child<QLineEdit>(orders, "lineEditCellarman")->text(), "Les Chais");
        }
        // Two bottles, then one, then one again have left with the three orders; of the six he
        // held, two remain.
        QCOMPARE(bottlesIn(m_cellarmanCave, "Bouteille_dSortie IS NOT NULL"), 4);

        // The tab can be closed, and comes back new.
        const int count = tabs()->count();
        // The same signal that the close button of the tab sends. The count of tabs is compared
        // because the tab must really go, and the orders themselves are read from the file again
        // when it comes back.
        emit tabs()->tabCloseRequested(tabs()->indexOf(orders));
        QCOMPARE(tabs()->count(), count - 1);
        orders = openOrders();
        QCOMPARE(orders->orderType(), 0);
        QCOMPARE(cards(orders).size(), 3);
    }

    void aProcessedWithdrawalMakesOneNewBottlePerBottle_data()
    {
        QTest::addColumn<int>("otherOrders");
        QTest::addColumn<bool>("wholeOrder");
        QTest::newRow("alone") << 0 << true;
        QTest::newRow("first of 60") << 59 << true;
        QTest::newRow("line by line") << 0 << false;
    }

    void aProcessedWithdrawalMakesOneNewBottlePerBottle()
    {
        QFETCH(int, otherOrders);
        QFETCH(bool, wholeOrder);
        start(20, 3);
        const QList<quint64> held = presentBottles(m_cellarmanCave, 3);
        CommandeHistorique *orders = processedWithdrawal(held);
        // Read before the other orders are added: they are inserted later, and newestOrder() would
        // then give one of them.
        const quint64 order = newestOrder();
        for (int other = 0; other < otherOrders; ++other)
            runSql(local(), "INSERT INTO `Transaction` (Transaction_type, Transaction_destStatus, syncState) "
                            "VALUES (1, 1, 0)");

        const quint64 own = m_fixture->cellarId();
        const int before = bottlesIn(own);
        // The tab is opened before the answers, so it holds the old bottles and has to follow each
        // answer; a tab opened afterwards would simply load them.
        openCellar(own);
        verifyCellarShown(own);
        orders = openOrders();
        QCOMPARE(cards(orders).size(), otherOrders + 1);
        // The order that waits for an answer comes first, even with 59 other orders in the list.
        TransactionElement *card = cards(orders)[0];
        QVERIFY(text(card).contains("Waiting for your reception"));
        QVERIFY(child(card, "cb_cave")->isVisible() && child(card, "pushButtonCancel")->isVisible());

        click(card);
        QVERIFY(card->isSelected());
        QList<LigneCommande *> lines = summaryLines(orders);
        QCOMPARE(lines.size(), 3);
        const quint64 first = lines[0]->bottleId();
        // Answers one line alone. Its status becomes 1, accepted, and one new bottle appears in
        // the chosen cellar, while the order as a whole still waits for the other two lines.
        chooseCellar(lines[0]);
        QCOMPARE(m_fixture
                     ->localValue("SELECT BouteilleTransaction_sourceStatus FROM BouteilleTransaction "
                                  "WHERE Bouteille_id = ?",
                                  {first})
                     .toInt(),
                 1);
        QCOMPARE(bottlesIn(own), before + 1);
        verifyCellarShown(own);
        // The lines are fetched again, since an answer may rebuild the summary. The answered one
        // shows its status in place of the box of cellars.
        lines = summaryLines(orders);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(child<QLabel>(lines[0], "l_status")->text(), "Enclose");
        QVERIFY(!child(lines[0], "cb_cave")->isVisibleTo(lines[0]));
        QVERIFY(text(card).contains("Waiting for your reception"));

        if (wholeOrder) {
            // The card answers for the lines still open, here two. The total grows to before + 3
            // and not to before + 4, so the bottle already stored is not stored a second time.
            chooseCellar(card);
        } else {
            // The last answer comes from a line, and rolls the order up while no card is being answered.
            for (int rank : {1, 2})
                chooseCellar(summaryLines(orders)[rank]);
        }
        QCOMPARE(bottlesIn(own), before + 3);
        verifyCellarShown(own);
        // What comes back is a new bottle, not yet known to the portal, present, and without the
        // tag or comment of the one withdrawn.
        QCOMPARE(bottlesIn(own, "Bouteille.syncState = 1 AND Bouteille_dSortie IS NULL AND Tag_sn IS NULL "
                                "AND Bouteille_comment IS NULL"),
                 3);
        QCOMPARE(
            m_fixture->localCount("BouteilleTransaction", "BouteilleTransaction_sourceStatus = 1 AND Transaction_id = "
                                                              + QString::number(order)),
            3);
        // The order takes over the answer of its lines once the last of them has one.
        QCOMPARE(
            m_fixture
                ->localValue("SELECT Transaction_sourceStatus FROM `Transaction` WHERE Transaction_id = ?", {order})
                .toInt(),
            1);
        TRY_VERIFY(text(card).contains("Enclose"));
        QVERIFY(!child(card, "cb_cave")->isVisible());
        for (LigneCommande *line : summaryLines(orders))
            QCOMPARE(child<QLabel>(line, "l_status")->text(), "Enclose");

        // Accepted orders stay in the history.
        orders = openOrders();
        QCOMPARE(cards(orders).size(), otherOrders + 1);
        // The other orders were put straight into the local file as if already synchronised, and
        // the portal knows nothing of them, so the comparison with it is left to the rows without
        // them.
        if (otherOrders == 0) {
            const int onPortal = m_fixture->count("Bouteille");
            synchronise();
            QCOMPARE(m_fixture->count("BouteilleTransaction", "BouteilleTransaction_sourceStatus = 1"), 3);
            // The three accepted lines arrive on the portal together with the three new bottles;
            // the withdrawn ones keep their rows there, so the count grows by three.
            QCOMPARE(m_fixture->count("Bouteille"), onPortal + 3);
        }
    }

    void anOpenTabCountsWhatAnOrderChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("deposit written") << "deposit";
        QTest::newRow("withdrawal written") << "withdrawal";
        QTest::newRow("reception stored") << "reception";
        // Lines of an order not yet synchronised, taken out of it in the orders tab: the bottles are back.
        QTest::newRow("deposit emptied") << "deposit cancelled";
        QTest::newRow("withdrawal line cancelled") << "withdrawal cancelled";
    }

    /// An open cellar tab and the cellars page follow the order that takes bottles out of its cellar or brings one
    /// in, and the lines taken out of an order again, and the tab keeps its filter and what is left of its selection.
    void anOpenTabCountsWhatAnOrderChanged()
    {
        QFETCH(QString, change);
        // The first word names the kind of order: "deposit cancelled" is written like "deposit"
        // and has its lines taken out afterwards.
        const QString kind = change.section(' ', 0, 0);
        start(40, 16);
        const quint64 own = m_fixture->cellarId();
        // The cellar whose tab is watched is the one the bottles leave, or for a reception the one
        // they enter.
        const quint64 cave = kind == "withdrawal" ? m_cellarmanCave : own;
        const QString colour = commonestColour(cave);
        // Three bottles of one colour: two go into the order, and the third stays selected to show
        // that the order leaves the rest of the selection alone.
        QList<quint64> ofColour = presentBottles(cave, 3, colour);
        QVERIFY2(ofColour.size() == 3, qPrintable(colour));
        if (change == "reception") {
            // A processed withdrawal of two bottles, which come back in that colour.
            const QList<quint64> held = presentBottles(m_cellarmanCave, 2);
            processedWithdrawal(held);
            // The new bottles take their colour from the withdrawn ones. Without this change they
            // could fall outside the filter of the tab, and its counts would not move.
            runSql(local(), "UPDATE Bouteille SET Couleur_name = ? WHERE Bouteille_id IN (?, ?)",
                   {colour, held[0], held[1]});
        }

        CaveWidget *tab = openCellar(cave);
        showColour(tab, colour);
        verifyTabCountsTheFile(tab, cave, colour);
        const quint64 kept = ofColour.takeLast();
        if (change == "reception") {
            selectTiles(tab, {kept});
            CommandeHistorique *orders = openOrders();
            click(cards(orders).value(0));
            chooseCellar(summaryLines(orders).value(0));
        } else {
            selectTiles(tab, ofColour.mid(0, 2));
            dismissMessages();
            // The action hands the selected bottles to the order and empties the selection. The
            // third bottle is selected after that, so it is the whole selection while the order is
            // written.
            child<QAction>(tab, kind == "deposit" ? "depositAction" : "retrieveAction")->trigger();
            QVERIFY(tab->selectedBottleIds().isEmpty());
            selectTiles(tab, {kept});
            CommandeHistorique *orders = openOrders();
            press(child(orders, kind == "deposit" ? "pushButtonStore" : "pushButtonWithdraw"));
            TRY_COMPARE(formLines(orders).size(), 2);
            if (kind == "withdrawal")
                press(child(orders, "radioButtonNoDelivery"));
            press(child(orders, "pb_valider"));
            QVERIFY(shownMessages().contains("Your order has been validated"));
        }
        if (change.endsWith("cancelled")) {
            // The card waits for its synchronisation; the deposit loses both its lines and its card, the withdrawal
            // one line of two.
            CommandeHistorique *orders = openOrders();
            TransactionElement *card = cards(orders).value(0);
            QVERIFY(card && text(card).contains("Waiting for synchronisation"));
            click(card);
            // Takes the first line anew each time, because the one before it has just gone. Both
            // lines of the deposit are cancelled and the card goes with them; the withdrawal keeps
            // one line and its card.
            for (int cancelled = 0; cancelled < (kind == "deposit" ? 2 : 1); ++cancelled)
                press(child(summaryLines(orders).value(0), "pushButtonCancel"));
            QCOMPARE(summaryLines(orders).size(), kind == "deposit" ? 0 : 1);
            TRY_COMPARE(cards(orders).size(), kind == "deposit" ? 0 : 1);
        }
        TRY_COMPARE(cellarButtonText(cave).section(" - ", -1),
                    CaveWidget::bottleCountText(bottlesIn(cave, "Bouteille_dSortie IS NULL")));

        // Nothing has been opened anew since the order was written: the tab must still have its
        // filter and its one selected bottle.
        tabs()->setCurrentWidget(tab);
        QCOMPARE(tab->selectedBottleIds(), Cave::IdSet{kept});
        QCOMPARE(child<QComboBox>(tab, "comboBoxRobe")->currentData().toString(), colour);
        // A click with Ctrl takes the remaining bottle out of the selection, which the check below
        // needs to be empty.
        click(child<TileView>(tab, "sa_cave")->tile(kept), Qt::ControlModifier);
        verifyTabCountsTheFile(tab, cave, colour);
    }

    void aReceptionFitsTheSmallestWindow_data() { addLanguageRows(); }

    /// Each line of a processed withdrawal, with its "Store into..." box, fits beside the history at 800 by 600.
    void aReceptionFitsTheSmallestWindow()
    {
        QFETCH(QString, language);
        start(20, 3);
        // A long cellar name must not widen every line.
        runSql(local(), "UPDATE Cave SET Cave_name = 'The cellar under the old house by the river' WHERE Cave_id = ?",
               {m_fixture->cellarId()});
        // The order is processed before the language changes, and the orders tab is opened again
        // after it, so that its cards and lines are built with the translated texts.
        CommandeHistorique *orders = processedWithdrawal(presentBottles(m_cellarmanCave, 3));

        const TestLanguage texts(language);
        QVERIFY(texts.ready());
        m_window->resize(800, 600);
        TRY_COMPARE(m_window->size(), QSize(800, 600));
        orders = openOrders();
        click(cards(orders).value(0));
        const QList<LigneCommande *> lines = summaryLines(orders);
        QCOMPARE(lines.size(), 3);
        auto *list = child<QListWidget>(orders, "listWidgetSummary");
        // Lets the pending layout take effect; the scroll bar and the widths read before that
        // could belong to the earlier size.
        QCoreApplication::processEvents();
        QVERIFY2(!list->horizontalScrollBar()->isVisible(),
                 qPrintable(QString("%1 > %2").arg(lines[0]->width()).arg(list->viewport()->width())));
        for (const LigneCommande *line : lines) {
            const QWidget *box = child(line, "cb_cave");
            QVERIFY(box->isVisible());
            // The position is taken relative to the visible part of the list, so a box that begins
            // inside it but ends beyond its right edge fails too.
            const int left = box->mapTo(list->viewport(), QPoint()).x();
            QVERIFY(left >= 0 && left + box->width() <= list->viewport()->width());
            // Wrapped names keep their whole height.
            for (const char *name : {"lab_appellation", "lab_denomination"}) {
                const auto *label = child<QLabel>(line, name);
                // A label that wraps needs more height the narrower it gets, and heightForWidth
                // gives the need at its present width. Less height than that would cut off the
                // last row of the name.
                QTRY_VERIFY_WITH_TIMEOUT(label->height() >= label->heightForWidth(label->width()), patienceMs);
            }
        }
        // Nor are the cards beside it cut.
        const auto *recap = orders->findChild<RequestRecap *>();
        for (const char *name : {"groupBoxHistory", "widgetRight"}) {
            const QWidget *side = child(recap, name);
            QTRY_VERIFY2_WITH_TIMEOUT(side->width() >= side->minimumSizeHint().width(), name, patienceMs);
        }
        // Looks among the direct children alone, so that a scroll area inside one of the tabs
        // cannot be taken for the one around the whole window.
        const auto *window =
            m_window->centralWidget()->findChild<QScrollArea *>("scrollArea", Qt::FindDirectChildrenOnly);
        QVERIFY(!window->horizontalScrollBar()->isVisible());
    }

    void theWithdrawalFormIsWholeInTheSmallestWindow_data() { addLanguageRows(); }

    void theWithdrawalFormIsWholeInTheSmallestWindow()
    {
        QFETCH(QString, language);
        // Set before start, so that the window is built in this language from the beginning.
        const TestLanguage texts(language);
        QVERIFY(texts.ready());
        start(20, 3);
        withdraw(presentBottles(m_cellarmanCave, 2));
        CommandeHistorique *orders = openOrders();
        press(child(orders, "pushButtonWithdraw"));
        QVERIFY(onForm(orders));
        TRY_COMPARE(formLines(orders).size(), 2);
        // The default window, and the same window on an 800 by 600 screen below its title bar.
        for (const int height : {600, 581}) {
            m_window->resize(800, height);
            TRY_COMPARE(m_window->size(), QSize(800, height));
            QCoreApplication::processEvents();
            for (const char *name :
                 {"pb_valider", "pb_retour", "pb_clear", "le_city", "radioButtonNoDelivery", "groupBox_2"}) {
                const QWidget *shown = child(orders, name);
                // The visible region leaves out what a parent or a scroll area cuts off. Comparing
                // its bounds with the whole rectangle of the widget fails as soon as one row of
                // pixels at an edge is missing.
                QTRY_VERIFY2_WITH_TIMEOUT(shown->visibleRegion().boundingRect() == shown->rect(),
                                          qPrintable(QString("%1 shows %2 of %3 at a height of %4")
                                                         .arg(name)
                                                         .arg(shown->visibleRegion().boundingRect().height())
                                                         .arg(shown->height())
                                                         .arg(height)),
                                          patienceMs);
            }
        }
    }

    /// In French, in the window of an 800 by 600 screen, Tab follows the forms of a deposit and of a withdrawal as
    /// they stand on the screen: the lines of the summary and its buttons, then the fields from the top, the comment,
    /// which Tab leaves without typing a tab, and "Add" last.
    void theKeysFollowTheOrderForms()
    {
        const TestLanguage french("fr");
        start(20, 3);
        m_window->resize(800, 581);
        const QStringList summary{"pushButtonCancel", "pb_retour", "pb_clear"};
        // The choices of address are one stop, the chosen one, among which the arrows move.
        const QStringList address{"radioButtonNewAddress", "le_address_form", "le_address2_form", "le_zip", "le_city"};
        for (const bool withdrawal : {false, true}) {
            // The cellar is opened by its button from the first tab in both rounds, so the order
            // of the rounds matters only for the expected stops: a deposit has no address.
            if (withdrawal)
                withdraw(presentBottles(m_cellarmanCave, 1));
            else
                deposit(presentBottles(m_fixture->cellarId(), 1));
            CommandeHistorique *orders = openOrders();
            press(child(orders, withdrawal ? "pushButtonWithdraw" : "pushButtonStore"));
            TRY_COMPARE(formLines(orders).size(), 1);
            m_window->activateWindow();
            // The keys go to the window that has the focus, so the test cannot begin before it is
            // active.
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            // From the top of the summary to the end of the form, and what comes after it.
            child(formLines(orders).constFirst(), "pushButtonCancel")->setFocus(Qt::TabFocusReason);
            const auto focused = [] {
                const QWidget *widget = QApplication::focusWidget();
                return widget ? widget->objectName() : QString("nothing");
            };
            QStringList stops{focused()};
            const QPlainTextEdit *comment = nullptr;
            // Ends when the focus leaves the orders tab, which records one stop too many, dropped
            // in the comparison below. The limit of 20 ends the loop when Tab runs in a circle
            // inside the tab.
            while (stops.size() < 20 && orders->isAncestorOf(QApplication::focusWidget())) {
                pressKey(Qt::Key_Tab);
                stops << focused();
                // Types into the first text field reached, the comment, in the middle of the walk;
                // the next turn presses Tab with the text in it.
                if (auto *field = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); field && !comment) {
                    comment = field;
                    field->clear(); // the comment of the last form stays until an order is written
                    for (const char letter : std::string_view("Au frais"))
                        QTest::keyClick(QGuiApplication::focusWindow(), letter);
                }
            }
            const QStringList expected = summary + QStringList{"cb_caviste"} + (withdrawal ? address : QStringList())
                                         + QStringList{"plainTextEditComment", "pb_valider"};
            // Joined into one text so that a failure prints both orders in full, not merely the
            // first place where they differ.
            QCOMPARE(stops.mid(0, stops.size() - 1).join(", "), expected.join(", "));
            QVERIFY(comment);
            // Exactly the typed letters: the Tab that left the field added nothing to them.
            QCOMPARE(comment->toPlainText(), "Au frais");
            for (const char *name : {"cb_caviste", "plainTextEditComment"}) {
                QWidget *stop = child(orders, name);
                stop->setFocus(Qt::TabFocusReason);
                QVERIFY2(drawsFocus(stop, child(orders, "pb_valider")), name);
            }
            // Empties the form and goes back to the history, so that the next round does not find
            // this bottle still collected.
            press(child(orders, "pb_clear"));
            press(child(orders, "pb_retour"));
        }
    }

    void aDepositCancelledByTheCellarmanIsRefused()
    {
        start();
        writeDeposit(presentBottles(m_fixture->cellarId(), 3));
        synchronise();
        // A progress of 4 cancels the whole order on the portal, and the synchronisation after it
        // brings that back to be answered.
        m_fixture->setOrder(newestOrder(), 4);
        synchronise();
        const int before = bottlesIn(m_fixture->cellarId());

        CommandeHistorique *orders = openOrders();
        TransactionElement *card = cards(orders).value(0);
        QVERIFY(card && text(card).contains("Waiting for your reception"));
        // On a cancelled deposit this button refuses the bottles: the lines and the order get the
        // status 2, and no new bottle is made.
        press(child(card, "pushButtonCancel"));
        TRY_VERIFY(text(card).contains("Disputed"));
        QVERIFY(!text(card).contains("bottle(s)"));
        QVERIFY(!child(card, "pushButtonCancel")->isVisible());
        QCOMPARE(m_fixture->localCount("BouteilleTransaction", "BouteilleTransaction_sourceStatus = 2"), 3);
        QCOMPARE(m_fixture->localCount("Transaction", "Transaction_sourceStatus = 2"), 1);
        QCOMPARE(bottlesIn(m_fixture->cellarId()), before);
        for (LigneCommande *line : summaryLines(orders))
            QCOMPARE(child<QLabel>(line, "l_status")->text(), "Contest");

        // A refused order is no longer pending.
        orders = openOrders();
        // The card stays with its new text until the tab is opened again, and only then leaves the
        // history.
        QVERIFY(cards(orders).isEmpty());
        synchronise();
        QCOMPARE(m_fixture->count("Transaction", "Transaction_sourceStatus = 2"), 1);
    }

    /// The counts of the tab's recap, with the given consumption button pressed.
    static QStringList recapCounts(CaveWidget *tab, const char *view)
    {
        click(child<QToolButton>(tab, view));
        QStringList counts;
        // Goes through the layout for the order on the screen. The line break after "bottle(s)"
        // tells the counts from the price, and becomes a blank so that the texts are easier to
        // compare.
        const QLayout *row = child(tab, "RecapPage")->findChild<QLayout *>("hl_recap");
        for (int index = 0; index < row->count(); ++index) {
            const auto *button = qobject_cast<QPushButton *>(row->itemAt(index)->widget());
            if (button && button->isVisibleTo(tab) && button->text().contains("bottle(s)\n"))
                counts << button->text().replace('\n', ' ');
        }
        return counts;
    }

    void aCancelledDepositCountsOnlyTheBottlesStoredBack()
    {
        start();
        const quint64 own = m_fixture->cellarId();
        const QList<quint64> ids = presentBottles(own, 2);
        const int present = bottlesIn(own, "Bouteille_dSortie IS NULL");
        const int drunk = bottlesIn(own, "Bouteille_dSortie IS NOT NULL");
        writeDeposit(ids);
        synchronise();
        m_fixture->setOrder(newestOrder(), 4);
        synchronise();

        // One bottle is stored back from its line, the other refused with the rest of the order.
        CommandeHistorique *orders = openOrders();
        TransactionElement *card = cards(orders).value(0);
        QVERIFY(card);
        click(card);
        // Finds the cellar by name, as its place in the box is not the subject of this test.
        const int ownEntry =
            child<QComboBox>(summaryLines(orders)[0], "cb_cave")
                ->findText(m_fixture->localValue("SELECT Cave_name FROM Cave WHERE Cave_id = ?", {own}).toString());
        chooseCellar(summaryLines(orders)[0], ownEntry);
        press(child(card, "pushButtonCancel"));
        // One line accepted and one refused make an accepted order.
        TRY_VERIFY(text(card).contains("Enclose"));

        for (int run = 0; run < 2; ++run) {
            // Two bottles left and one came back as a new row, so present - 2 + 1 are there. The
            // second run repeats the checks with what the synchronisation has stored.
            TRY_COMPARE(cellarButtonText(own).section(" - ", -1), CaveWidget::bottleCountText(present - 1));
            CaveWidget *tab = openCellar(own);
            const Cave &cave = Application::instance()->cave(own);
            // The two rows that left with the deposit do not belong to the cellar any more,
            // neither as present nor as consumed; otherwise the count of consumed bottles below
            // would exceed drunk.
            for (const quint64 id : ids)
                QVERIFY(!cave.bottleIds().contains(id));
            TRY_COMPARE(recapCounts(tab, "tb_consom").join(", "),
                        QString("%1 bottle(s) In total, %1 bottle(s) Consumed").arg(drunk));
            TRY_COMPARE(recapCounts(tab, "tb_non_consom").value(0), QString("%1 bottle(s) In total").arg(present - 1));
            // Nothing comes back from the portal at the next synchronisation.
            synchronise();
        }
        // Nothing may be left to send: a row that stayed marked as changed would go to the portal
        // again at every synchronisation.
        QCOMPARE(m_fixture->localCount("Bouteille", "syncState <> 0"), 0);
    }

    /// Another device of hers, unaware of the deposit written here, deposited the same bottle; the cellarman took in
    /// this one's and cancelled the other: nothing comes back by it, and the bottle counts once, in his cellar.
    void aDepositThatAnotherOneOvertookOffersNothing()
    {
        start();
        const quint64 own = m_fixture->cellarId();
        const quint64 bottle = presentBottles(own, 1).value(0);
        const int present = bottlesIn(own, "Bouteille_dSortie IS NULL");
        QTemporaryDir files;
        Device other(files.filePath("other"), m_fixture->profile(SignedInFixture::login));
        // Fetches the bottle while it is still in the cellar. The order written below stays in the
        // file of that device, so both deposits are made without knowledge of each other.
        QVERIFY(other.synchronize());
        Database otherOrders;
        otherOrders.setDatabase(other.database());
        OrderRequest request;
        request.cellarmanId = other.value("SELECT MIN(Caviste_id) FROM Caviste").toULongLong();
        request.type = Transaction::Deposit;
        OrderWriter(otherOrders).write(request, {bottle});

        // This window's deposit reaches the portal first, then the other device's. The second
        // synchronisation here fetches the other order, which makes it the newest.
        writeDeposit({bottle});
        synchronise();
        const quint64 taken = newestOrder();
        QVERIFY(other.synchronize());
        synchronise();
        const quint64 overtaken = newestOrder();
        QVERIFY(overtaken != taken);
        m_fixture->setOrder(taken, 3);
        // The portal must refuse to process the later deposit, whose bottle is already in the
        // cellarman's cellar. Cancelling is still open to him.
        QVERIFY(!m_fixture->refusal({"set-order", QString::number(overtaken), "3"}).isEmpty());
        m_fixture->setOrder(overtaken, 4);
        synchronise();

        CommandeHistorique *orders = openOrders();
        TransactionElement *card = nullptr;
        // The card is found by the id of its order, and each other card must be the processed one;
        // the test does not rely on their places in the list.
        for (TransactionElement *shown : cards(orders)) {
            if (shown->transaction().id() == overtaken)
                card = shown;
            else
                QVERIFY2(text(shown).contains("Processed"), qPrintable(text(shown)));
        }
        QVERIFY(card);
        QVERIFY2(text(card).contains("Cancelled") && !text(card).contains("bottle(s)"), qPrintable(text(card)));
        // A cancelled deposit normally offers to store its bottles or to refuse them. Here the
        // bottle is with the cellarman by the first deposit, so neither the card nor its line may
        // offer it.
        QVERIFY(!child(card, "cb_cave")->isVisibleTo(card));
        QVERIFY(!child(card, "pushButtonCancel")->isVisibleTo(card));
        click(card);
        const QList<LigneCommande *> lines = summaryLines(orders);
        QCOMPARE(lines.size(), 1);
        QVERIFY(!child(lines[0], "cb_cave")->isVisibleTo(lines[0]));
        QCOMPARE(child<QLabel>(lines[0], "l_status")->text(), "Cancelled");

        tabs()->setCurrentIndex(0);
        // The bottle is missing once from her cellar and present once in his; counted through both
        // orders, one of the two numbers would be off by one.
        TRY_COMPARE(cellarButtonText(own).section(" - ", -1), CaveWidget::bottleCountText(present - 1));
        TRY_COMPARE(cellarButtonText(m_cellarmanCave).section(" - ", -1), CaveWidget::bottleCountText(1));
    }

    void aWithdrawalLineCancelledBeforeProcessingStaysWithTheCellarman()
    {
        start(20, 3);
        const QList<quint64> held = presentBottles(m_cellarmanCave, 2);
        CommandeHistorique *orders = sentWithdrawal(held);
        m_fixture->setOrder(newestOrder(), 1);
        // The bottle in the third argument limits the cancellation to its line; the order itself
        // stays open for the other one.
        m_fixture->setOrder(newestOrder(), 4, held[0]);
        synchronise();

        // Checked once as it arrives and once after another synchronisation, which must not take
        // the bottle away again.
        for (int run = 0; run < 2; ++run) {
            // Of three bottles, one left with the order and one is the cellarman's again.
            TRY_COMPARE(cellarButtonText(m_cellarmanCave).section(" - ", -1), CaveWidget::bottleCountText(2));
            QCOMPARE(bottlesIn(m_cellarmanCave, "Bouteille_dSortie IS NULL"), 2);
            CaveWidget *tab = openCellar(m_cellarmanCave);
            const Cave &cave = Application::instance()->cave(m_cellarmanCave);
            // The bottle of the cancelled line is back as present under its old id, while the one
            // still on order is not among the bottles of the cellar at all.
            QVERIFY(cave.bottleIds().contains(held[0]) && !cave.bottle(held[0])->isConsumed());
            QVERIFY(!cave.bottleIds().contains(held[1]));
            TRY_COMPARE(recapCounts(tab, "tb_non_consom").value(0), "2 bottle(s) In total");

            orders = openOrders();
            TransactionElement *card = cards(orders).value(0);
            QVERIFY(card);
            // The card counts the one bottle still on its way, although the summary goes on
            // listing both lines.
            QVERIFY2(text(card).contains("To-process") && text(card).contains("1 bottle(s)"), qPrintable(text(card)));
            click(card);
            const QList<LigneCommande *> lines = summaryLines(orders);
            QCOMPARE(lines.size(), 2);
            for (LigneCommande *line : lines) {
                const bool cancelled = line->bottleId() == held[0];
                QCOMPARE(child(line, "l_status")->isVisibleTo(line), cancelled);
                if (cancelled)
                    QCOMPARE(child<QLabel>(line, "l_status")->text(), "Cancelled");
            }
            synchronise();
        }
        QCOMPARE(m_fixture->localCount("Bouteille", "syncState <> 0"), 0);
        // The portal must agree: its row has no date of exit, so the return was not made in the
        // local file alone.
        QVERIFY(m_fixture->value("SELECT Bouteille_dSortie FROM Bouteille WHERE Bouteille_id = ?", {held[0]}).isNull());
    }

    /// The cellarman cancels the line of a withdrawal and then processes it after all: the order follows its line, and
    /// the bottle comes back into the user's cellar from the card.
    void aLineCancelledAndTakenUpAgainIsStored()
    {
        start(20, 3);
        const QList<quint64> held = presentBottles(m_cellarmanCave, 1);
        CommandeHistorique *orders = sentWithdrawal(held);
        const quint64 order = newestOrder();
        // The only line is cancelled, and with it the order. The cellarman's three bottles are
        // counted again, as if nothing had been withdrawn.
        m_fixture->setOrder(order, 4, held[0]);
        synchronise();
        orders = openOrders();
        TransactionElement *card = cards(orders).value(0);
        QVERIFY(card);
        QVERIFY2(text(card).contains("Cancelled"), qPrintable(text(card)));
        TRY_COMPARE(cellarButtonText(m_cellarmanCave).section(" - ", -1), CaveWidget::bottleCountText(3));

        // The same line is now processed. The bottle leaves the cellarman a second time, 3 going
        // to 2, and the card turns from cancelled to waiting for an answer.
        m_fixture->setOrder(order, 3, held[0]);
        synchronise();
        orders = openOrders();
        card = cards(orders).value(0);
        QVERIFY(card);
        QVERIFY2(text(card).contains("Waiting for your reception"), qPrintable(text(card)));
        TRY_COMPARE(cellarButtonText(m_cellarmanCave).section(" - ", -1), CaveWidget::bottleCountText(2));
        const quint64 own = m_fixture->cellarId();
        const int before = bottlesIn(own, "Bouteille_dSortie IS NULL");
        // Storing from the card answers the single line and adds one bottle to the user's own
        // cellar; the cellarman's count stays at 2 through the next synchronisation.
        chooseCellar(card);
        QCOMPARE(bottlesIn(own, "Bouteille_dSortie IS NULL"), before + 1);
        TRY_VERIFY(text(card).contains("Enclose"));
        synchronise();
        openCellar(own);
        verifyCellarShown(own);
        TRY_COMPARE(cellarButtonText(m_cellarmanCave).section(" - ", -1), CaveWidget::bottleCountText(2));
        QCOMPARE(m_fixture->localCount("Bouteille", "syncState <> 0"), 0);
    }

    void cancellingEveryLineOfAnUnsentOrderRemovesIt()
    {
        start();
        const QList<quint64> ids = presentBottles(m_fixture->cellarId(), 2);
        // The bottles begin as rows that the portal already has, while the order is new. Taking
        // them out of it must therefore restore known bottles and remove an order that nobody else
        // has seen.
        runSql(local(), "UPDATE Bouteille SET syncState = 0 WHERE Bouteille_id IN (?, ?)", {ids[0], ids[1]});
        const int present = bottlesIn(m_fixture->cellarId(), "Bouteille_dSortie IS NULL");
        const int presentOnPortal = m_fixture->count("Bouteille", "Bouteille_dSortie IS NULL");
        writeDeposit(ids);
        CommandeHistorique *orders = openOrders();
        QCOMPARE(cards(orders).size(), 1);
        click(cards(orders)[0]);
        QCOMPARE(summaryLines(orders).size(), 2);

        press(child(summaryLines(orders)[0], "pushButtonCancel"));
        QCOMPARE(summaryLines(orders).size(), 1);
        // The line is deleted, not marked as cancelled, since the portal has never received it.
        QCOMPARE(m_fixture->localCount("BouteilleTransaction"), 1);
        QVERIFY(text(cards(orders)[0]).contains("1 bottle(s)"));
        press(child(summaryLines(orders)[0], "pushButtonCancel"));
        QVERIFY(summaryLines(orders).isEmpty());
        TRY_VERIFY(cards(orders).isEmpty());
        // With its last line the order goes as well; an empty one would otherwise be sent by the
        // next synchronisation.
        QCOMPARE(m_fixture->localCount("Transaction"), 0);
        QCOMPARE(m_fixture->localCount("BouteilleTransaction"), 0);
        QCOMPARE(bottlesIn(m_fixture->cellarId(), "Bouteille_dSortie IS NULL"), present);

        synchronise();
        QCOMPARE(m_fixture->count("Transaction"), 0);
        // The portal has not received the order, and its count of present bottles is the one from
        // before: neither the writing nor the cancelling left a trace there.
        QCOMPARE(m_fixture->count("Bouteille", "Bouteille_dSortie IS NULL"), presentOnPortal);
    }

    void aLongOrderShowsEveryLineAsItIsScrolled()
    {
        start(40);
        const QList<quint64> ids = presentBottles(m_fixture->cellarId(), 30);
        writeDeposit(ids);
        CommandeHistorique *orders = openOrders();
        click(cards(orders).value(0));
        auto *list = child<QListWidget>(orders, "listWidgetSummary");
        // Every line has its row from the start, but the widget in it may come only when the row
        // is scrolled into view, so each row is waited for.
        QCOMPARE(list->count(), ids.size());
        QVERIFY(list->itemWidget(list->item(0)));
        QSet<quint64> shown;
        for (int row = 0; row < list->count(); ++row) {
            list->scrollToItem(list->item(row));
            TRY_VERIFY(list->itemWidget(list->item(row)));
            shown.insert(qobject_cast<LigneCommande *>(list->itemWidget(list->item(row)))->bottleId());
        }
        // The set has as many members as there are rows only if no bottle is shown twice, so
        // equality means that each line showed a bottle of its own.
        QCOMPARE(shown, QSet<quint64>(ids.begin(), ids.end()));
    }

    void aBottleLeavingAWrittenOrderIsSentAgain_data()
    {
        QTest::addColumn<int>("syncState");
        QTest::addColumn<int>("expected");
        // A bottle known to the portal, with state 0 or 2, must end as changed, or its return
        // would not be sent. One that was never sent stays at 1, as it still has to be created
        // there.
        QTest::newRow("synchronised") << 0 << 2;
        QTest::newRow("never sent") << 1 << 1;
        QTest::newRow("changed") << 2 << 2;
    }

    void aBottleLeavingAWrittenOrderIsSentAgain()
    {
        QFETCH(int, syncState);
        QFETCH(int, expected);
        start();
        const quint64 bottle = presentBottles(m_fixture->cellarId(), 1).value(0);
        runSql(local(),
               "UPDATE Bouteille SET Bouteille_dSortie = '2024-01-01 10:00:00', "
               "Bouteille_ddm = '2024-01-01 10:00:00', syncState = ? WHERE Bouteille_id = ?",
               {syncState, bottle});
        QSignalSpy released(home(), &CavesWidget::activBottles);
        // Called by its name through the meta-object, which needs no public access to the slot.
        QMetaObject::invokeMethod(home(), "restoreBottle", Q_ARG(quint64, bottle));
        QCOMPARE(released.size(), 1);
        // The row must be present again and carry a later date of change than the one set above.
        // Dates in this form sort as text, so the comparison is right. Without such a row the
        // value is 0, which is not expected in any case.
        QCOMPARE(
            m_fixture
                ->localValue("SELECT syncState FROM Bouteille WHERE Bouteille_id = ? AND Bouteille_dSortie IS NULL "
                             "AND Bouteille_ddm > '2024-01-01 10:00:00'",
                             {bottle})
                .toInt(),
            expected);
    }

    void collectedBottlesFollowRenumberingDeletionAndSignOut()
    {
        start();
        const QList<quint64> ids = presentBottles(m_fixture->cellarId(), 3);
        // Makes the first bottle look as if the portal had never received it, so that the
        // synchronisation below has to create it there.
        runSql(local(), "UPDATE Bouteille SET syncState = 1 WHERE Bouteille_id = ?", {ids[0]});
        deposit(ids);
        QSignalSpy released(home(), &CavesWidget::activBottles);

        // A tab opened after the collection shows those bottles disabled.
        QSignalSpy held(home(), &CavesWidget::disableBottles);
        // Another cellar than the one of the bottles: the set is announced whole to a tab that
        // opens, whichever bottles it shows.
        openCellar(m_cellarmanCave);
        QVERIFY(!held.isEmpty());
        QCOMPARE(held.last()[0].value<QSet<quint64>>(), QSet<quint64>(ids.begin(), ids.end()));

        // The never-sent bottle gets a new id from the synchronisation: it leaves the collection first.
        synchronise();
        // Exactly one release, with the old id. Kept in the collection, that id would stand for no
        // bottle after the synchronisation.
        QCOMPARE(released.size(), 1);
        QCOMPARE(released[0][0].value<QSet<quint64>>(), QSet<quint64>{ids[0]});
        CommandeHistorique *orders = openOrders();
        press(child(orders, "pushButtonStore"));
        QCOMPARE(formLines(orders).size(), 2);

        // A bottle deleted meanwhile is left out of the order.
        runSql(local(), "DELETE FROM Bouteille WHERE Bouteille_id = ?", {ids[1]});
        // The form still shows two lines, one of them for a bottle deleted behind its back. The
        // order is written with the one that is left and not given up.
        press(child(orders, "pb_valider"));
        QCOMPARE(m_fixture->localCount("BouteilleTransaction"), 1);
        QCOMPARE(m_fixture->localValue("SELECT Bouteille_id FROM BouteilleTransaction").toULongLong(), ids[2]);

        // "Clear" gives the bottles back.
        const QList<quint64> more = presentBottles(m_fixture->cellarId(), 2);
        deposit(more);
        orders = openOrders();
        press(child(orders, "pushButtonStore"));
        QCOMPARE(formLines(orders).size(), 2);
        // Emptied so that the count below covers the press of "Clear" alone.
        released.clear();
        press(child(orders, "pb_clear"));
        QCOMPARE(released.size(), 1);
        QCOMPARE(released[0][0].value<QSet<quint64>>(), QSet<quint64>(more.begin(), more.end()));
        QVERIFY(formLines(orders).isEmpty() && !child(orders, "pb_valider")->isEnabled());
        // Leaves the form and opens it again, which shows that the collection itself was emptied
        // and not merely its lines on the screen.
        press(child(orders, "pb_retour"));
        press(child(orders, "pushButtonStore"));
        QVERIFY(formLines(orders).isEmpty());

        // Nothing collected stays after signing out.
        deposit(more);
        released.clear();
        tabs()->setCurrentIndex(0);
        press(menuButton("Disconnect me"));
        TRY_VERIFY(!home()->isSynchronising() && home()->currentPage() == CavesWidget::LoginPage);
        // Signing out must release the bottles in one signal, just as "Clear" does, so that no tab
        // goes on showing them as disabled.
        QCOMPARE(released.size(), 1);
        QCOMPARE(released[0][0].value<QSet<quint64>>(), QSet<quint64>(more.begin(), more.end()));
    }

    void answersAreWholeOrNotAtAll()
    {
        start();
        writeDeposit(presentBottles(m_fixture->cellarId(), 2));
        synchronise();
        m_fixture->setOrder(newestOrder(), 4);
        synchronise();
        const quint64 order = newestOrder();
        // A cellar of the user's that has no storage element cannot receive a bottle.
        runSql(local(), "INSERT INTO Cave (Cave_name, syncState) VALUES ('Empty', 1)");
        // Counted after the preparation, so the comparisons below show the effect of the answers
        // alone.
        const int bottles = m_fixture->localCount("Bouteille");

        CommandeHistorique *orders = openOrders();
        TransactionElement *card = cards(orders).value(0);
        QVERIFY(card);
        click(card);
        auto *box = child<QComboBox>(summaryLines(orders)[0], "cb_cave");
        // Refuses -1, not found, as well as entry 0, which is no cellar.
        const int empty = box->findText("Empty");
        QVERIFY(empty > 0);
        chooseCellar(summaryLines(orders)[0], empty);
        QVERIFY(shownMessages().contains("Your answer could not be saved."));
        // Neither a bottle nor an answer has been written, so the line stays open and can be
        // answered again, as happens next.
        QCOMPARE(m_fixture->localCount("Bouteille"), bottles);
        QCOMPARE(m_fixture->localCount("BouteilleTransaction", "BouteilleTransaction_sourceStatus IS NOT NULL"), 0);

        // Stored from its line, a bottle keeps its answer when the rest is refused.
        orders = openOrders();
        card = cards(orders).value(0);
        click(card);
        const int own =
            child<QComboBox>(summaryLines(orders)[0], "cb_cave")
                ->findText(
                    m_fixture->localValue("SELECT Cave_name FROM Cave WHERE Cave_id = ?", {m_fixture->cellarId()})
                        .toString());
        // Kept before the answer, as the lines may be rebuilt by it; the status of this very
        // bottle is read again after the refusal.
        const quint64 stored = summaryLines(orders)[0]->bottleId();
        chooseCellar(summaryLines(orders)[0], own);
        QCOMPARE(m_fixture->localCount("Bouteille"), bottles + 1);
        // Refuses what is still open. The line already stored keeps the status 1, the other gets
        // 2, and no further bottle is made.
        press(child(card, "pushButtonCancel"));
        QCOMPARE(m_fixture
                     ->localValue("SELECT BouteilleTransaction_sourceStatus FROM BouteilleTransaction "
                                  "WHERE Bouteille_id = ?",
                                  {stored})
                     .toInt(),
                 1);
        QCOMPARE(m_fixture->localCount("BouteilleTransaction", "BouteilleTransaction_sourceStatus = 2"), 1);
        QCOMPARE(m_fixture->localCount("Bouteille"), bottles + 1);
        // One bottle was accepted, so the order is.
        QCOMPARE(
            m_fixture
                ->localValue("SELECT Transaction_sourceStatus FROM `Transaction` WHERE Transaction_id = ?", {order})
                .toInt(),
            1);
        TRY_VERIFY(text(card).contains("Enclose"));
    }
};

TAVERNOL_TEST(OrdersTest)
#include "tst_orders.moc"

/*
 * Checks what a cellar tab sums up about its bottles: counts by keeping state and colour, three
 * pies, the total price and the menu entries on offer. Most tests fill a ReportCellar, open it,
 * change its selection, filter or view, and read the widgets back as plain texts through small
 * helpers. Two tests measure sizes in a small window instead, and the last one calls the tally
 * without any tab. Extra bottles go into the database before open(), and changes that may arrive
 * late are awaited with the TRY_ macros.
 */
#include "bottlefilter.h"
#include "pieview.h"
#include "recaptally.h"
#include "reportcellar.h"
#include "testing.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

/// The labels of a pie's slices, each with its count.
QStringList slices(const CaveWidget *tab, const QString &pie)
{
    // Column 0 of the model holds the label, which already carries a count in brackets, and column
    // 1 the number that sizes the slice. A row such as "Rouge (3) = 3" therefore shows at once if
    // the two disagree.
    const QAbstractItemModel *model = child<PieView>(tab, pie)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + " = " + model->index(row, 1).data().toString();
    return rows;
}

/// The texts of the buttons in a layout of the recap, by object name.
QStringList buttons(const CaveWidget *tab, const QString &layoutName)
{
    QStringList texts;
    const QLayout *layout = child<QLayout>(tab, layoutName);
    for (int index = 0; index < layout->count(); ++index) {
        // Spacers in the layout have no widget; the cast then gives null and they are skipped, as
        // are widgets of other kinds.
        if (const auto *button = qobject_cast<QPushButton *>(layout->itemAt(index)->widget()))
            texts << button->objectName() + ": " + button->text().replace('\n', " / ");
    }
    return texts;
}

bool shown(const CaveWidget *tab, const QString &name)
{
    // Asks whether the widget would show if the tab did, so the answer does not depend on the tab
    // itself being on screen.
    return child(tab, name)->isVisibleTo(tab);
}

} // namespace

/// The recap of a cellar tab, and the cellar menu that it rebuilds.
class RecapTest : public QObject
{
    Q_OBJECT

private slots:
    void countsTheListAndTheSelection()
    {
        ReportCellar cellar;
        cellar.open();
        const CaveWidget *tab = cellar.tab();

        // The Pomerol is drunk, so the list holds five bottles.
        QCOMPARE(child<QLabel>(tab, "l_nb")->text(), "5 elements");
        QVERIFY(shown(tab, "lab_type_detail") && !shown(tab, "lab_type_detail_sel"));
        // The states add up to the total: 1 + 1 + 3 = 5. The price is 3 x 12.50 for the Margaux
        // and 20.00 for the Chablis; the table wine has none.
        QCOMPARE(buttons(tab, "hl_recap"), QStringList({"mi_label_noir_recap: 5 bottle(s) / In total",
                                                        "mi_label_rouge_recap: 1 bottle(s) / To be kept",
                                                        "mi_label_orange_recap: 1 bottle(s) / Optimized",
                                                        "mi_label_vert_recap: 3 bottle(s) / To be consumed",
                                                        "mi_label_price_recap: Incl price / 57.50"}));
        QCOMPARE(buttons(tab, "hl_recap_coul"),
                 QStringList({"mi_label_coul_other_recap: 1 bottle(s) / of Other",
                              "mi_label_coul_blanc_sec_recap: 1 bottle(s) / of Blanc sec",
                              "mi_label_coul_rouge_recap: 3 bottle(s) / of Rouge"}));
        QCOMPARE(slices(tab, "pieViewKeeping"),
                 QStringList({"To be kept (1) = 1", "Optimized (1) = 1", "To be consumed (3) = 3"}));
        QCOMPARE(slices(tab, "pieViewColor"), QStringList({"Other (1) = 1", "Blanc sec (1) = 1", "Rouge (3) = 3"}));
        QCOMPARE(slices(tab, "pieViewAppellation"),
                 QStringList({"Chablis (1) = 1", "Margaux (3) = 3", "Vin de France (1) = 1"}));
        for (const char *pie : {"pieViewKeepingContainer", "pieViewColorContainer", "pieViewAppellationContainer"})
            QVERIFY2(shown(tab, pie), pie);
        // Row 1 is Blanc sec, whose slice has a fixed yellow, unlike the appellations with their
        // random colours.
        QCOMPARE(child<PieView>(tab, "pieViewColor")->model()->index(1, 0).data(Qt::DecorationRole).value<QColor>(),
                 QColor("#FFFF00"));

        // The amount is written as the user's language writes numbers.
        const QLocale before;
        // The recap is written again while the selection changes, so the French default is needed
        // only around that call. It is put back before any check, since a failing one would leave
        // the test early with French still set.
        QLocale::setDefault(QLocale::French);
        cellar.select({cellar.chablis, cellar.margaux[0]});
        QLocale::setDefault(before);
        QCOMPARE(child<QLabel>(tab, "l_nb")->text(), "2 elements");
        QVERIFY(!shown(tab, "lab_type_detail") && shown(tab, "lab_type_detail_sel"));
        // A state without a bottle gets no button: "To be kept" is gone here. The price is 12.50 +
        // 20.00, with a decimal comma.
        QCOMPARE(buttons(tab, "hl_recap"), QStringList({"mi_label_noir_recap: 2 bottle(s) / In total",
                                                        "mi_label_orange_recap: 1 bottle(s) / Optimized",
                                                        "mi_label_vert_recap: 1 bottle(s) / To be consumed",
                                                        "mi_label_price_recap: Incl price / 32,50"}));
        QCOMPARE(slices(tab, "pieViewColor"), QStringList({"Blanc sec (1) = 1", "Rouge (1) = 1"}));
        QCOMPARE(slices(tab, "pieViewAppellation"), QStringList({"Chablis (1) = 1", "Margaux (1) = 1"}));

        // The appellations' random colours never fade into the page nor darken into the outline.
        const QAbstractItemModel *appellations = child<PieView>(tab, "pieViewAppellation")->model();
        // A single draw could fall within the range by luck, so the colours are drawn many times.
        // Alternating between two bottles makes each round a real change of selection.
        for (int refresh = 0; refresh < 30; ++refresh) {
            cellar.select({refresh % 2 ? cellar.chablis : cellar.margaux[0]});
            for (int row = 0; row < appellations->rowCount(); ++row) {
                const auto colour = appellations->index(row, 0).data(Qt::DecorationRole).value<QColor>();
                QVERIFY2(colour.lightnessF() > 0.2 && colour.lightnessF() < 0.8, qPrintable(colour.name()));
            }
        }
    }

    void drawsEveryPieWholeInASmallWindow()
    {
        // Twelve appellations: a legend taller than its pie.
        ReportCellar cellar;
        // Nine appellations and nine colours join the three of each that the cellar already has.
        for (int extra = 0; extra < 9; ++extra) {
            cellar.db.addBottle(cellar.rack, {{"Vin_id", 10 + extra},
                                              {"Appellation_name", QString("Appellation %1").arg(extra)},
                                              {"Couleur_name", QString("Couleur %1").arg(extra)}});
        }
        cellar.open();
        cellar.tab()->resize(800, 600);
        // Lets the resize reach the layouts before anything is measured.
        QCoreApplication::processEvents();

        constexpr int pieDiameter = 90;
        const QWidget *page = child(cellar.tab(), "RecapPage");
        for (const char *name : {"pieViewColor", "pieViewKeeping", "pieViewAppellation"}) {
            const auto *pie = child<PieView>(cellar.tab(), name);
            QVERIFY2(pie->isVisible(), name);
            int lines = 0;
            // Only rows with a count above 0 are taken to need a line in the legend.
            for (int row = 0; row < pie->model()->rowCount(); ++row)
                lines += pie->model()->index(row, 1).data().toDouble() > 0 ? 1 : 0;
            // The view must hold the taller of the pie and its legend. With text 17 pixels high,
            // twelve lines need 204 pixels, well over the 90 of the pie.
            const int needed = std::max(pieDiameter, lines * pie->fontMetrics().height());
            QVERIFY2(pie->viewport()->height() >= needed,
                     qPrintable(QString("%1: %2 < %3").arg(name).arg(pie->viewport()->height()).arg(needed)));
            // Leaves more than 60 pixels beside the pie for the legend.
            QVERIFY2(pie->viewport()->width() > pieDiameter + 60, name);
            // The pie sits inside nested widgets, so its corner is converted to the page's
            // coordinates before checking that no part of it is cut off.
            const QRect placed(pie->mapTo(page, QPoint()), pie->size());
            QVERIFY2(page->rect().contains(placed), name);
        }
        // The column scrolls to reach them.
        const auto *scroller = child<QScrollArea>(cellar.tab(), "sa_recap");
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    }

    /// Six colours in French, in a tab of an 800 by 600 window: each line of the counts, the last too, keeps the
    /// height of its two lines.
    void theCountsAreWholeInASmallWindow()
    {
        const TestLanguage french("fr");
        ReportCellar cellar;
        // Blanc sec and Rouge are in the cellar already, along with the bottle counted under
        // Other, so these five bring the number of colours to six.
        for (const char *colour : {"Blanc liquoreux", "Blanc moelleux", "Blanc sec", "Rosé effervescent", "Rouge"})
            cellar.db.addBottle(cellar.rack, {{"Vin_id", 40}, {"Couleur_name", colour}});
        cellar.open();
        cellar.tab()->resize(800, 560);
        QCoreApplication::processEvents();
        for (const char *layoutName : {"hl_recap", "hl_recap_coul"}) {
            const QLayout *layout = child<QLayout>(cellar.tab(), layoutName);
            for (int index = 0; index < layout->count(); ++index) {
                const auto *button = qobject_cast<QPushButton *>(layout->itemAt(index)->widget());
                if (!button)
                    continue;
                // Each text has two lines, so two line heights are the least that a button needs,
                // even if its own size hint asked for less.
                const int needed = std::max(button->sizeHint().height(), 2 * button->fontMetrics().lineSpacing());
                QVERIFY2(button->height() >= needed, qPrintable(QString("\"%1\" is %2 px high of %3")
                                                                    .arg(button->text().replace('\n', " / "))
                                                                    .arg(button->height())
                                                                    .arg(needed)));
            }
        }
    }

    void followsTheConsumedView()
    {
        ReportCellar cellar;
        cellar.open();
        click(child<QToolButton>(cellar.tab(), "tb_consom"));
        // The list may be refreshed after the click has returned, so the new count is waited for;
        // the checks that follow rely on it.
        TRY_COMPARE(child<QLabel>(cellar.tab(), "l_nb")->text(), "1 elements");
        QCOMPARE(buttons(cellar.tab(), "hl_recap"), QStringList({"mi_label_noir_recap: 1 bottle(s) / In total",
                                                                 "mi_label_conso_recap: 1 bottle(s) / Consumed",
                                                                 "mi_label_price_recap: Incl price / 12.50"}));
        // A consumed bottle is in none of the three keeping states, so this pie has no slices and
        // its container is hidden.
        QVERIFY(slices(cellar.tab(), "pieViewKeeping").isEmpty());
        QVERIFY(!shown(cellar.tab(), "pieViewKeepingContainer"));
    }

    /// In French, one bottle of a state reads in the singular, as on the cellars page, in its count and in the
    /// legend of the pie; more than one in the plural.
    void oneBottleReadsInTheSingular()
    {
        const TestLanguage french("fr");
        ReportCellar cellar;
        cellar.open();
        const CaveWidget *tab = cellar.tab();
        // Only the first four buttons are compared, which leaves out the price.
        QCOMPARE(buttons(tab, "hl_recap").mid(0, 4), QStringList({"mi_label_noir_recap: 5 bouteilles / Au total",
                                                                  "mi_label_rouge_recap: 1 bouteille / À garder",
                                                                  "mi_label_orange_recap: 1 bouteille / À son apogée",
                                                                  "mi_label_vert_recap: 3 bouteilles / À consommer"}));
        QCOMPARE(slices(tab, "pieViewKeeping"),
                 QStringList({"À garder (1) = 1", "À son apogée (1) = 1", "À consommer (3) = 3"}));
        // All three Margaux are in the same state, so the other two slices disappear and the
        // plural remains.
        cellar.select(cellar.margaux);
        QCOMPARE(slices(tab, "pieViewKeeping"), QStringList({"À consommer (3) = 3"}));

        click(child<QToolButton>(tab, "tb_consom"));
        // The waiting is done on the texts themselves, which change from five bottles to the one
        // consumed.
        TRY_COMPARE(buttons(tab, "hl_recap").mid(0, 2), QStringList({"mi_label_noir_recap: 1 bouteille / Au total",
                                                                     "mi_label_conso_recap: 1 bouteille / Consommée"}));
    }

    void menuFollowsTheCellarAndWhatIsVisible()
    {
        ReportCellar cellar;
        cellar.open();
        const QStringList full = {"Add to the cellar...", "Rename the cellar",    "Print the cellar...",
                                  "Print statistics...",  "Delete the cellar...", "Synchronize / update",
                                  "Online cellar..."};
        QCOMPARE(cellar.menuEntries(), full);

        // A search that hides every bottle leaves nothing to print or count.
        QTest::keyClicks(child<QLineEdit>(cellar.tab(), "lineEditFilter"), "zzzz");
        // The filter may act some time after the last key, so the entry's disappearance is waited
        // for before the whole menu is compared.
        TRY_VERIFY(!cellar.menuEntries().contains("Print the cellar..."));
        QCOMPARE(cellar.menuEntries(), QStringList({"Add to the cellar...", "Rename the cellar", "Delete the cellar...",
                                                    "Synchronize / update", "Online cellar..."}));
        QVERIFY(!shown(cellar.tab(), "l_nb"));
        QVERIFY(buttons(cellar.tab(), "hl_recap").isEmpty() && buttons(cellar.tab(), "hl_recap_coul").isEmpty());
        for (const char *pie : {"pieViewKeepingContainer", "pieViewColorContainer", "pieViewAppellationContainer"})
            QVERIFY2(!shown(cellar.tab(), pie), pie);

        // Opened with this pair for its cellar, the tab no longer offers to add, rename or delete,
        // while printing and synchronizing remain.
        ReportCellar kept;
        kept.open({{kept.cellar.id, 7}});
        QCOMPARE(kept.menuEntries(), QStringList({"Print the cellar...", "Print statistics...", "Synchronize / update",
                                                  "Online cellar..."}));
    }

    void menuEntriesReachTheirActions()
    {
        ReportCellar cellar;
        cellar.open();
        // The spy must be in place before the click, or the signal would go unseen.
        QSignalSpy synchronize(cellar.tab(), &CaveWidget::synchronize);
        // The menu's buttons share one object name, so the entry is picked by its text, and hidden
        // buttons are passed over.
        for (QPushButton *button : cellar.tab()->findChildren<QPushButton *>("mi_link")) {
            if (button->isVisible() && button->text() == "Synchronize / update")
                click(button);
        }
        QCOMPARE(synchronize.count(), 1);
    }

    void sumsPricesInWholeCents()
    {
        // In single precision, 10,000 times 12.35 drifts to 123510.74.
        Cave cave("Big");
        // As a float, 12.35 is slightly off its decimal value, and adding it many times makes the
        // error grow. Taken as 1235 cents a bottle, 10,000 bottles give exactly 12,350,000.
        for (quint64 id = 1; id <= 10000; ++id) {
            Bottle bottle;
            bottle.setId(id);
            bottle.setPrice(12.35f);
            cave.addBottle(id, bottle);
        }
        const BottleFilterOr nothingHidden;
        // Neither a selection nor a filter is given, so all the bottles count.
        const RecapTally tally = countRecapBottles(cave, {}, nothingHidden, 0);
        QCOMPARE(tally.total, 10000u);
        QCOMPARE(tally.priceCents, 12350000);
    }
};

TAVERNOL_TEST(RecapTest)
#include "tst_recap.moc"

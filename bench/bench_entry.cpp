/*
 * Times the adding of 100 bottles through the entry form: the fields are filled in before the
 * stopwatch starts, the click alone is measured, and the local row count then proves that the
 * bottles were stored.
 */
#include "application.h"
#include "bench.h"
#include "cavewidget.h"
#include "quicksearchlineedit.h"
#include "testing.h"

#include <QComboBox>

namespace {

/// From the click on "Add" to the association page, the cellar's views being rebuilt behind it.
void addBottles(Bench &bench)
{
    constexpr int added = 100;
    Application::instance()->caves().insert(bench.cellarId(), Cave("Cellar"));
    CaveWidget tab(bench.cellarId(), AllKeepingStates, {});
    tab.resize(1280, 800);
    tab.show();
    tab.pb_addbout_slot();
    child<QuickSearchLineEdit>(&tab, "appellationLineEdit")
        ->setId(bench.value("SELECT MIN(Appellation_id) FROM Appellation").toULongLong());
    child<QComboBox>(&tab, "cb_millesime")->setEditText("2019");
    child<QLineEdit>(&tab, "le_nb_bout")->setText(QString::number(added));
    // Read after the form is filled and before the click, so the difference is the click's own
    // work: 1000 rows before must become 1100.
    const int before = bench.localCount("Bouteille");

    bench.measure([&tab] { child<QPushButton>(&tab, "pb_add_valider_bouteille")->click(); });
    Bench::require(bench.localCount("Bouteille") == before + added, "add the bottles");
}

const BenchCase add("add-bottles", 10, addBottles);

} // namespace

#include "application.h"
#include "bench.h"
#include "caveswidget.h"
#include "testing.h"

#include <QLabel>

namespace {

/// The rebuild of the cellars page that follows every change of a bottle: counters, stock graph and origin chart.
void refreshHome(Bench &bench)
{
    bench.stop(); // no synchronisation at start-up, and no dashboard
    CavesWidget home;
    home.resize(1280, 800);
    home.show();
    const auto *welcome = child<QLabel>(&home, "labelWelcome");
    Bench::require(QTest::qWaitFor([&] { return !welcome->text().isEmpty(); }, patienceMs), "open the cellars page");

    bench.measure([&home] { QMetaObject::invokeMethod(&home, "refresh", Qt::DirectConnection); });
    const QString count = QString::number(bench.localCount("Bouteille", "Bouteille_dSortie IS NULL"));
    const QList<QPushButton *> buttons = home.findChildren<QPushButton *>("mi_link");
    Bench::require(std::ranges::any_of(buttons,
                                       [&](const QPushButton *button) {
                                           return button->isVisible() && button->text().contains(count + " bottle");
                                       }),
                   "count the bottles");
}

const BenchCase home("home", 1, refreshHome);

} // namespace

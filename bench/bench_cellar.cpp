#include "application.h"
#include "bench.h"
#include "boutelement.h"
#include "cavewidget.h"
#include "testing.h"

#include <QLineEdit>
#include <QScrollArea>

#include <sys/resource.h>

namespace {

constexpr QSize tabSize(1280, 800);

std::unique_ptr<CaveWidget> openTab(Bench &bench)
{
    auto tab = std::make_unique<CaveWidget>(bench.cellarId(), AllKeepingStates, QHash<quint64, quint64>());
    tab->resize(tabSize);
    tab->show();
    return tab;
}

/// A tile that lies wholly inside the viewport.
boutelement *visibleTile(const CaveWidget &tab)
{
    const auto *view = child<QScrollArea>(&tab, "sa_cave");
    for (boutelement *tile : tab.findChildren<boutelement *>()) {
        const QRect place(tile->mapTo(view->viewport(), QPoint()), tile->size());
        if (tile->isVisible() && view->viewport()->rect().contains(place))
            return tile;
    }
    return nullptr;
}

/// From the request to the painted tab; the notice that closes itself two seconds later is not waited for.
void openCellar(Bench &bench)
{
    Application::instance()->caves().insert(bench.cellarId(), Cave("Ma cave"));
    std::unique_ptr<CaveWidget> tab;
    bench.measure([&] {
        tab = openTab(bench);
        tab->repaint();
    });
    Bench::require(Application::instance()->cave(bench.cellarId()).bottleIds().size() == bench.bottles()
                       && visibleTile(*tab),
                   "show the bottles");

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bench.note(QString("peak memory %1 MB").arg(usage.ru_maxrss / 1024));
}

/// The bottles whose tiles exist, that is those near the viewport.
Cave::IdSet placedBottles(const CaveWidget &tab)
{
    Cave::IdSet ids;
    for (const boutelement *tile : tab.findChildren<boutelement *>())
        ids.insert(tile->bottleId());
    return ids;
}

/// A keystroke in the filter field, up to the repaint of the narrowed views.
void filter(Bench &bench)
{
    Application::instance()->caves().insert(bench.cellarId(), Cave("Ma cave"));
    const std::unique_ptr<CaveWidget> tab = openTab(bench);
    auto *field = child<QLineEdit>(tab.get(), "lineEditFilter");
    field->setFocus();
    QTest::keyClicks(field, "Ma");
    QCoreApplication::processEvents();
    const Cave::IdSet before = placedBottles(*tab);

    bench.measure([&] {
        QTest::keyClick(field, Qt::Key_N);
        tab->repaint();
    });
    Bench::require(field->text() == "Man" && visibleTile(*tab) && placedBottles(*tab) != before, "filter the bottles");
}

/// One click on a tile, up to the repaint of every view of the selection.
void select(Bench &bench)
{
    Application::instance()->caves().insert(bench.cellarId(), Cave("Ma cave"));
    const std::unique_ptr<CaveWidget> tab = openTab(bench);
    QCoreApplication::processEvents();
    boutelement *tile = visibleTile(*tab);
    Bench::require(tile, "find a tile on screen");
    const quint64 id = tile->bottleId();

    bench.measure([&] {
        QTest::mouseClick(tile, Qt::LeftButton);
        tab->repaint();
    });
    Bench::require(tab->selectedBottleIds() == Cave::IdSet{id}, "select the bottle");
}

const BenchCase openCase("open-cellar", 8, openCellar);
const BenchCase filterCase("filter", 1.5, filter);
const BenchCase selectCase("select", 0.5, select);

} // namespace

/*
 * Runs the named cases, or every registered one when no name is given, with a small and a large
 * cellar, and prints each time beside a floor measured in the same run. Limits are multiples of
 * that floor rather than milliseconds, so they do not hang on the speed of one machine. A case
 * over its limit is reported on stderr and leaves the exit status alone, whereas a failed
 * Bench::require() ends the program.
 */
#include "application.h"
#include "bench.h"
#include "checkedsql.h"
#include "temporaryhome.h"

#include <QSqlRecord>
#include <QTreeWidget>

#include <cstdio>

namespace {

constexpr int smallCellar = 1000;
constexpr int largeCellar = 10000;
// Ten times the bottles may take twelve times as long: 20 ms for the small cellar allows 240 ms
// for the large one.
constexpr double mostGrowth = 12;
constexpr int runs = 3;

/// The least that showing a cellar can cost on this machine: read all its columns, and list nine of them.
double measureFloor(Bench &bench)
{
    // Lives outside the measured lambda, so that destroying its items is not timed.
    QTreeWidget list;
    bench.measure([&list] {
        QSqlQuery bottles = runSql(Application::instance()->database(), "SELECT * FROM Bouteille");
        const QSqlRecord record = bottles.record();
        QList<int> shown;
        for (const char *name :
             {"Appellation_name", "DomaineChateau_name", "Vin_millesime", "Couleur_name", "Company_name",
              "Provenance_name", "Contenance_name", "Bouteille_prix", "Bouteille_dEntree"})
            shown << record.indexOf(name);

        QList<QTreeWidgetItem *> items;
        QVariantList values(record.count());
        while (bottles.next()) {
            for (int column = 0; column < values.size(); ++column)
                values[column] = bottles.value(column);
            QStringList texts;
            for (const int column : std::as_const(shown))
                texts << values[column].toString();
            items << new QTreeWidgetItem(texts);
        }
        list.setColumnCount(int(shown.size()));
        list.addTopLevelItems(items);
        list.resize(800, 600);
        list.show();
    });
    // Must be read before the case runs, since its own measure() on the same Bench overwrites the
    // time.
    return bench.milliseconds();
}

// Takes a copy because it sorts. Three values give index 1, the middle one; an empty list is not
// allowed.
double median(QList<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Result
{
    double milliseconds;
    double floor;
};

Result runAtSize(const BenchCase &benchCase, int bottles)
{
    QList<double> times;
    QList<double> floors;
    QString note;
    for (int run = 0; run < runs; ++run) {
        // A new Bench for each run, so the bottles that one run adds or consumes do not reach the
        // next.
        Bench bench(bottles);
        floors << measureFloor(bench);
        benchCase.function(bench);
        times << bench.milliseconds();
        note = bench.noted();
    }
    // The two medians are taken apart and may come from different runs.
    const Result result{median(times), median(floors)};
    std::printf("%s %d %.1f %.1f %.2f\n", benchCase.name, bottles, result.milliseconds, result.floor,
                result.milliseconds / result.floor);
    if (!note.isEmpty())
        std::printf("# %s %d %s\n", benchCase.name, bottles, qPrintable(note));
    std::fflush(stdout);
    return result;
}

void runCase(const BenchCase &benchCase)
{
    const Result small = runAtSize(benchCase, smallCellar);
    const Result large = runAtSize(benchCase, largeCellar);
    // With a limit of 8 and a floor of 30 ms, the large cellar may take 240 ms.
    if (large.milliseconds > benchCase.limit * large.floor)
        std::fprintf(stderr, "%s is over its limit of %g times the floor\n", benchCase.name, benchCase.limit);
    if (large.milliseconds > mostGrowth * small.milliseconds)
        std::fprintf(stderr, "%s grows faster than the cellar\n", benchCase.name);
}

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application, so it is set up first and destroyed last.
    const TemporaryHome home;
    const Application application(argc, argv);
    // Cases close their windows between runs, which would otherwise ask the application to quit.
    Application::setQuitOnLastWindowClosed(false);

    const QStringList known = BenchCase::all().keys();
    const QStringList names = Application::arguments().mid(1);
    if (!std::ranges::all_of(names, [&known](const QString &name) { return known.contains(name); })) {
        std::fprintf(stderr, "usage: tavernol-bench [CASE...]\nprints: CASE BOTTLES MS FLOOR_MS RATIO\ncases: %s\n",
                     qPrintable(known.join(' ')));
        return EXIT_FAILURE;
    }
    for (const QString &name : names.isEmpty() ? known : names)
        runCase(*BenchCase::all()[name]);
    return EXIT_SUCCESS;
}

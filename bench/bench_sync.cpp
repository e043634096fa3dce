#include "application.h"
#include "bench.h"
#include "checkedsql.h"
#include "testing.h"

#include <QTest>

#include <cstdio>

namespace {

void synchronize(Bench &bench)
{
    Bench::require(bench.synchronize(), "synchronise");
}

/// The rows that changed in the second of a download come once more; this gets that over with.
void settle(Bench &bench)
{
    const auto isPastTheFill = [&bench] {
        return bench.value("SELECT MAX(Bouteille_ddm) < datetime('now') FROM Bouteille").toBool();
    };
    Bench::require(QTest::qWaitFor(isPastTheFill), "wait for the portal's clock");
    synchronize(bench);
}

void firstDownload(Bench &bench)
{
    Bench::removeLocalDatabase();
    bench.measure([&] { synchronize(bench); });
    Bench::require(bench.localCount("Bouteille") == bench.bottles(), "download every bottle");
}

void upload(Bench &bench)
{
    // The portal forgets the bottles but not their ids, so every one is renumbered.
    settle(bench);
    for (const char *table : {"Appreciation", "Bouteille"}) {
        runSql(bench.database(), QString("DELETE FROM %1").arg(table));
        runSql(Application::instance()->database(), QString("UPDATE %1 SET syncState = 1").arg(table));
    }
    bench.measure([&] { synchronize(bench); });
    Bench::require(bench.count("Bouteille") == bench.bottles(), "upload every bottle");
}

void idle(Bench &bench)
{
    settle(bench);
    bench.measure([&] { synchronize(bench); });

    // Once more through the proxy, which counts the requests. The smallest cellar comes first.
    setConfigValue("network/host", QString("127.0.0.1:%1").arg(bench.port()));
    bench.clearRequests();
    synchronize(bench);
    static const qsizetype fewest = bench.requests().size();
    std::fprintf(stderr, "sync-idle %d: %lld requests\n", bench.bottles(), qlonglong(bench.requests().size()));
    if (bench.requests().size() > fewest)
        std::fprintf(stderr, "sync-idle sends more requests for a larger cellar\n");
}

const BenchCase firstCase("sync-first", 10, firstDownload);
const BenchCase uploadCase("sync-upload", 15, upload);
const BenchCase idleCase("sync-idle", 1, idle);

} // namespace

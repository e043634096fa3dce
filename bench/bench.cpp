/*
 * Runs one piece of work under a stopwatch and keeps the registry that every BenchCase joins from
 * its constructor.
 */
#include "bench.h"

#include <QElapsedTimer>

Bench::Bench(int bottles) : SignedInFixture(bottles), m_bottles(bottles)
{
    bypassProxy();
}

void Bench::measure(const std::function<void()> &work)
{
    // Events left over from the preparation run here, before the clock starts, or they would count
    // as work.
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    m_milliseconds = double(timer.nsecsElapsed()) / 1e6;
}

void Bench::require(bool condition, const char *what)
{
    if (!condition)
        qFatal("The case failed to %s", what);
}

BenchCase::BenchCase(const char *name, double limit, Function function) noexcept
    : name(name), limit(limit), function(function)
{
    all().insert(name, this);
}

QMap<QString, const BenchCase *> &BenchCase::all()
{
    // Built on first use, because cases register during static initialisation, whose order between
    // files is unspecified.
    static QMap<QString, const BenchCase *> cases;
    return cases;
}

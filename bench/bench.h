#pragma once

// A case is a function in any file of this folder. It prepares what it needs, then measures one piece of work:
//
//     void openCellar(Bench &bench)
//     {
//         bench.measure([&] { ... });
//     }
//
//     const BenchCase open("open", 5, openCellar);
//
// Each call gets a new portal and a new synchronised database, with the real Application and no display.

#include "signedinfixture.h"

/// One run of a case: the signed-in application with a cellar of a given size, and a stopwatch.
class Bench : public SignedInFixture
{
public:
    explicit Bench(int bottles);

    int bottles() const { return m_bottles; }

    /// Times the work and the events that it leaves pending, such as painting.
    void measure(const std::function<void()> &work);
    double milliseconds() const { return m_milliseconds; }

    /// Something else that the case measured, printed under its line.
    void note(const QString &text) { m_note = text; }
    QString noted() const { return m_note; }

    /// Ends the program when a case did not do what it claims to measure.
    static void require(bool condition, const char *what);

private:
    int m_bottles;
    double m_milliseconds = 0;
    QString m_note;
};

/// Registers a case, with the most it may take at 10,000 bottles as a multiple of the floor.
struct BenchCase
{
    using Function = void (*)(Bench &);

    BenchCase(const char *name, double limit, Function function) noexcept;

    static QMap<QString, const BenchCase *> &all();

    const char *name;
    double limit;
    Function function;
};

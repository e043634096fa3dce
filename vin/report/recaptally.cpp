/*
 * Walks over the bottles once and adds each one that the exclusion filter does not match to a
 * single tally, which the caller gets by value. It also maps colour names to drawing colours, and
 * the two functions share no state.
 */
#include "recaptally.h"

#include "bottlefilter.h"
#include "exceptions.h"
#include "pagetext.h"

#include <QColor>

namespace {

void count(RecapTally &tally, const Bottle &bottle, KeepingStateMask hiddenStates)
{
    const KeepingState state = bottle.keepingState();
    // A hidden state skips only its own counter: the bottle still enters the colours, the price
    // and the total, so the total can exceed the sum of the three states.
    if (!(hiddenStates & state)) {
        switch (state) {
        case ToBeConsumed:
            ++tally.toBeConsumed;
            break;
        case Optimized:
            ++tally.optimized;
            break;
        case ToBeKept:
            ++tally.toBeKept;
            break;
        default:
            throw GenericException(__FILE__, __LINE__, "Unsupported case");
        }
    }
    ++tally.colourCounts[bottle.stringValue(Bottle::robeName)];
    ++tally.appellationCounts[bottle.stringValue(Bottle::appellationName)];
    ++tally.total;
    tally.priceCents += priceCents(bottle.value(Bottle::price).toDouble());
}

} // namespace

RecapTally countRecapBottles(const Cave &cave, const Cave::IdSet &selection, const BottleFilter &exclusions,
                             KeepingStateMask hiddenStates)
{
    RecapTally tally;
    const auto consider = [&](const Bottle *bottle) {
        // The null test covers selected ids for which the cave returns no bottle.
        if (bottle && !exclusions.match(*bottle))
            count(tally, *bottle, hiddenStates);
    };
    if (!selection.isEmpty()) {
        for (const quint64 id : selection)
            consider(cave.bottle(id));
    } else {
        for (const Bottle *bottle : cave.bottles())
            consider(bottle);
    }
    return tally;
}

QColor colourOfWine(const QString &colourName)
{
    static const QHash<QString, QString> colorTable = {
        {"Rouge", "#993300"},
        {"Blanc", "#FFFFFF"},
        {QStringLiteral("Rosé"), "#FF66CC"},
        {"Blanc liquoreux", "#CCFF66"},
        {"Blanc moelleux", "#E9E100"},
        {"Blanc sec", "#FFFF00"},
        {"Blanc effervescent", "#FFFF99"},
        {QStringLiteral("Rosé effervescent"), "#FF99FF"},
        {"Rouge effervescent", "#CC0000"},
        {"Rouge moelleux", "#CC3333"},
        {"Rouge sec", "#FF0000"},
    };
    // Names must match exactly, so any other spelling, the empty name included, gets the light
    // grey #DDDDDD.
    return QColor(colorTable.value(colourName, "#DDDDDD"));
}

#pragma once

#include "cave.h"

#include <QMap>

class BottleFilter;

/// A label with its number of bottles, as the charts show it.
using ChartRow = QPair<QString, int>;

/// What the recap sums up: the selected bottles, or else every bottle that the filters let through.
struct RecapTally
{
    unsigned total = 0;
    unsigned toBeKept = 0;
    unsigned optimized = 0;
    unsigned toBeConsumed = 0;
    qint64 priceCents = 0;
    /// By colour name, the empty name for the bottles without colour; sorted by name.
    QMap<QString, int> colourCounts;
    QMap<QString, int> appellationCounts;
};

/// Counts the selection, or the whole cellar when nothing is selected, leaving out what the filter matches. A keeping
/// state that the view hides is not counted in its own tally.
RecapTally countRecapBottles(const Cave &cave, const Cave::IdSet &selection, const BottleFilter &exclusions,
                             KeepingStateMask hiddenStates);

/// The colour in which the recap and its pie draw a wine colour.
QColor colourOfWine(const QString &colourName);

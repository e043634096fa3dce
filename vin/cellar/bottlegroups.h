#pragma once

#include "cave.h"

#include <vector>

class BottleFilter;

// The bottles of a cellar as the tab arranges them: by vintage and origin, then by wine, then by capacity.
// The groups hold bottle ids only, so they stay safe to read whatever happens to the cellar.

/// What the first level of groups is; the second level is the other one.
enum class Grouping { PerVintage = 0, PerOrigin = 1 };

/// Same wine, vintage, price and capacity.
bool isSameWine(const Bottle &one, const Bottle &other);

/// The object name under which the tab's style sheet shows the glass of a colour.
QString colourMark(const QString &colourName);

/// The bottles of one wine in one capacity, in ascending order of id.
struct CapacityBlock
{
    QString capacity;
    QList<quint64> bottleIds;
    QList<quint64> shownIds; ///< those that the filters let through
};

/// The bottles of one wine and vintage.
struct WineGroup
{
    quint64 vinId = 0;
    uint millesime = 0;
    QString title;
    QString colourMark;
    std::vector<CapacityBlock> blocks;
    int shownCount = 0;

    bool matchesFilter() const { return shownCount > 0; }
    QList<quint64> shownIds() const;
    /// The mean rating of the rated bottles, or -1 when there is none.
    int averageRank(const Cave &cave) const;
    /// One bottle for each kind of identical bottles that are present and shown, with their number.
    QList<QPair<const Bottle *, int>> presentCounts(const Cave &cave) const;
};

/// One vintage or one origin.
struct GroupHeading
{
    enum Kind { Vintage = 0, Origin = 1 };

    Kind kind = Vintage;
    QString title;      ///< the vintage, or the levels of the origin joined by " -> "
    QString shortTitle; ///< the vintage, or the last level of the origin
    int shownCount = 0;

    bool matchesFilter() const { return shownCount > 0; }
};

/// A group of the second level.
struct SubGroup : GroupHeading
{
    std::vector<WineGroup> wines;
    bool folded = false;

    QList<quint64> shownIds() const;
};

/// A group of the first level.
struct TopGroup : GroupHeading
{
    std::vector<SubGroup> subGroups;
};

using BottleGroups = std::vector<TopGroup>;

/// Vintages ascend, and texts are in the order of their character codes. No bottle is shown yet.
BottleGroups groupBottles(const Cave &cave, Grouping grouping);

/// Shows the bottles that the filter does not match, and counts them at every level.
void applyExclusions(BottleGroups &groups, const Cave &cave, const BottleFilter &exclusions);

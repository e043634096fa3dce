/*
 * Turns a cellar's bottles into nested groups and decides which of them are shown. The bottles are
 * sorted first, so those that belong together are neighbours, and one walk along them then opens a
 * new group wherever a key changes. The groups keep ids, and the later steps look each id up in
 * the cellar again and skip one that leads to no bottle. Grouping leaves nothing shown:
 * applyExclusions() must run on the groups before their shown ids and counts mean anything, and
 * again when the filters change.
 */
#include "bottlegroups.h"

#include "bottlefilter.h"
#include "exceptions.h"
#include "texthelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace {

/// A vintage or an origin; the other half keeps its default.
struct GroupKey
{
    // Equality compares the kind but operator< does not; the two agree because sortBottles() gives
    // all keys of one level the same kind.
    GroupHeading::Kind kind;
    int vintage = 0;
    QString origin = {};

    bool operator==(const GroupKey &other) const = default;
    bool operator<(const GroupKey &other) const
    {
        return std::tie(vintage, origin) < std::tie(other.vintage, other.origin);
    }
};

// The keys are worked out once per bottle, so the comparisons of the sort need not ask the bottle
// again. The pointer leads into the cellar and is not kept beyond groupBottles().
struct SortedBottle
{
    GroupKey first;
    GroupKey second;
    quint64 vinId;
    QString capacity;
    const Bottle *bottle;

    bool operator<(const SortedBottle &other) const
    {
        return std::tie(first, second, vinId, capacity)
               < std::tie(other.first, other.second, other.vinId, other.capacity);
    }
};

std::vector<SortedBottle> sortBottles(const Cave &cave, Grouping grouping)
{
    if (grouping != Grouping::PerVintage && grouping != Grouping::PerOrigin)
        throw GenericException(__FILE__, __LINE__, "Display mode not implemented");

    std::vector<SortedBottle> sorted;
    for (const Bottle *bottle : cave.bottles()) {
        // Vintages of zero or less share the key 0, which sorts before the real years and gets the
        // title "Without vintage".
        GroupKey first{.kind = GroupHeading::Vintage, .vintage = std::max(bottle->getMillesime(), 0)};
        GroupKey second{.kind = GroupHeading::Origin, .origin = bottle->getProvenanceFullName()};
        if (grouping == Grouping::PerOrigin)
            std::swap(first, second);
        sorted.push_back({first, second, bottle->getVinId(), bottle->getContenanceName(), bottle});
    }
    // Bottles alike in all four keys keep the order in which the cellar gave them. Capacities
    // compare as text, so "150" comes before "75".
    std::stable_sort(sorted.begin(), sorted.end());
    return sorted;
}

GroupHeading headingOf(const GroupKey &key)
{
    if (key.kind == GroupHeading::Origin) {
        // "France>Loire>Anjou" gets the title "France -> Loire -> Anjou" and the short title
        // "Anjou". An empty origin still splits into one empty level, so last() has an element to
        // return.
        const QStringList levels = key.origin.split(u'>');
        return {.kind = key.kind, .title = levels.join(" -> "), .shortTitle = levels.last()};
    }
    const QString title =
        key.vintage > 0 ? QString::number(key.vintage) : QCoreApplication::translate("CaveWidget", "Without vintage");
    return {.kind = key.kind, .title = title, .shortTitle = title};
}

WineGroup wineOf(const Bottle &bottle)
{
    const QString domain = bottle.getDomaineName();
    return {.vinId = bottle.getVinId(),
            .millesime = static_cast<uint>(bottle.getMillesime()),
            .title = bottle.getAppellationName() + (domain.isEmpty() ? QString() : " - " + domain),
            .colourMark = colourMark(bottle.getRobeName()),
            .blocks = {}};
}

// Rebuilds the shown ids from bottleIds instead of trimming the previous ones, so a loosened
// filter brings bottles back. The returned count is what the other overload adds up for the levels
// above.
int applyExclusions(WineGroup &wine, const Cave &cave, const BottleFilter &exclusions)
{
    wine.shownCount = 0;
    for (CapacityBlock &block : wine.blocks) {
        block.shownIds.clear();
        for (const quint64 id : std::as_const(block.bottleIds)) {
            const Bottle *bottle = cave.bottle(id);
            if (bottle && !exclusions.match(*bottle))
                block.shownIds.append(id);
        }
        wine.shownCount += static_cast<int>(block.shownIds.size());
    }
    return wine.shownCount;
}

} // namespace

bool isSameWine(const Bottle &one, const Bottle &other)
{
    return one.getVinId() == other.getVinId() && one.getMillesime() == other.getMillesime()
           && one.getPrice() == other.getPrice() && one.getContenanceId() == other.getContenanceId();
}

QString colourMark(const QString &colourName)
{
    // "Blanc Sec" gives "mi_label_coul_blanc_sec_recap", and a wine without a colour
    // "mi_label_coul_other_recap".
    const QString name = colourName.isEmpty() ? "other" : removeAccents(colourName).replace(u' ', u'_').toLower();
    return "mi_label_coul_" + name + "_recap";
}

QList<quint64> WineGroup::shownIds() const
{
    QList<quint64> ids;
    for (const CapacityBlock &block : blocks)
        ids += block.shownIds;
    return ids;
}

// Reads bottleIds, so hidden and consumed bottles count as well. The division drops the fraction:
// ratings of 7 and 8 give 15 / 2 = 7.
int WineGroup::averageRank(const Cave &cave) const
{
    int sum = 0;
    int rated = 0;
    for (const CapacityBlock &block : blocks) {
        for (const quint64 id : block.bottleIds) {
            const Bottle *bottle = cave.bottle(id);
            if (const int rank = bottle ? bottle->averageRank() : -1; rank >= 0) {
                sum += rank;
                ++rated;
            }
        }
    }
    return rated > 0 ? sum / rated : -1;
}

// The first bottle of each kind stands for the others: with 3, 4 and 9 shown, and 3 and 9 alike,
// the result is 3 with 2 and 4 with 1. The pointers lead into the cellar and must not outlive its
// bottles.
QList<QPair<const Bottle *, int>> WineGroup::presentCounts(const Cave &cave) const
{
    QList<QPair<const Bottle *, int>> counts;
    for (const quint64 id : shownIds()) {
        const Bottle *bottle = cave.bottle(id);
        if (!bottle || bottle->isConsumed())
            continue;
        const auto same =
            std::ranges::find_if(counts, [&](const auto &count) { return isSameWine(*count.first, *bottle); });
        if (same == counts.end())
            counts.append({bottle, 1});
        else
            ++same->second;
    }
    return counts;
}

QList<quint64> SubGroup::shownIds() const
{
    QList<quint64> ids;
    for (const WineGroup &wine : wines)
        ids += wine.shownIds();
    return ids;
}

BottleGroups groupBottles(const Cave &cave, Grouping grouping)
{
    const std::vector<SortedBottle> sorted = sortBottles(cave, grouping);

    BottleGroups groups;
    const SortedBottle *previous = nullptr;
    for (const SortedBottle &entry : sorted) {
        // A change at one level forces new groups at the levels below. Where 2010 is followed by
        // 2011 with the same origin, the origin needs a new subgroup, because it now lies under
        // another vintage.
        const bool newTop = !previous || entry.first != previous->first;
        const bool newSub = newTop || entry.second != previous->second;
        const bool newWine = newSub || entry.vinId != previous->vinId;
        const bool newBlock = newWine || entry.capacity != previous->capacity;
        previous = &entry;

        // The references point into growing vectors, so they are taken afresh for each bottle;
        // within one pass no vector grows after a reference into it was taken.
        TopGroup &top = newTop ? groups.emplace_back(TopGroup{headingOf(entry.first), {}}) : groups.back();
        SubGroup &sub =
            newSub ? top.subGroups.emplace_back(SubGroup{headingOf(entry.second), {}}) : top.subGroups.back();
        WineGroup &wine = newWine ? sub.wines.emplace_back(wineOf(*entry.bottle)) : sub.wines.back();
        if (newBlock)
            wine.blocks.push_back({entry.capacity, {}, {}});
        wine.blocks.back().bottleIds.append(entry.bottle->getId());
    }
    return groups;
}

void applyExclusions(BottleGroups &groups, const Cave &cave, const BottleFilter &exclusions)
{
    for (TopGroup &top : groups) {
        top.shownCount = 0;
        for (SubGroup &sub : top.subGroups) {
            sub.shownCount = 0;
            for (WineGroup &wine : sub.wines)
                sub.shownCount += applyExclusions(wine, cave, exclusions);
            top.shownCount += sub.shownCount;
        }
    }
}

#pragma once

#include "bottlegroups.h"

class BottleFilter;
class PagePictures;

/// What the printed list of a cellar shows, in the order of the print dialog's answer.
struct PrintOptions
{
    bool perBottle = false;
    bool picture = true;
    bool state = true;
    bool colour = true;
    bool appellation = true;
    bool domain = true;
    bool capacity = true;
    bool category = true;
    bool price = true;
    bool quantity = true;
    bool storage = true;

    static constexpr int count = 11;
    /// The dialog's eleven answers; nothing for a list of another length.
    static std::optional<PrintOptions> fromAnswer(const QVariantList &answer);
};

/// The printed list of the groups as the cellar tab shows them, with the bottles that the filter does not match
/// (all of them without a filter): one row per bottle, or one per kind of identical present bottles with their number.
QString cellarListPage(const Cave &cave, const BottleGroups &groups, const BottleFilter *filter,
                       const PrintOptions &options);

/// The storage period of a bottle in years, or an empty text when it has no vintage or no period.
QString storePeriodText(const Bottle &bottle);

/*
 * Builds the printable HTML list of a cellar from the groups shown on screen. cellarListPage fills
 * the template, and a ListWriter makes the rows: top groups, then subgroups, then bottles or kinds
 * of bottles, with counts and sums handed up from the innermost level. The options decide which
 * columns exist, and the writer's constructor derives the shared cells and the span from them
 * once. Prices are summed in whole cents, and names and descriptions pass through html before they
 * enter the page.
 */
#include "cellarlistpage.h"

#include "bottlefilter.h"
#include "bottlepictures.h"
#include "pagetext.h"
#include "paths.h"
#include "texthelpers.h"

#include <QCoreApplication>
#include <QLocale>

#include <map>
#include <optional>

namespace {

constexpr int labelSide = 200;
constexpr int iconSide = 24;

const QString numberCell = QStringLiteral("<td style=\"text-align:right;\">%1</td>");
const QString rowEnd = QStringLiteral("  <td style=\"border-left: solid 1px #a8a8a8;\" /></tr>");

QString amountText(qint64 cents)
{
    // A price or sum of 0 becomes a dash; anything else, such as 1250, goes on to centsText.
    return cents == 0 ? QStringLiteral("-") : centsText(cents);
}

/// The bottles of one kind: same wine, vintage, price and capacity.
using WineKind = std::tuple<quint64, int, qint64, quint64>;

WineKind kindOf(const Bottle &bottle)
{
    // The price enters the kind in cents, since comparing doubles could split equal prices: 12.5
    // becomes 1250. The tuple also brings the ordering that the std::map in subGroupRows needs.
    return {bottle.getVinId(), bottle.getMillesime(), priceCents(bottle.value(Bottle::price).toDouble()),
            bottle.getContenanceId()};
}

/// Writes the rows of one page, with the columns that the options ask for.
class ListWriter
{
public:
    ListWriter(const Cave &cave, const BottleFilter *filter, const PrintOptions &options)
        : m_cave(cave), m_filter(filter), m_options(options)
    {
        // perBottle is not a column and does not count here. When no column at all is asked for,
        // the appellation is shown anyway, so that the rows are not blank.
        const bool anyColumn = options.picture || options.state || options.colour || options.appellation
                               || options.domain || options.capacity || options.category || options.price
                               || options.quantity || options.storage;
        m_appellationShown = options.appellation || !anyColumn;
        // The state needs the text cell too, because textCell writes the storage period under that
        // option. State alone therefore gives an icon cell and a text cell.
        m_textColumn = m_appellationShown || options.domain || options.state;
        // Bottles of one kind may lie in different places, so the storage counts only when each
        // bottle has its own row.
        m_detailsColumn = options.capacity || options.category || (options.storage && options.perBottle);
        // The number of columns before price and quantity, which the group lines span with their
        // title. The default options give 5: picture, state, colour, text and details.
        m_span =
            int(options.picture) + int(options.state) + int(options.colour) + int(m_textColumn) + int(m_detailsColumn);
    }

    int span() const { return m_span; }
    QString rows(const BottleGroups &groups);

private:
    // The filter says what to leave out: a bottle that it matches is not shown. An id that the
    // cave does not know gives a null bottle and is skipped.
    bool shown(const Bottle *bottle) const { return bottle && !(m_filter && m_filter->match(*bottle)); }
    QString subGroupRows(const SubGroup &subGroup, int &count, qint64 &total);
    QString row(const Bottle &bottle, std::optional<int> quantity);
    QString textCell(const Bottle &bottle) const;
    QString detailsCell(const Bottle &bottle) const;
    QString pictureCell(const QString &url) const { return "<td width=\"30\"><img src=\"" + url + "\"></td>"; }
    QString totals(qint64 total, int count) const;

    // The writer keeps references and a pointer, not copies: the cave, the filter and the options
    // must outlive it.
    const Cave &m_cave;
    const BottleFilter *m_filter;
    const PrintOptions &m_options;
    bool m_appellationShown = false;
    bool m_textColumn = false;
    bool m_detailsColumn = false;
    int m_span = 0;
    PagePictures m_pictures;
};

QString ListWriter::rows(const BottleGroups &groups)
{
    // Pointers are sorted instead of the groups, which are const here and keep their order on
    // screen. Groups with equal titles stay in that order.
    QList<const TopGroup *> tops;
    for (const TopGroup &top : groups)
        tops << &top;
    std::ranges::stable_sort(tops, {}, &TopGroup::title);

    QString page;
    for (const TopGroup *top : std::as_const(tops)) {
        QList<const SubGroup *> subs;
        for (const SubGroup &sub : top->subGroups)
            subs << &sub;
        std::ranges::stable_sort(subs, {}, &SubGroup::title);

        QString listed;
        int topCount = 0;
        qint64 topTotal = 0;
        for (const SubGroup *sub : std::as_const(subs)) {
            int count = 0;
            qint64 total = 0;
            // The rows are made before their heading, because the heading already carries their
            // count and sum.
            const QString rows = subGroupRows(*sub, count, total);
            // A subgroup whose bottles are all left out gets no heading, and a top group with no
            // listed subgroup disappears as well.
            if (count == 0)
                continue;
            topCount += count;
            topTotal += total;
            listed += QStringLiteral("<tr class=\"sub-header\">  <td colspan=\"%1\">").arg(m_span) + html(sub->title)
                      + "</td>" + totals(total, count) + "</tr>" + rows;
        }
        if (!listed.isEmpty()) {
            page += QStringLiteral("<tr class=\"header\">  <td colspan=\"%1\" style=\"text-indent:5px;\">").arg(m_span)
                    + html(top->title) + "</td>" + totals(topTotal, topCount) + "</tr>" + listed;
        }
    }
    return page;
}

// Returns the rows of one subgroup and adds to count and total for the headings, so both must come
// in as 0.
QString ListWriter::subGroupRows(const SubGroup &subGroup, int &count, qint64 &total)
{
    QStringList rows;
    for (const WineGroup &wine : subGroup.wines) {
        // Present bottles of each kind, under the first of them, in the order of the first ones.
        std::map<WineKind, int> kindIndex;
        QList<QPair<const Bottle *, int>> kinds;
        for (const CapacityBlock &block : wine.blocks) {
            for (const quint64 id : block.bottleIds) {
                const Bottle *bottle = m_cave.bottle(id);
                if (!shown(bottle))
                    continue;
                if (m_options.perBottle) {
                    total += priceCents(bottle->value(Bottle::price).toDouble());
                    rows << row(*bottle, std::nullopt);
                    continue;
                }
                ++count;
                if (bottle->isConsumed())
                    continue;
                // For a known kind, try_emplace changes nothing and returns the index stored
                // before. Three present bottles of one kind at 12.50: the first stores index 0 and
                // appends an entry of 0, then each raises that entry, which ends as one row of
                // quantity 3 and adds 3750 cents. The size is read before the append, so the index
                // is the entry's place in kinds.
                const auto [place, added] = kindIndex.try_emplace(kindOf(*bottle), int(kinds.size()));
                if (added)
                    kinds.append({bottle, 0});
                ++kinds[place->second].second;
            }
        }
        // A wine row stands for its quantity of bottles, so that both ways of printing give the same totals.
        for (const auto &[bottle, quantity] : std::as_const(kinds)) {
            total += priceCents(bottle->value(Bottle::price).toDouble()) * quantity;
            rows << row(*bottle, quantity);
        }
    }
    if (m_options.perBottle)
        count = int(rows.size());
    // Rows are ordered by their HTML text, so the first difference between two of them decides,
    // from the leftmost cell on. The order of the bottles in the groups is not kept.
    rows.sort();
    return rows.join(QString());
}

QString ListWriter::row(const Bottle &bottle, std::optional<int> quantity)
{
    QString cells = QStringLiteral("<tr>");
    // The cells up to the details must follow the same conditions as the sum in the constructor,
    // or the headings would no longer span them.
    if (m_options.picture)
        cells += pictureCell(m_pictures.file(labelPixmapPath(bottle.getVinId(), bottle.getMillesime()), labelSide));
    if (m_options.state)
        cells += pictureCell(m_pictures.file(stateIconPath(bottle), iconSide));
    if (m_options.colour)
        cells += pictureCell(m_pictures.file(":/img/verre_" + bottle.getRobeRVB() + ".png", iconSide));
    if (m_textColumn)
        cells += textCell(bottle);
    if (m_detailsColumn)
        cells += detailsCell(bottle);
    if (m_options.price)
        cells += "<td class=\"price\">" + amountText(priceCents(bottle.value(Bottle::price).toDouble())) + "</td>";
    if (quantity && m_options.quantity)
        cells += numberCell.arg(*quantity);
    return cells + rowEnd;
}

QString ListWriter::textCell(const Bottle &bottle) const
{
    QString text;
    if (m_appellationShown)
        text += html(bottle.getAppellationName() + u' ' + bottle.getCruName());
    if (m_options.domain) {
        if (m_appellationShown)
            text += "<br />";
        const QString domain = bottle.getDomaineName();
        text += domain.isEmpty() ? QStringLiteral("-") : "<strong>" + html(domain) + "</strong>";
    }
    if (m_options.state)
        text += "<br />" + html(storePeriodText(bottle));
    return "<td>" + text + "</td>";
}

QString ListWriter::detailsCell(const Bottle &bottle) const
{
    QStringList parts;
    if (m_options.capacity)
        parts << html(bottle.getContenanceName());
    if (m_options.category)
        parts << html(bottle.getCategorieDesc());
    if (m_options.storage && m_options.perBottle)
        parts << html(bottle.getStorageFullDescription());
    return "<td>" + parts.join("<br />") + "</td>";
}

QString ListWriter::totals(qint64 total, int count) const
{
    QString cells;
    if (m_options.price)
        cells += numberCell.arg(amountText(total));
    if (m_options.quantity)
        cells += numberCell.arg(count);
    return cells;
}

} // namespace

std::optional<PrintOptions> PrintOptions::fromAnswer(const QVariantList &answer)
{
    if (answer.size() != count)
        return std::nullopt;
    PrintOptions options;
    // The place in this array is the place in the dialog's answer: value 0 is perBottle, value 10
    // is storage. A new option needs its entry here, a higher count and its answer in the dialog.
    // Raising count alone would leave a null pointer, through which the loop would write.
    bool *const fields[count] = {&options.perBottle,   &options.picture,  &options.state,    &options.colour,
                                 &options.appellation, &options.domain,   &options.capacity, &options.category,
                                 &options.price,       &options.quantity, &options.storage};
    for (int index = 0; index < count; ++index)
        *fields[index] = answer[index].toBool();
    return options;
}

QString storePeriodText(const Bottle &bottle)
{
    const int vintage = bottle.getMillesime();
    const int minimum = bottle.getGardeMin();
    const int maximum = bottle.getGardeMax();
    if (vintage == 0 || (minimum == 0 && maximum == 0))
        return {};
    // A maximum below the minimum, such as 0 after 5, makes no range of years, so the bottle's own
    // wording is used.
    if (maximum < minimum)
        return bottle.keepingPeriodText();
    // Both limits are years after the vintage: 2015 with 3 and 8 gives 2018 to 2023.
    return QObject::tr("Store from %1 to %2").arg(vintage + minimum).arg(vintage + maximum);
}

QString cellarListPage(const Cave &cave, const BottleGroups &groups, const BottleFilter *filter,
                       const PrintOptions &options)
{
    ListWriter writer(cave, filter, options);
    const QString headCell = QStringLiteral("<td style=\"text-align:center;\">%1</td>");
    // All values go in by one pass, so a cellar named "%rows%" keeps its name and does not pull in
    // the list. The rows are HTML already and must not be escaped again, unlike the name and the
    // date.
    return fillPlaceholders(
        resourceText(":/report/cellarlist.html"),
        {{"%title%", html(cave.name())},
         {"%date%", html(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat))},
         {"%span%", QString::number(writer.span())},
         {"%price-head%", options.price ? headCell.arg(QObject::tr("Price")) : QString()},
         {"%quantity-head%", options.quantity ? headCell.arg(QObject::tr("Quantity")) : QString()},
         {"%rows%", writer.rows(groups)}});
}

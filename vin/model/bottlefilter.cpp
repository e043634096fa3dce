/*
 * Leaf filters test one field or the search text of a bottle, and composite filters combine the
 * answers of the filters they own.
 */
#include "bottlefilter.h"

#include "exceptions.h"
#include "texthelpers.h"

#include <algorithm>

bool BottleFilterByProvenanceName::match(const Bottle &bottle) const
{
    const QString origin = bottle.stringValue(Bottle::provenanceName);
    // The last level follows the final '>': "A>B>C" gives "C", while a name without '>' gives
    // index -1 and is so taken whole from 0.
    return origin == m_name || QStringView(origin).sliced(origin.lastIndexOf(u'>') + 1) == m_name;
}

BottleFilterText::BottleFilterText(const QSet<QString> &words)
{
    for (const QString &word : words)
        m_words.append(removeAccents(word).toLower());
    // Has to follow the folding: "Été" and "ete" are the same word only then.
    m_words.removeDuplicates();
}

bool BottleFilterText::match(const Bottle &bottle) const
{
    const QString &text = bottle.searchText();
    return std::ranges::all_of(m_words, [&](const QString &word) { return text.contains(word); });
}

void BottleFilterGroup::add(BottleFilter *filter)
{
    // Each child is deleted by its unique_ptr, so a pointer held twice would be deleted twice.
    if (std::ranges::none_of(m_children, [filter](const auto &child) { return child.get() == filter; }))
        m_children.emplace_back(filter);
}

bool BottleFilterAnd::match(const Bottle &bottle) const
{
    // all_of is true for an empty range, so this test is what makes an empty group match nothing.
    return !children().empty()
           && std::ranges::all_of(children(), [&](const auto &child) { return child->match(bottle); });
}

bool BottleFilterOr::match(const Bottle &bottle) const
{
    return std::ranges::any_of(children(), [&](const auto &child) { return child->match(bottle); });
}

bool BottleFilterNot::match(const Bottle &bottle) const
{
    if (!m_child) {
        throw GenericException(
            __FILE__, __LINE__,
            "BottleFilterNot can not use the match() method from a NULL pointer!\nThis is a developpement issue.");
    }
    return !m_child->match(bottle);
}

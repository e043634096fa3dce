/*
 * Keeps the bottles by id, in entries that also hold a signal relay and the last known serial. A
 * change to a bottle travels through its relay to the slots here, which bring the serial index up
 * to date and then announce the id. Removals and additions update the map and the index before
 * they signal, so a receiver can look the bottle up at once. Copying a cellar goes through
 * addBottle(), which gives the copy its own bottles and relays.
 */
#include "cave.h"

#include "bottlesignalmapper.h"
#include "exceptions.h"

#include <algorithm>

// Lives behind a unique_ptr in the map, so the address of its bottle, which bottle() gives out,
// holds until the entry is dropped or replaced.
struct Cave::Entry
{
    Entry(quint64 id, const Bottle &original)
        : bottle(original), relay(id, &bottle), tag(original.stringValue(Bottle::tag))
    {}

    // Declared before the relay, which connects to it on construction and is destroyed before it.
    Bottle bottle;
    BottleSignalMapper relay;
    QString tag; // the serial before a change, which the bottle no longer knows when it signals
};

Cave::Cave()
{
    throw GenericException(
        __FILE__, __LINE__,
        "This is a fake constructor. It should never be used unless the map is unable to reach a cave.");
}

Cave::Cave(QString name) : m_name(std::move(name)) {}

Cave::Cave(const Cave &other) : QObject(nullptr), m_name(other.m_name)
{
    addBottlesOf(other);
}

Cave &Cave::operator=(const Cave &other)
{
    // Without this test, self-assignment would clear the bottles before copying them.
    if (this != &other) {
        clear();
        m_name = other.m_name;
        addBottlesOf(other);
    }
    return *this;
}

Cave::~Cave()
{
    clear();
}

Bottle *Cave::bottle(quint64 id) const
{
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : &found->second->bottle;
}

Cave::IdSet Cave::bottleIds() const
{
    IdSet ids;
    ids.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const auto &[id, entry] : m_entries)
        ids.insert(id);
    return ids;
}

QList<Bottle *> Cave::bottles() const
{
    QList<Bottle *> all;
    all.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const auto &[id, entry] : m_entries)
        all.append(&entry->bottle);
    return all;
}

Bottle *Cave::bottleByTag(const QString &tagSerial) const
{
    // An unknown serial gives id 0, so the result is null as long as no bottle is stored under 0.
    return bottle(bottleIdByTag(tagSerial));
}

int Cave::countByState(int keepingState) const
{
    return static_cast<int>(std::ranges::count(bottles(), keepingState, &Bottle::keepingState));
}

QSet<QString> Cave::names(Bottle::Field field) const
{
    QSet<QString> distinct;
    for (const auto &[id, entry] : m_entries)
        distinct.insert(entry->bottle.stringValue(field));
    return distinct;
}

void Cave::addBottle(quint64 id, const Bottle &bottle)
{
    // Copied first: the argument may be the very bottle that is replaced.
    auto entry = std::make_unique<Entry>(id, bottle);
    // Signals the removal of a replaced bottle, so receivers see deleted and then added for the
    // same id.
    removeBottle(id);

    connectBottle(*entry);
    // The first bottle added with a serial keeps it in the index.
    if (!entry->tag.isEmpty() && !m_idByTag.contains(entry->tag))
        m_idByTag.insert(entry->tag, id);
    m_entries.insert_or_assign(id, std::move(entry));
    emit added(id);
}

void Cave::removeBottle(quint64 id)
{
    if (drop(id))
        emit deleted(id);
}

void Cave::removeBottles(const Cave::IdSet &ids)
{
    if (ids.isEmpty())
        return;
    // A receiver may empty the caller's set, such as a selection, while it is being delivered.
    const IdSet removed = ids; // NOLINT(performance-unnecessary-copy-initialization)
    for (const quint64 id : removed)
        drop(id);
    // One signal covers the whole set, including ids that were not in the cellar.
    emit deleted(removed);
}

void Cave::clear()
{
    m_entries.clear();
    m_idByTag.clear();
    // Sent without an id, and no deleted signal goes out for the bottles.
    emit modified();
}

void Cave::addBottlesOf(const Cave &other)
{
    // The other cellar must not be this one: addBottle() would replace entries of the map being
    // walked.
    for (const auto &[id, entry] : other.m_entries)
        addBottle(id, entry->bottle);
}

void Cave::connectBottle(const Entry &entry)
{
    connect(&entry.relay, &BottleSignalMapper::modified, this, &Cave::bottleModifiedSlot);
    connect(&entry.relay, &BottleSignalMapper::appreciationAdded, this, &Cave::appreciationChangedSlot);
    connect(&entry.relay, &BottleSignalMapper::appreciationRemoved, this, &Cave::appreciationChangedSlot);
}

bool Cave::drop(quint64 id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    // Needs the serial kept in the entry, so it comes before the erase.
    unindexTag(id, *found->second);
    m_entries.erase(found);
    return true;
}

void Cave::unindexTag(quint64 id, Entry &entry)
{
    // Another bottle may hold the same serial in the index.
    if (m_idByTag.value(entry.tag) == id)
        m_idByTag.remove(entry.tag);
    entry.tag.clear();
}

void Cave::bottleModifiedSlot(quint64 id, Bottle::Field field)
{
    if (field == Bottle::tag) {
        Entry &entry = *m_entries.at(id);
        unindexTag(id, entry);
        entry.tag = entry.bottle.stringValue(Bottle::tag);
        // Unlike addBottle(), a change takes the serial over even if another bottle is indexed
        // under it.
        if (!entry.tag.isEmpty())
            m_idByTag.insert(entry.tag, id);
    }
    emit modified(id);
}

void Cave::appreciationChangedSlot(quint64 id)
{
    emit modified(id);
}

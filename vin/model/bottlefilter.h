#pragma once

#include "bottle.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

/// A yes-or-no question about one bottle.
class BottleFilter
{
public:
    virtual bool match(const Bottle &bottle) const = 0;
    virtual ~BottleFilter() = default;
};

/// Matches the bottles whose field is exactly a name; an absent field is the empty name.
template <Bottle::Field field>
class BottleFilterByName : public BottleFilter
{
public:
    explicit BottleFilterByName(QString name) : m_name(std::move(name)) {}
    bool match(const Bottle &bottle) const override { return bottle.stringValue(field) == m_name; }

private:
    QString m_name;
};

using BottleFilterByAppellationName = BottleFilterByName<Bottle::appellationName>;
using BottleFilterByContenanceName = BottleFilterByName<Bottle::contenanceName>;
using BottleFilterByDomaineName = BottleFilterByName<Bottle::domaineName>;
using BottleFilterByStorageName = BottleFilterByName<Bottle::storageFullDescription>;
using BottleFilterByRobeName = BottleFilterByName<Bottle::robeName>;

/// Matches the bottles whose origin, or the last level of it, is a name.
class BottleFilterByProvenanceName : public BottleFilter
{
public:
    explicit BottleFilterByProvenanceName(QString name) : m_name(std::move(name)) {}
    bool match(const Bottle &bottle) const override;

private:
    QString m_name;
};

/// Matches either the consumed bottles or the present ones.
class BottleFilterByConsumption : public BottleFilter
{
public:
    explicit BottleFilterByConsumption(bool consumed) : m_consumed(consumed) {}
    bool match(const Bottle &bottle) const override { return bottle.isConsumed() == m_consumed; }

private:
    bool m_consumed;
};

/// Matches the bottles of one vintage; year 0 stands for those without any.
class BottleFilterByMillesime : public BottleFilter
{
public:
    explicit BottleFilterByMillesime(int year) : m_year(year) {}
    bool match(const Bottle &bottle) const override { return bottle.intValue(Bottle::millesime) == m_year; }

private:
    int m_year;
};

/// Matches the bottles in one keeping state.
class BottleFilterByState : public BottleFilter
{
public:
    explicit BottleFilterByState(int state) : m_state(state) {}
    bool match(const Bottle &bottle) const override { return bottle.keepingState() == m_state; }

private:
    int m_state;
};

/// Matches the bottles in which every word is found, whatever the case and the accents.
class BottleFilterText : public BottleFilter
{
public:
    explicit BottleFilterText(const QSet<QString> &words);
    bool match(const Bottle &bottle) const override;

private:
    QStringList m_words;
};

/// A filter made of other filters, which it owns.
class BottleFilterGroup : public BottleFilter
{
public:
    void add(BottleFilter *filter);
    void clear() { m_children.clear(); }

protected:
    const std::vector<std::unique_ptr<BottleFilter>> &children() const { return m_children; }

private:
    std::vector<std::unique_ptr<BottleFilter>> m_children;
};

/// Matches when it has children and they all match.
class BottleFilterAnd : public BottleFilterGroup
{
public:
    bool match(const Bottle &bottle) const override;
};

/// Matches when one of its children does.
class BottleFilterOr : public BottleFilterGroup
{
public:
    bool match(const Bottle &bottle) const override;
};

/// Matches when its child, which it owns, does not.
class BottleFilterNot : public BottleFilter
{
public:
    explicit BottleFilterNot(BottleFilter *child) : m_child(child) {}
    bool match(const Bottle &bottle) const override;

private:
    std::unique_ptr<BottleFilter> m_child;
};

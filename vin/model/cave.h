#pragma once

#include "bottle.h"

#include <QHash>
#include <QSet>

#include <map>
#include <memory>

/// One cellar in memory: its name and its bottles, with a signal for every change of its contents.
class Cave : public QObject
{
    Q_OBJECT

public:
    using IdSet = QSet<quint64>;

    /// Only there because a map needs it: always throws.
    Cave();
    explicit Cave(QString name);
    Cave(const Cave &other);
    Cave &operator=(const Cave &other);
    ~Cave() override;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    /// Null when the cellar holds no such bottle.
    Bottle *bottle(quint64 id) const;
    IdSet bottleIds() const;
    /// Every bottle, in ascending order of id.
    QList<Bottle *> bottles() const;
    quint64 bottleIdByTag(const QString &tagSerial) const { return m_idByTag.value(tagSerial); }
    Bottle *bottleByTag(const QString &tagSerial) const;
    int countByState(int keepingState) const;

    QSet<QString> appellationNames() const { return names(Bottle::appellationName); }
    QSet<QString> contenanceNames() const { return names(Bottle::contenanceName); }
    QSet<QString> domaineNames() const { return names(Bottle::domaineName); }
    QSet<QString> provenanceNames() const { return names(Bottle::provenanceName); }
    QSet<QString> storageNames() const { return names(Bottle::storageFullDescription); }
    QSet<QString> robeNames() const { return names(Bottle::robeName); }

    /// Stores a copy of the bottle, in place of any other with that id.
    void addBottle(quint64 id, const Bottle &bottle);
    void removeBottle(quint64 id);
    void removeBottles(const Cave::IdSet &ids);
    void clear();

signals:
    void modified();
    void modified(quint64 id);
    void added(quint64 id);
    void deleted(quint64 id);
    void deleted(const Cave::IdSet &ids);

private:
    struct Entry;

    void addBottlesOf(const Cave &other);
    void connectBottle(const Entry &entry);
    bool drop(quint64 id);
    void unindexTag(quint64 id, Entry &entry);
    QSet<QString> names(Bottle::Field field) const;

    void bottleModifiedSlot(quint64 id, Bottle::Field field);
    void appreciationChangedSlot(quint64 id);

    QString m_name;
    std::map<quint64, std::unique_ptr<Entry>> m_entries;
    QHash<QString, quint64> m_idByTag;
};

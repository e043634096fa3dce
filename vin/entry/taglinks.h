#pragma once

#include "cave.h"

#include <QCoreApplication>
#include <QSqlDatabase>

/// The TagCategory_id of every bottle.
inline constexpr int bottleTagCategory = 5;

/// Links tags to bottles and unlinks them: in the database, on the tag and then in the cellars in memory.
class TagLinks
{
    Q_DECLARE_TR_FUNCTIONS(TagLinks)

public:
    TagLinks(const QSqlDatabase &database, QMap<quint64, Cave> &caves) : m_database(database), m_caves(caves) {}

    /// Whether a present bottle of any cellar carries the tag. Throws SqlException.
    bool isInUse(const QString &serial) const;

    /// Links the tag that lies on the reader, taking it from the consumed bottles that still carry it.
    /// Returns why it could not, and then no row has changed; empty on success. A failing commit throws SqlException.
    [[nodiscard]] QString link(quint64 bottleId, const QString &serial, quint64 userId);

    /// Frees the bottles' tags, which keep what is written on them. Throws SqlException.
    void unlink(const Cave::IdSet &ids);

private:
    Cave::IdSet carriers(const QString &serial) const;
    quint64 bottleWineId(quint64 id) const;
    void storeTag(const Cave::IdSet &ids, const QVariant &serial);
    void showTag(const Cave::IdSet &ids, const QString &serial);

    QSqlDatabase m_database;
    QMap<quint64, Cave> &m_caves;
};

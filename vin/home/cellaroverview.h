#pragma once

#include "cave.h"

#include <QMap>
#include <QSqlDatabase>

/// The user's cellars as the home page lists them: names, counters and the cellarmen who keep some of them.
/// Throws SqlException.
class CellarOverview
{
public:
    struct Cellar
    {
        quint64 id = 0;
        QString name;
        /// 0 for a cellar of one's own.
        quint64 cellarmanId = 0;
        int present = 0;
        int toConsume = 0;
        int optimized = 0;
        int toKeep = 0;
    };

    explicit CellarOverview(const QSqlDatabase &database) : m_database(database) {}

    /// Every cellar of table Cave, by ascending id, with its counts of present bottles.
    QList<Cellar> cellars() const;

    /// Makes the cache hold exactly the listed cellars: new ones without bottles, the others keep theirs and take the
    /// listed name.
    static void updateCache(QMap<quint64, Cave> &cache, const QList<Cellar> &cellars);

    /// Adds an empty cellar of one's own with its root storage element, both to be sent, and returns its id.
    quint64 addCellar(const QString &name, quint64 userId) const;

private:
    QSqlDatabase m_database;
};

#pragma once

#include "syncportal.h"

#include <QSqlDatabase>

/// Compares the device's rows with the ids that the portal lists, and looks after the unsent changes whose parent is
/// no longer there.
class SyncOrphans
{
    Q_DECLARE_TR_FUNCTIONS(SyncOrphans)

public:
    SyncOrphans(const QSqlDatabase &database, const IdsByTable &listed, quint64 userId);

    /// The local rows that the portal once had and lists no more.
    QSet<quint64> gone(const SyncTable &table) const { return m_gone[table.name]; }

    /// Whether the portal lists a row that the device lacks.
    bool lacksRows(const SyncTable &table) const { return m_incomplete.contains(table.name); }

    /// Moves orphaned bottles and storage elements to the root of their cellar, or to a cellar made for them when
    /// theirs is gone too. Any other broken reference becomes NULL, lest it name the next row to get that id; a row
    /// that makes no sense without its parent then stays on the device, unsent.
    void rescue();

    void removeGone();

private:
    struct Shelter
    {
        QVariant cellar;
        QVariant root;
    };

    QString livingIds(const QString &table) const;
    QString isUnsent(const QString &table) const;
    QString isOrphan(const QString &table, const SyncReference &reference) const;
    QString rootOf(const QString &cellar) const;
    bool any(const QString &table, const QString &condition) const;
    void rescueElements();
    void rescueBottles();
    Shelter shelter();

    QSqlDatabase m_database;
    quint64 m_userId;
    IdsByTable m_gone;
    QSet<QString> m_incomplete;
};

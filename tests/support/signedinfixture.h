#pragma once

#include "portalfixture.h"

/// A portal with the account "alice" and her sample cellar, and the Application signed in as her with a new, freshly
/// synchronised database. The application's cellar cache is left empty.
class SignedInFixture : public PortalFixture
{
public:
    static constexpr char login[] = "alice";

    explicit SignedInFixture(int bottles = 20);

    quint64 userId() const { return m_userId; }
    quint64 cellarId() const { return m_cellarId; }
    /// The cellar's root storage element.
    quint64 rootId() const;

    /// Synchronises the application's database on the calling thread; false when that fails.
    bool synchronize() const;

    /// Like value() and count(), but in the application's database.
    QVariant localValue(const QString &statement, const QVariantList &values = {}) const;
    int localCount(const QString &table, const QString &condition = "1") const;

    /// Deletes the application's database and forgets the cellars read from it.
    static void removeLocalDatabase();

private:
    quint64 m_userId;
    quint64 m_cellarId;
};

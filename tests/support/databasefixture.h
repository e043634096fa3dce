#pragma once

#include <QSqlDatabase>
#include <QVariantHash>

/// A cellar and its root storage element.
struct TestCellar
{
    quint64 id = 0;
    quint64 rootId = 0;
};

/// Gives the application a new database with the user "alice", and an empty cellar cache.
/// Rows are inserted as they are given, so they are synchronised unless the values say otherwise.
class DatabaseFixture
{
public:
    static constexpr quint64 userId = 1;

    DatabaseFixture();

    QSqlDatabase &database() const;

    quint64 insert(const QString &table, const QVariantHash &values) const;
    /// Also enters the cellar in Application::caves().
    TestCellar addCellar(const QString &name, QVariantHash values = {}) const;
    quint64 addStorage(quint64 parentId, const QString &name, QVariantHash values = {}) const;
    /// A present bottle of red Margaux 2015, but for the given columns.
    quint64 addBottle(quint64 storageId, const QVariantHash &values = {}) const;
    quint64 addNote(quint64 bottleId, int rank, const QString &comment = {}) const;

    /// One column of one row; invalid when there is no such row.
    QVariant value(const QString &table, quint64 id, const QString &column) const;
    int count(const QString &table, const QString &condition = "1") const;
};

#pragma once

#include <QSqlDatabase>
#include <QVariantHash>

/// A supplier as a list shows it.
struct SupplierEntry
{
    quint64 id;
    QString text;
    bool isOwn; ///< the others are shared, and cannot be edited
};

// Both throw SqlException.

/// The stored suppliers by name, each with what it has of an address.
QList<SupplierEntry> readSuppliers(const QSqlDatabase &database);
/// A supplier's columns by name; empty when there is no such row.
QVariantHash readSupplier(const QSqlDatabase &database, quint64 id);

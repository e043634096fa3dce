#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

class Transaction;

/// The user's answers to an order that comes back: accepting it whole into an own cellar, refusing it, or storing
/// one of its bottles. Each answer is one database transaction, and a bottle is marked accepted exactly when its copy
/// is made. Failures throw; nothing of the failed answer stays written.
class OrderReception
{
public:
    explicit OrderReception(const QSqlDatabase &database) : m_database(database) {}

    /// Accepts the order and copies into the cellar every bottle that waits for its reception.
    void accept(Transaction &order, quint64 cellarId);
    /// Refuses the order and every bottle that waits for its reception.
    void refuse(Transaction &order);
    /// Accepts one bottle of the order and copies it into the cellar.
    void store(Transaction &order, quint64 bottleId, quint64 cellarId);

    /// A new bottle in the cellar's root storage element, made from the row of another one: present, without tag or
    /// comment, to be sent at the next synchronisation under the given key, or a random one. Returns its id.
    quint64 copyBottleToCellar(quint64 cellarId, quint64 bottleId, const QVariant &syncKey = {});

private:
    void acceptBottle(Transaction &order, quint64 bottleId, quint64 cellarId);

    QSqlDatabase m_database;
    /// The statement of copyBottleToCellar(), prepared at its first use.
    std::optional<QSqlQuery> m_copy;
};

#pragma once

#include <QDateTime>
#include <QSqlDatabase>

/// Consumes bottles one tag after the other: the bottle leaves its cellar at the chosen moment and gets a tasting
/// note, in one transaction. Its tag stays on it.
class BatchConsumption
{
public:
    struct Note
    {
        QDateTime consumed;
        int rating = 0;
        QString comment;
    };

    explicit BatchConsumption(const QSqlDatabase &database) : m_database(database) {}

    /// The present bottle that carries the tag; 0 when the tag is unknown or its bottles are all consumed.
    /// A bottle without a storage element belongs to no cellar and is not found. Throws SqlException.
    quint64 bottleOfTag(const QString &serial) const;

    /// Consumes the bottle of the tag and returns its id, or 0 for an unknown tag or a bottle already consumed,
    /// which changes nothing: presenting a tag again keeps the first moment and note. Throws SqlException, and then
    /// nothing is changed.
    quint64 consume(const QString &serial, const Note &note) const;

private:
    QSqlDatabase m_database;
};

/*
 * Reads and writes the columns of a cellarman by name. A bound handle reads through the factory's
 * row cache and sends each change straight to the table. An unbound one works on its own hash
 * instead.
 */
#include "cellarman.h"

CellarmanFactory::CellarmanFactory(Database *database) : RecordFactory(database, "Caviste") {}

Cellarman CellarmanFactory::cellarman(quint64 id)
{
    return {id != 0 ? this : nullptr, id};
}

bool CellarmanFactory::forEach(const std::function<void(Cellarman &)> &callback)
{
    // The handle lasts only for the call, so a callback that wants to keep it has to copy it.
    return forEachRow("1", [&](quint64 id) {
        Cellarman handle(this, id);
        callback(handle);
    });
}

Cellarman::Cellarman(QObject *parent) : QObject(parent) {}

Cellarman::Cellarman(CellarmanFactory *factory, quint64 id, QObject *parent)
    : QObject(parent), m_id(id), m_factory(factory)
{}

Cellarman::Cellarman(const Cellarman &other)
    : QObject(nullptr), m_id(other.m_id), m_factory(other.m_factory), m_ownValues(other.m_ownValues)
{}

Cellarman &Cellarman::operator=(const Cellarman &other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_factory = other.m_factory;
        m_ownValues = other.m_ownValues;
    }
    return *this;
}

QVariant Cellarman::value(const QString &column) const
{
    if (!isBound())
        return m_ownValues.value(column);
    const QSqlRecord *record = m_factory->record(m_id);
    // Copied out at once, as the cache may drop the record at the next call.
    return record ? record->value(column) : QVariant();
}

bool Cellarman::setValue(const QString &column, const QVariant &value)
{
    if (!isBound()) {
        m_ownValues.insert(column, value);
        return true;
    }
    // A placeholder cannot stand for a column name, so the name goes into the text.
    const QString statement = "UPDATE Caviste SET `%1` = ?, Caviste_ddm = datetime('now') WHERE Caviste_id = ?";
    if (!m_factory->run(statement.arg(column), {value, m_id}))
        return false;
    // Makes the next read fetch the new value and the new stamp.
    m_factory->forget(m_id);
    return true;
}

bool Cellarman::setStringValue(const QString &column, const QString &text)
{
    // Compared before trimming: with "Lyon" stored, "Lyon" writes nothing but " Lyon " writes
    // "Lyon" again.
    if (value(column).toString() == text)
        return true;
    const QString trimmed = text.trimmed();
    return setValue(column, trimmed.isEmpty() ? QVariant() : QVariant(trimmed));
}

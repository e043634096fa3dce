/*
 * Keeps the lines of an order, the rows of BouteilleTransaction that tie a bottle to it. Queries
 * go straight to the table and the handle stores nothing about its bottles, so an unsaved order
 * has no lines: counts are 0, values are invalid and writes of a line fail. A successful write is
 * signalled with the bottle's id on every live handle of the order. The status getters and setters
 * are built on bottleValue() and setBottleValue().
 */
#include "syncstate.h"
#include "transaction.h"

namespace {
constexpr char sourceStatusColumn[] = "BouteilleTransaction_sourceStatus";
constexpr char destStatusColumn[] = "BouteilleTransaction_destStatus";
} // namespace

bool Transaction::addBottle(quint64 bottle)
{
    const QString statement = "INSERT INTO BouteilleTransaction (Transaction_id, Bouteille_id, syncState) "
                              "VALUES (?, ?, ?)";
    // The insert names no status, so both are left to the table's defaults.
    if (!isLive() || !m_factory->run(statement, {m_id, bottle, int(SyncState::Created)}))
        return false;
    // The slots may destroy this handle, so the lambda holds its own copy of the id and only a
    // constant is returned afterwards.
    notifyHandles([bottle](Transaction *handle) { emit handle->bottleInserted(bottle); });
    return true;
}

bool Transaction::removeBottle(quint64 bottle)
{
    const QString statement = "DELETE FROM BouteilleTransaction WHERE Transaction_id = ? AND Bouteille_id = ?";
    // Deleting a line that does not exist is no error in SQL, so bottleRemoved() can also go out
    // for a bottle that was not in the order.
    if (!isLive() || !m_factory->run(statement, {m_id, bottle}))
        return false;
    notifyHandles([bottle](Transaction *handle) { emit handle->bottleRemoved(bottle); });
    return true;
}

uint Transaction::pendingBottleCount() const
{
    if (!isLive())
        return 0;
    // IS NOT counts lines whose answer is NULL as pending. The two conditions from OrderLines are
    // pasted in as SQL text, while the id and the status are bound.
    auto query = m_factory->run(QString("SELECT COUNT(*) FROM BouteilleTransaction "
                                        "WHERE Transaction_id = ? AND BouteilleTransaction_sourceStatus IS NOT ? "
                                        "AND NOT %1 AND NOT %2")
                                    .arg(keptLine, OrderLines::superseded),
                                {m_id, uint(Refused)});
    // A failed query gives 0 as well, so the caller cannot tell it from an order with nothing
    // pending.
    return query && query->next() ? query->value(0).toUInt() : 0;
}

uint Transaction::awaitedBottleCount() const
{
    if (!isLive())
        return 0;
    // DISTINCT counts a bottle once even if several of its lines in this order match;
    // pendingBottleCount() counts lines.
    auto query = m_factory->run(QString("SELECT COUNT(DISTINCT Bouteille_id) FROM BouteilleTransaction "
                                        "WHERE Transaction_id = ? AND %1")
                                    .arg(OrderLines::awaitingReception),
                                {m_id});
    return query && query->next() ? query->value(0).toUInt() : 0;
}

bool Transaction::awaitsReception(quint64 bottle) const
{
    if (!isLive() || bottle == 0)
        return false;
    // EXISTS yields one row, 0 or 1, whether or not a line matches, so a missing row here means
    // that the query failed.
    auto query = m_factory->run(QString("SELECT EXISTS (SELECT 1 FROM BouteilleTransaction "
                                        "WHERE Transaction_id = ? AND Bouteille_id = ? AND %1)")
                                    .arg(OrderLines::awaitingReception),
                                {m_id, bottle});
    return query && query->next() && query->value(0).toBool();
}

bool Transaction::forEachBottle(const std::function<void(Bottle &)> &callback) const
{
    if (!isLive())
        return false;
    auto query = m_factory->run("SELECT Bouteille_id FROM BouteilleTransaction WHERE Transaction_id = ?", {m_id});
    if (!query)
        return false;
    // The query stays open while the callbacks run, and the bottle lives for one call only. An
    // order without lines returns true with no call.
    while (query->next()) {
        Bottle bottle;
        bottle.setId(query->value(0).toULongLong());
        callback(bottle);
    }
    return true;
}

QVariant Transaction::bottleValue(quint64 bottle, const QString &column) const
{
    if (!isLive() || bottle == 0)
        return {};
    const QString statement = "SELECT `%1` FROM BouteilleTransaction WHERE Transaction_id = ? AND Bouteille_id = ?";
    auto query = m_factory->run(statement.arg(column), {m_id, bottle});
    // No line gives an invalid QVariant, which the status getters turn into 0. If several lines
    // match, the first one returned counts.
    return query && query->next() ? query->value(0) : QVariant();
}

bool Transaction::setBottleValue(quint64 bottle, const QString &column, const QVariant &value)
{
    // Unlike setValue(), which keeps values for an unsaved order, this has nowhere to put them.
    if (!isLive() || bottle == 0)
        return false;
    const QString statement = "UPDATE BouteilleTransaction "
                              "SET `%1` = ?, BouteilleTransaction_ddm = datetime('now'), %2 "
                              "WHERE Transaction_id = ? AND Bouteille_id = ?";
    if (!m_factory->run(statement.arg(column, SyncState::markChanged), {value, m_id, bottle}))
        return false;
    notifyHandles([bottle](Transaction *handle) { emit handle->bottleModified(bottle); });
    return true;
}

uint Transaction::bottleSourceStatus(quint64 bottle) const
{
    // NULL and a missing line both read as 0, which is NoAnswer.
    return bottleValue(bottle, sourceStatusColumn).toUInt();
}

uint Transaction::bottleDestStatus(quint64 bottle) const
{
    return bottleValue(bottle, destStatusColumn).toUInt();
}

uint Transaction::bottleSyncState(quint64 bottle) const
{
    return bottleValue(bottle, "syncState").toUInt();
}

QDateTime Transaction::bottleModificationDateTime(quint64 bottle) const
{
    return bottleValue(bottle, "BouteilleTransaction_ddm").toDateTime();
}

bool Transaction::setBottleSourceStatus(quint64 bottle, uint status)
{
    // An equal status is neither written nor signalled, so the line keeps its modification time
    // and sync state. On a line with NULL, setting Accepted compares 0 with 1 and updates; setting
    // NoAnswer compares 0 with 0 and leaves the NULL.
    return bottleSourceStatus(bottle) == status || setBottleValue(bottle, sourceStatusColumn, status);
}

bool Transaction::setBottleDestStatus(quint64 bottle, uint status)
{
    // Follows the same rule: NULL already counts as NoProgress, so setting 0 writes nothing.
    return bottleDestStatus(bottle) == status || setBottleValue(bottle, destStatusColumn, status);
}

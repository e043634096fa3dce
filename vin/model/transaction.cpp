/*
 * Reads and writes rows of the Transaction table through handles that share one factory. A handle
 * with an id and a factory works on the database; without them it keeps its values in m_ownValues
 * until create() inserts them. bind() alone enters handles in m_liveHandles and takes them out,
 * and notifyHandles() looks there for the handles to signal. setValue() and remove() run their SQL
 * first, then call forget(), then signal, so a slot runs only after both are done.
 */
#include "transaction.h"

#include "orderdatabase.h"
#include "sqlvalue.h"
#include "syncstate.h"

TransactionFactory::TransactionFactory(Database *database) : RecordFactory(database, "Transaction") {}

Transaction TransactionFactory::transaction(quint64 id)
{
    // Id 0 gets no factory, because create() refuses a handle that already has one.
    return {id != 0 ? this : nullptr, id};
}

bool TransactionFactory::forEachPending(const Callback &callback)
{
    // IS NOT also keeps rows whose status is NULL; with <> the comparison would give NULL and drop
    // them.
    const QString notRefused = QStringLiteral("Transaction_sourceStatus IS NOT %1").arg(Transaction::Refused);
    return forEachRow(notRefused, [&](quint64 id) {
        // Leaves m_liveHandles at the end of each turn. A callback that needs the order later must
        // copy it, and the copy registers itself.
        Transaction handle(this, id);
        callback(handle);
    });
}

bool TransactionFactory::forEachAddress(const Callback &callback) const
{
    auto query = run("SELECT DISTINCT Transaction_address, Transaction_address2, Transaction_zip, "
                     "Transaction_city FROM `Transaction`");
    if (!query)
        return false;
    while (query->next()) {
        // Has no factory, so the setters fill m_ownValues. An empty text equals what an unset
        // column reads as, so change() stores nothing for it.
        Transaction address;
        address.setAddress(query->value("Transaction_address").toString());
        address.setAddress2(query->value("Transaction_address2").toString());
        address.setZip(query->value("Transaction_zip").toString());
        address.setCity(query->value("Transaction_city").toString());
        callback(address);
    }
    return true;
}

Transaction::Transaction(QObject *parent) : QObject(parent) {}

Transaction::Transaction(TransactionFactory *factory, quint64 id, QObject *parent) : QObject(parent)
{
    bind(factory, id);
}

// A QObject cannot be copied, so the copy starts without parent or connections and takes over only
// the binding and the unsaved values.
Transaction::Transaction(const Transaction &other) : QObject(nullptr), m_ownValues(other.m_ownValues)
{
    bind(other.m_factory, other.m_id);
}

Transaction &Transaction::operator=(const Transaction &other)
{
    if (this != &other) {
        bind(other.m_factory, other.m_id);
        m_ownValues = other.m_ownValues;
    }
    return *this;
}

Transaction::~Transaction()
{
    // A destroyed handle left in m_liveHandles would be a dangling pointer for notifyHandles().
    bind(nullptr, 0);
}

void Transaction::bind(TransactionFactory *factory, quint64 id)
{
    // Must run before the members change, as the entry is filed under the old id: going from 5 to
    // 7 removes it under 5 and inserts it under 7.
    if (isLive())
        m_factory->m_liveHandles.remove(m_id, this);
    m_factory = factory;
    m_id = id;
    if (isLive())
        m_factory->m_liveHandles.insert(m_id, this);
}

void Transaction::notifyHandles(const std::function<void(Transaction *)> &notify)
{
    const QList<Transaction *> live = m_factory->m_liveHandles.values(m_id);
    // A slot may destroy or rebind handles, which changes the hash, so the loop walks a copy. The
    // QPointers of destroyed handles turn null and are skipped.
    const QList<QPointer<Transaction>> snapshot(live.begin(), live.end());
    for (const QPointer<Transaction> &handle : snapshot) {
        if (handle)
            notify(handle);
    }
}

bool Transaction::create(TransactionFactory *factory)
{
    static const QStringList columns = {"Caviste_id",
                                        "Transaction_type",
                                        "Transaction_maDemande",
                                        "Transaction_sourceStatus",
                                        "Transaction_destStatus",
                                        "SystemUser_id",
                                        "Transaction_address",
                                        "Transaction_address2",
                                        "Transaction_zip",
                                        "Transaction_city",
                                        "Transaction_dProcessExp",
                                        "Transaction_comment"};

    if (m_id != 0 || m_factory || !factory)
        return false;

    // The sync state fills the first placeholder and the 12 columns follow in list order, 13
    // values in all. A column that was never set gives an invalid QVariant.
    QVariantList values = {int(SyncState::Created)};
    for (const QString &column : columns)
        values.append(m_ownValues.value(column));
    const QString statement = "INSERT INTO `Transaction` (Transaction_dCreate, syncState, %1) "
                              "VALUES (datetime('now'), ?%2)";
    const auto query =
        factory->run(statement.arg(columns.join(", "), QStringLiteral(", ?").repeated(columns.size())), values);
    if (!query)
        return false;
    // From here value() reads the row. m_ownValues is kept and shows again if remove() unbinds the
    // handle.
    bind(factory, query->lastInsertId().toULongLong());
    return true;
}

bool Transaction::remove()
{
    if (!isLive() || !m_factory->run("DELETE FROM `Transaction` WHERE Transaction_id = ?", {m_id}))
        return false;
    m_factory->forget(m_id);
    // Each handle is unbound before its own signal, so a slot of removed() already sees id 0 on
    // the sender.
    notifyHandles([](Transaction *handle) {
        handle->bind(nullptr, 0);
        emit handle->removed();
    });
    return true;
}

QVariant Transaction::value(const QString &column) const
{
    const QSqlRecord *record = isLive() ? m_factory->record(m_id) : nullptr;
    // A live handle without a record also falls back to m_ownValues, which gives an invalid
    // QVariant for an unset column.
    return record ? record->value(column) : m_ownValues.value(column);
}

bool Transaction::setValue(const QString &column, const QVariant &value)
{
    if (!isLive()) {
        if (isNullValue(value))
            m_ownValues.remove(column);
        else
            m_ownValues.insert(column, value);
        return true;
    }

    const QString statement = "UPDATE `Transaction` SET `%1` = ?, Transaction_ddm = datetime('now'), %2 "
                              "WHERE Transaction_id = ?";
    // The column name becomes part of the SQL text; only the value and the id are bound.
    if (!m_factory->run(statement.arg(column, SyncState::markChanged), {value, m_id}))
        return false;
    m_factory->forget(m_id);
    notifyHandles([](Transaction *handle) { emit handle->modified(); });
    return true;
}

QDateTime Transaction::creationDateTime() const
{
    const QDateTime stamp = value("Transaction_dCreate").toDateTime();
    // The stored text names no zone and is parsed as local time, so its date and time are taken
    // again as UTC. In a zone two hours ahead, 22:30 becomes 00:30 of the next day.
    return stamp.isValid() ? QDateTime(stamp.date(), stamp.time(), Qt::UTC).toLocalTime() : stamp;
}

Cellarman Transaction::cellarman() const
{
    if (!m_factory)
        return Cellarman();
    return m_factory->database()->cellarmanFactory()->cellarman(value("Caviste_id").toULongLong());
}

#pragma once

#include "bottle.h"
#include "cellarman.h"
#include "orderlines.h"
#include "recordfactory.h"

#include <QMultiHash>

class Transaction;

/// Makes the handles on the orders of one Database, and knows which of them are alive.
class TransactionFactory : public RecordFactory
{
public:
    using Callback = std::function<void(Transaction &)>;

    explicit TransactionFactory(Database *database);

    /// An unsaved handle for id 0.
    Transaction transaction(quint64 id);
    /// Calls back with every order that was not refused; the handle lasts for the call only.
    bool forEachPending(const Callback &callback);
    /// Calls back with one unsaved order per distinct delivery address.
    bool forEachAddress(const Callback &callback) const;

private:
    friend class Transaction;

    QMultiHash<quint64, Transaction *> m_liveHandles;
};

/// A handle on one order to a cellarman and on its bottles, or an order that is not saved yet.
/// A change made through one handle is signalled on every handle of the same order.
class Transaction : public QObject
{
    Q_OBJECT

public:
    enum Type : uint { Deposit = 1, Withdrawal = 2 };
    /// The user's answer on reception.
    enum SourceStatus : uint { NoAnswer = 0, Accepted = 1, Refused = 2 };
    /// The cellarman's progress.
    enum DestStatus : uint { NoProgress = 0, ToProcess = 1, Processing = 2, Processed = 3, Cancelled = 4 };

    /// An SQL condition on a row of BouteilleTransaction: a line whose bottle the cellarman keeps. The user has nothing
    /// to answer for it.
    static inline const QString &keptLine = OrderLines::kept;

    explicit Transaction(QObject *parent = nullptr);
    Transaction(TransactionFactory *factory, quint64 id, QObject *parent = nullptr);
    Transaction(const Transaction &other);
    Transaction &operator=(const Transaction &other);
    ~Transaction() override;

    quint64 id() const { return m_id; }
    TransactionFactory *factory() const { return m_factory; }

    /// Inserts an unsaved order.
    bool create(TransactionFactory *factory);
    /// Deletes the order but not its bottle rows; all its handles become unsaved.
    bool remove();

    QVariant value(const QString &column) const;
    bool setValue(const QString &column, const QVariant &value);

    uint type() const { return value("Transaction_type").toUInt(); }
    uint myRequest() const { return value("Transaction_maDemande").toUInt(); }
    uint sourceStatus() const { return value("Transaction_sourceStatus").toUInt(); }
    uint destStatus() const { return value("Transaction_destStatus").toUInt(); }
    quint64 systemUserId() const { return value("SystemUser_id").toULongLong(); }
    QString address() const { return value("Transaction_address").toString(); }
    QString address2() const { return value("Transaction_address2").toString(); }
    QString zip() const { return value("Transaction_zip").toString(); }
    QString city() const { return value("Transaction_city").toString(); }
    QString comment() const { return value("Transaction_comment").toString(); }
    uint syncState() const { return value("syncState").toUInt(); }
    /// In local time. The stamp is kept in UTC, as the insert writes it, and the portal gives back the text it was
    /// sent.
    QDateTime creationDateTime() const;
    QDateTime modificationDateTime() const { return value("Transaction_ddm").toDateTime(); }
    QDate processDate() const { return value("Transaction_dProcessExp").toDateTime().date(); }
    Cellarman cellarman() const;

    bool setType(uint type) { return change("Transaction_type", type); }
    bool setMyRequest(uint myRequest) { return change("Transaction_maDemande", myRequest); }
    bool setSourceStatus(uint sourceStatus) { return change("Transaction_sourceStatus", sourceStatus); }
    bool setDestStatus(uint destStatus) { return change("Transaction_destStatus", destStatus); }
    bool setSystemUserId(quint64 systemUserId) { return change("SystemUser_id", systemUserId); }
    bool setAddress(const QString &address) { return change("Transaction_address", address); }
    bool setAddress2(const QString &address2) { return change("Transaction_address2", address2); }
    bool setZip(const QString &zip) { return change("Transaction_zip", zip); }
    bool setCity(const QString &city) { return change("Transaction_city", city); }
    bool setComment(const QString &comment) { return change("Transaction_comment", comment); }
    bool setCellarmanId(quint64 cellarmanId) { return change("Caviste_id", cellarmanId); }
    bool setProcessDate(QDate date) { return change("Transaction_dProcessExp", date.startOfDay()); }

    bool addBottle(quint64 bottle);
    bool removeBottle(quint64 bottle);
    /// The bottles that the user has not refused, that the cellarman has not kept (see keptLine), and that no other
    /// line took (OrderLines::superseded).
    uint pendingBottleCount() const;
    /// The bottles that wait for the user's reception: "Store into..." offers them.
    uint awaitedBottleCount() const;
    bool awaitsReception(quint64 bottle) const;
    /// Calls back with a bottle that carries nothing but its id.
    bool forEachBottle(const std::function<void(Bottle &)> &callback) const;

    QVariant bottleValue(quint64 bottle, const QString &column) const;
    bool setBottleValue(quint64 bottle, const QString &column, const QVariant &value);

    uint bottleSourceStatus(quint64 bottle) const;
    uint bottleDestStatus(quint64 bottle) const;
    uint bottleSyncState(quint64 bottle) const;
    QDateTime bottleModificationDateTime(quint64 bottle) const;
    bool setBottleSourceStatus(quint64 bottle, uint status);
    bool setBottleDestStatus(quint64 bottle, uint status);

signals:
    void modified();
    void removed();
    void bottleInserted(quint64 bottle);
    void bottleModified(quint64 bottle);
    void bottleRemoved(quint64 bottle);

private:
    bool isLive() const { return m_id != 0 && m_factory; }
    void bind(TransactionFactory *factory, quint64 id);
    /// A slot may destroy any handle, this one included: touch no member after the call.
    void notifyHandles(const std::function<void(Transaction *)> &notify);

    template <typename T>
    bool change(const QString &column, const T &newValue)
    {
        return value(column).value<T>() == newValue || setValue(column, newValue);
    }

    quint64 m_id = 0;
    QPointer<TransactionFactory> m_factory;
    QVariantHash m_ownValues;
};

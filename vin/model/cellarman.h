/*
 * Represents cellarmen as light handles instead of loaded objects. A handle holds an id and a
 * guarded pointer to the factory, and its named accessors each pass one column to value() or
 * setStringValue(). Bound handles with the same id and factory share the cached row, so they see
 * each other's changes. A handle built without a factory serves for values that stay in memory.
 */
#pragma once

#include "recordfactory.h"

#include <QDateTime>
#include <QPointer>

class Cellarman;

/// Makes the handles on the cellarmen of one Database.
class CellarmanFactory : public RecordFactory
{
public:
    // The database becomes the QObject parent, and so deletes the factory.
    explicit CellarmanFactory(Database *database);

    /// An empty handle for id 0.
    Cellarman cellarman(quint64 id);
    /// False when the table cannot be read.
    bool forEach(const std::function<void(Cellarman &)> &callback);

private:
    // Opens the protected run(), record() and forget() of RecordFactory to the handles.
    friend class Cellarman;
};

/// A handle on one row of Caviste; without an id or a living factory it keeps its values to itself.
class Cellarman : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint64 id READ id)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(QString address READ address WRITE setAddress)
    Q_PROPERTY(QString address2 READ address2 WRITE setAddress2)
    Q_PROPERTY(QString phone READ phone WRITE setPhone)
    Q_PROPERTY(QString website READ website WRITE setWebsite)
    Q_PROPERTY(QString zip READ zip WRITE setZip)
    Q_PROPERTY(QString city READ city WRITE setCity)
    Q_PROPERTY(QString fax READ fax WRITE setFax)
    Q_PROPERTY(QString email READ email WRITE setEmail)
    Q_PROPERTY(QDateTime modificationDateTime READ modificationDateTime)

public:
    explicit Cellarman(QObject *parent = nullptr);
    // Only stores the link; the row is read at the first access, so an id without a row goes
    // unnoticed here.
    Cellarman(CellarmanFactory *factory, quint64 id, QObject *parent = nullptr);
    Cellarman(const Cellarman &other);
    // Takes over the other's link and own values, and writes nothing to the table; the parent
    // stays.
    Cellarman &operator=(const Cellarman &other);

    // Comes from the row and not from m_id, so a bound handle whose row is gone answers 0.
    quint64 id() const { return value("Caviste_id").toULongLong(); }
    // A NULL column reads as an empty text, here and in the text accessors below.
    QString name() const { return value("Caviste_name").toString(); }
    QString description() const { return value("Caviste_desc").toString(); }
    QString address() const { return value("Caviste_address").toString(); }
    QString address2() const { return value("Caviste_address2").toString(); }
    QString phone() const { return value("Caviste_phone").toString(); }
    QString website() const { return value("Caviste_website").toString(); }
    QString zip() const { return value("Caviste_zip").toString(); }
    QString city() const { return value("Caviste_city").toString(); }
    QString fax() const { return value("Caviste_fax").toString(); }
    QString email() const { return value("Caviste_email").toString(); }
    // Has no setter: setValue() stamps the row with each update of a bound handle.
    QDateTime modificationDateTime() const { return value("Caviste_ddm").toDateTime(); }

    // These setters return false only when the update fails; an unchanged text counts as success.
    bool setName(const QString &text) { return setStringValue("Caviste_name", text); }
    bool setDescription(const QString &text) { return setStringValue("Caviste_desc", text); }
    bool setAddress(const QString &text) { return setStringValue("Caviste_address", text); }
    bool setAddress2(const QString &text) { return setStringValue("Caviste_address2", text); }
    bool setPhone(const QString &text) { return setStringValue("Caviste_phone", text); }
    bool setWebsite(const QString &text) { return setStringValue("Caviste_website", text); }
    bool setZip(const QString &text) { return setStringValue("Caviste_zip", text); }
    bool setCity(const QString &text) { return setStringValue("Caviste_city", text); }
    bool setFax(const QString &text) { return setStringValue("Caviste_fax", text); }
    bool setEmail(const QString &text) { return setStringValue("Caviste_email", text); }

    QVariant value(const QString &column) const;
    // Does not compare first, so a bound handle runs an UPDATE even for an equal value.
    bool setValue(const QString &column, const QVariant &value);
    /// Writes the trimmed text, or NULL for a blank one, unless the column already holds it.
    bool setStringValue(const QString &column, const QString &text);

private:
    bool isBound() const { return m_id != 0 && m_factory; }

    quint64 m_id = 0;
    // Turns null by itself when the factory is destroyed; isBound() then sends later calls to the
    // handle's own values.
    QPointer<CellarmanFactory> m_factory;
    // Used only while unbound.
    QVariantHash m_ownValues;
};

#pragma once

#include "appreciation.h"
#include "keepingstate.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>

// Declares the Qt property of one field, with its getName() and setName().
// clang-format off
#define BOTTLE_PROPERTY(Type, Held, name, Name) \
    Q_PROPERTY(Type name READ get##Name WRITE set##Name) \
public: \
    Type get##Name() const { return value(name).value<Type>(); } \
    void set##Name(const Type &held) { setValue(name, QVariant::fromValue<Held>(held)); }
// clang-format on

/// One bottle in memory: its values by field and its tasting notes, announcing every change.
class Bottle : public QObject
{
    Q_OBJECT

public:
    enum Field {
        fournisseurId = 0,
        dateIn = 2,
        dateOut,
        bareCode,
        gardeMin,
        gardeMax,
        tagCategoryId,
        millesime,
        domaineId,
        domaineName,
        appellationId,
        appellationName,
        lieuDitId,
        lieuDitName,
        lieuDitSuperficie,
        provenanceId,
        provenanceRef,
        provenanceName,
        provenanceFullName,
        robeId,
        robeName,
        categorieId,
        categorieRef,
        categorieDesc,
        categorieFullDesc,
        cepageList,
        cruId,
        cruName,
        producteurId,
        companyName,
        companyDesc,
        companySubDesc,
        companyAddress,
        companyPhone,
        companyWebSite,
        companyZip,
        companyCity,
        companyEnabled,
        companyAddress2,
        companyFax,
        companyEMail,
        countryDesc,
        countrySubDesc,
        contenanceId,
        contenanceName,
        contenanceLitre,
        vinId,
        tag,
        robeRVB,
        price,
        comment,
        storageId,
        storageDescription,
        storageFullDescription,
        storageIdRef,
        id,
        bouteilleDestStatus,
    };
    static constexpr int fieldCount = bouteilleDestStatus + 1;

    Bottle();
    /// Copies the values and the notes, but neither the parent nor the connections.
    Bottle(const Bottle &other);

    /// Takes over the other's contents, with one signal per difference.
    Bottle &assign(const Bottle &other);
    bool operator==(const Bottle &other) const;

    /// An invalid variant when the field is absent.
    const QVariant &value(Field field) const { return m_values.at(field); }
    bool hasValue(Field field) const { return value(field).isValid(); }
    /// A null value, an empty text, "NULL", the int 0 and an invalid date remove the field.
    void setValue(Field field, const QVariant &value);
    void removeValue(Field field);

    int intValue(Field field) const { return value(field).toInt(); }
    quint64 quint64Value(Field field) const { return value(field).toULongLong(); }
    float floatValue(Field field) const { return static_cast<float>(value(field).toDouble()); }
    bool boolValue(Field field) const { return value(field).toBool(); }
    QString stringValue(Field field) const { return value(field).toString(); }
    QDateTime dateTimeValue(Field field) const { return value(field).toDateTime(); }

    bool isConsumed() const { return hasValue(dateOut); }
    KeepingState keepingState() const;
    QString keepingPeriodText() const;
    /// The names in the grape list. An entry that has no id is taken whole.
    QStringList grapeNames() const;

    /// The searchable fields, one per line, in lower case and without accents; each level of the origin has its own.
    const QString &searchText() const;

    QMap<quint64, Appreciation> appreciations() const { return m_appreciations; }
    /// Replaces all the notes without any signal.
    void setAppreciations(const QMap<quint64, Appreciation> &appreciations);
    void addAppreciation(quint64 appreciationId, const Appreciation &appreciation);
    void removeAppreciation(quint64 appreciationId);
    /// The mean rating rounded down, or -1 without any note.
    int averageRank() const;

    // clang-format off
    BOTTLE_PROPERTY(quint64, quint64, fournisseurId, FournisseurId)
    BOTTLE_PROPERTY(QDateTime, QDateTime, dateIn, DateIn)
    BOTTLE_PROPERTY(QDateTime, QDateTime, dateOut, DateOut)
    BOTTLE_PROPERTY(QString, QString, bareCode, BareCode)
    BOTTLE_PROPERTY(int, int, gardeMin, GardeMin)
    BOTTLE_PROPERTY(int, int, gardeMax, GardeMax)
    BOTTLE_PROPERTY(int, quint64, tagCategoryId, TagCategoryId)
    BOTTLE_PROPERTY(int, int, millesime, Millesime)
    BOTTLE_PROPERTY(quint64, quint64, domaineId, DomaineId)
    BOTTLE_PROPERTY(QString, QString, domaineName, DomaineName)
    BOTTLE_PROPERTY(quint64, quint64, appellationId, AppellationId)
    BOTTLE_PROPERTY(QString, QString, appellationName, AppellationName)
    BOTTLE_PROPERTY(quint64, quint64, lieuDitId, LieuDitId)
    BOTTLE_PROPERTY(QString, QString, lieuDitName, LieuDitName)
    BOTTLE_PROPERTY(int, int, lieuDitSuperficie, LieuDitSuperficie)
    BOTTLE_PROPERTY(quint64, quint64, provenanceId, ProvenanceId)
    BOTTLE_PROPERTY(quint64, quint64, provenanceRef, ProvenanceRef)
    BOTTLE_PROPERTY(QString, QString, provenanceName, ProvenanceName)
    BOTTLE_PROPERTY(QString, QString, provenanceFullName, ProvenanceFullName)
    BOTTLE_PROPERTY(quint64, quint64, robeId, RobeId)
    BOTTLE_PROPERTY(QString, QString, robeName, RobeName)
    BOTTLE_PROPERTY(quint64, quint64, categorieId, CategorieId)
    BOTTLE_PROPERTY(quint64, quint64, categorieRef, CategorieRef)
    BOTTLE_PROPERTY(QString, QString, categorieDesc, CategorieDesc)
    BOTTLE_PROPERTY(QString, QString, categorieFullDesc, CategorieFullDesc)
    BOTTLE_PROPERTY(QString, QString, cepageList, CepageList)
    BOTTLE_PROPERTY(quint64, quint64, cruId, CruId)
    BOTTLE_PROPERTY(QString, QString, cruName, CruName)
    BOTTLE_PROPERTY(quint64, quint64, producteurId, ProducteurId)
    BOTTLE_PROPERTY(QString, QString, companyName, CompanyName)
    BOTTLE_PROPERTY(QString, QString, companyDesc, CompanyDesc)
    BOTTLE_PROPERTY(QString, QString, companySubDesc, CompanySubDesc)
    BOTTLE_PROPERTY(QString, QString, companyAddress, CompanyAddress)
    BOTTLE_PROPERTY(QString, QString, companyPhone, CompanyPhone)
    BOTTLE_PROPERTY(QString, QString, companyWebSite, CompanyWebSite)
    BOTTLE_PROPERTY(QString, QString, companyZip, CompanyZip)
    BOTTLE_PROPERTY(QString, QString, companyCity, CompanyCity)
    BOTTLE_PROPERTY(bool, bool, companyEnabled, CompanyEnabled)
    BOTTLE_PROPERTY(QString, QString, companyAddress2, CompanyAddress2)
    BOTTLE_PROPERTY(QString, QString, companyFax, CompanyFax)
    BOTTLE_PROPERTY(QString, QString, companyEMail, CompanyEMail)
    BOTTLE_PROPERTY(QString, QString, countryDesc, CountryDesc)
    BOTTLE_PROPERTY(QString, QString, countrySubDesc, CountrySubDesc)
    BOTTLE_PROPERTY(quint64, quint64, contenanceId, ContenanceId)
    BOTTLE_PROPERTY(QString, QString, contenanceName, ContenanceName)
    BOTTLE_PROPERTY(float, float, contenanceLitre, ContenanceLitre)
    BOTTLE_PROPERTY(quint64, quint64, vinId, VinId)
    BOTTLE_PROPERTY(QString, QString, tag, Tag)
    BOTTLE_PROPERTY(QString, QString, robeRVB, RobeRVB)
    BOTTLE_PROPERTY(float, float, price, Price)
    BOTTLE_PROPERTY(QString, QString, comment, Comment)
    BOTTLE_PROPERTY(quint64, quint64, storageId, StorageId)
    BOTTLE_PROPERTY(QString, QString, storageDescription, StorageDescription)
    BOTTLE_PROPERTY(QString, QString, storageFullDescription, StorageFullDescription)
    BOTTLE_PROPERTY(quint64, quint64, storageIdRef, StorageIdRef)
    BOTTLE_PROPERTY(int, int, bouteilleDestStatus, BouteilleDestStatus)
    BOTTLE_PROPERTY(quint64, quint64, id, Id)
    // clang-format on

signals:
    void modified(Bottle::Field field);
    void appreciationAdded(quint64 appreciationId, const Appreciation &appreciation);
    void appreciationRemoved(quint64 appreciationId);

private:
    void store(Field field, const QVariant &value);
    QString keepingYearsText() const;

    QList<QVariant> m_values;
    QMap<quint64, Appreciation> m_appreciations;
    mutable QString m_searchText;
};

#undef BOTTLE_PROPERTY

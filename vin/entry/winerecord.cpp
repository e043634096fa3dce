/*
 * Moves a wine's description between the portal, a Bottle and a database row by means of one
 * table, which pairs each column name with a bottle field and a type. fillBottleFromPortal() looks
 * these names up in the portal's reply, and wineColumns() gives the bottle's values under the same
 * names. Both pass their values through converted(), so an entry added to the table takes part in
 * both directions.
 */
#include "winerecord.h"

#include "application.h"
#include "sqlvalue.h"

namespace {

// The name is both the key in the portal's reply and the column of the bottle row. An entry
// without a type is text.
struct Column
{
    const char *name;
    Bottle::Field field;
    QMetaType::Type type = QMetaType::QString;
};

constexpr Column description[] = {
    {"Vin_id", Bottle::vinId, QMetaType::ULongLong},
    {"DomaineChateau_name", Bottle::domaineName},
    {"Appellation_name", Bottle::appellationName},
    {"LieuDit_name", Bottle::lieuDitName},
    {"LieuDit_superficie", Bottle::lieuDitSuperficie, QMetaType::Int},
    {"Provenance_id", Bottle::provenanceId, QMetaType::ULongLong},
    {"Provenance_ref", Bottle::provenanceRef, QMetaType::ULongLong},
    {"Provenance_name", Bottle::provenanceName},
    {"Provenance_fullName", Bottle::provenanceFullName},
    {"Couleur_name", Bottle::robeName},
    {"Categorie_id", Bottle::categorieId, QMetaType::ULongLong},
    {"Categorie_ref", Bottle::categorieRef, QMetaType::ULongLong},
    {"Categorie_desc", Bottle::categorieDesc},
    {"Categorie_fullDesc", Bottle::categorieFullDesc},
    {"Cepage_list", Bottle::cepageList},
    {"Cru_name", Bottle::cruName},
    {"Company_name", Bottle::companyName},
    {"Company_desc", Bottle::companyDesc},
    {"Company_sDesc", Bottle::companySubDesc},
    {"Company_address", Bottle::companyAddress},
    {"Company_phone", Bottle::companyPhone},
    {"Company_website", Bottle::companyWebSite},
    {"Company_zip", Bottle::companyZip},
    {"Company_city", Bottle::companyCity},
    {"Company_address2", Bottle::companyAddress2},
    {"Company_fax", Bottle::companyFax},
    {"Company_email", Bottle::companyEMail},
    {"Country_desc", Bottle::countryDesc},
    {"Country_sDesc", Bottle::countrySubDesc},
    {"Contenance_name", Bottle::contenanceName},
    {"Contenance_litre", Bottle::contenanceLitre, QMetaType::Float},
    {"Couleur_rvb", Bottle::robeRVB},
};

/// An absent number becomes 0, an absent text a null one.
QVariant converted(const QVariant &value, QMetaType::Type type)
{
    if (type == QMetaType::QString)
        return value.toString();
    if (type == QMetaType::Float)
        return value.toFloat();
    // Whatever is not text, Float or Int ends up as an unsigned 64-bit number, so a new kind of
    // column needs its own branch.
    return type == QMetaType::Int ? QVariant(value.toInt()) : QVariant(value.toULongLong());
}

} // namespace

QList<quint64> wineKeys(const Bottle &bottle)
{
    QList<quint64> keys;
    // The keys travel as bare numbers, so their order alone tells them apart and must stay as it
    // is.
    for (const Bottle::Field field :
         {Bottle::lieuDitId, Bottle::robeId, Bottle::cruId, Bottle::producteurId, Bottle::domaineId,
          Bottle::appellationId, Bottle::fournisseurId, Bottle::contenanceId, Bottle::gardeMin, Bottle::gardeMax})
        keys.append(bottle.quint64Value(field));
    return keys;
}

bool fillBottleFromPortal(const QList<quint64> &keys, Bottle *bottle)
{
    RemoteData &remote = *Application::instance()->remoteData();
    const QVariantHash wine = remote.getVin(keys).second;
    // Checked before the first setValue(), which is what leaves the bottle untouched on failure.
    if (remote.hasError())
        return false;
    for (const Column &column : description)
        bottle->setValue(column.field, converted(wine.value(column.name), column.type));
    // A name absent from the reply yields an invalid QVariant, which still overwrites the field
    // with 0 or a null text, so no field of the table keeps the previous wine's value.
    return true;
}

QVariantMap wineColumns(const Bottle &bottle)
{
    QVariantMap values;
    for (const Column &column : description)
        values.insert(column.name, storedValue(converted(bottle.value(column.field), column.type)));
    return values;
}

/*
 * Looks up bottles and wines on the portal and turns its positional rows into typed records. The
 * column tables fix the name and type for each position, and toRecord() walks a row and its table
 * in step, for getVin() as well as for both wine searches. quickSearch() uses no such table: its
 * rows follow the field names that the caller passes in.
 */
#include "remotedata.h"

#include "texthelpers.h"

#include <span>

namespace {

enum class Kind { Unsigned, Signed, Real, Date, Text };

/// The name and the type of one column of a reply.
struct Column
{
    const char *name;
    Kind kind;
};

// The order is that of the reply: toRecord() pairs the entry at a position with the column at the
// same position, so inserting, moving or dropping an entry shifts the values after it. The names
// become the keys of the record and, through namesOf(), the content of portalBottleColumns.
constexpr Column bottleColumns[] = {
    {"Bouteille_id", Kind::Unsigned},
    {"ElementDeRangement_id", Kind::Unsigned},
    {"Fournisseur_id", Kind::Unsigned},
    {"Bouteille_dEntree", Kind::Date},
    {"Bouteille_dSortie", Kind::Date},
    {"Bouteille_EAN13", Kind::Text},
    {"Bouteille_prix", Kind::Real},
    {"Bouteille_gardeMin", Kind::Unsigned},
    {"Bouteille_gardeMax", Kind::Unsigned},
    {"TagCategory_id", Kind::Unsigned},
    {"Tag_sn", Kind::Text},
    {"Vin_millesime", Kind::Unsigned},
    {"DomaineChateau_id", Kind::Unsigned},
    {"DomaineChateau_name", Kind::Text},
    {"Appellation_id", Kind::Unsigned},
    {"Appellation_name", Kind::Text},
    {"LieuDit_id", Kind::Unsigned},
    {"LieuDit_name", Kind::Text},
    {"LieuDit_superficie", Kind::Real},
    {"Provenance_id", Kind::Unsigned},
    {"Provenance_ref", Kind::Unsigned},
    {"Provenance_name", Kind::Text},
    {"Provenance_fullName", Kind::Text},
    {"Couleur_id", Kind::Unsigned},
    {"Couleur_name", Kind::Text},
    {"Categorie_id", Kind::Unsigned},
    {"Categorie_ref", Kind::Unsigned},
    {"Categorie_desc", Kind::Text},
    {"Categorie_fullDesc", Kind::Text},
    {"Cepage_list", Kind::Text},
    {"Cru_id", Kind::Unsigned},
    {"Cru_name", Kind::Text},
    {"Producteur_id", Kind::Unsigned},
    {"Company_name", Kind::Text},
    {"Company_desc", Kind::Text},
    {"Company_sDesc", Kind::Text},
    {"Company_address", Kind::Text},
    {"Company_phone", Kind::Text},
    {"Company_website", Kind::Text},
    {"Company_zip", Kind::Text},
    {"Company_city", Kind::Text},
    {"Company_address2", Kind::Text},
    {"Company_fax", Kind::Text},
    {"Company_email", Kind::Text},
    {"Country_desc", Kind::Text},
    {"Country_sDesc", Kind::Text},
    {"Contenance_id", Kind::Unsigned},
    {"Contenance_name", Kind::Text},
    {"Contenance_litre", Kind::Real},
    {"Bouteille_ddm", Kind::Date},
    {"Vin_id", Kind::Unsigned},
    {"Couleur_rvb", Kind::Text},
    {"Bouteille_comment", Kind::Text},
};

// This table follows the order of the reply too, from its second row on. The two garde columns are
// Signed, so -1 stays -1; as Unsigned, like their counterparts in bottleColumns, it would fail to
// parse and become 0.
constexpr Column wineColumns[] = {
    {"Appellation_id", Kind::Unsigned},  {"Appellation_name", Kind::Text}, {"DomaineChateau_id", Kind::Unsigned},
    {"DomaineChateau_name", Kind::Text}, {"LieuDit_id", Kind::Unsigned},   {"LieuDit_name", Kind::Text},
    {"Producteur_id", Kind::Unsigned},   {"Producteur_name", Kind::Text},  {"Color_id", Kind::Unsigned},
    {"Color_rgb", Kind::Text},           {"Cru_id", Kind::Unsigned},       {"Pixmap", Kind::Text},
    {"Vin_gardeMin", Kind::Signed},      {"Vin_gardeMax", Kind::Signed},
};

/// How many of the leading keys of getVin() are ids.
constexpr qsizetype wineIdCount = 8;

// A number that does not parse becomes 0 without an error, so a record does not tell an unreadable
// number from a real zero. Text passes through unchanged.
QVariant convert(const QString &text, Kind kind)
{
    switch (kind) {
    case Kind::Unsigned:
        return text.toUInt();
    case Kind::Signed:
        return text.toInt();
    case Kind::Real:
        return text.toDouble();
    case Kind::Date:
        return Flux::parseDateTime(text);
    case Kind::Text:
        break;
    }
    return text;
}

/// The row's values by column name; empty when the row is too short.
QVariantHash toRecord(const QStringList &row, std::span<const Column> columns)
{
    QVariantHash record;
    // This check also keeps the iterator below from running past the end of the row. Extra columns
    // are ignored: a row of 15 read with the 14 entries of wineColumns gives a record of 14
    // values.
    if (row.size() < std::ssize(columns))
        return record;

    auto text = row.cbegin();
    for (const Column &column : columns)
        record.insert(column.name, convert(*text++, column.kind));
    return record;
}

RemoteData::WineSearchResult toWines(const QByteArray &reply)
{
    RemoteData::Rows rows = splitRows(reply);
    if (rows.isEmpty())
        return {};

    // The first row is not a wine but carries the total in its first column. It has to be taken
    // off before the loop reads the rest as wines.
    const uint total = rows.takeFirst().first().toUInt();
    QList<QVariantHash> wines;
    for (const QStringList &row : std::as_const(rows)) {
        const QVariantHash wine = toRecord(row, wineColumns);
        // Rows that were too short and repeated wines are dropped, so the list can hold fewer
        // wines than rows received. Whole records are compared: two wines that differ in a single
        // column both stay.
        if (!wine.isEmpty() && !wines.contains(wine))
            wines.append(wine);
    }
    return {total, wines};
}

QStringList namesOf(std::span<const Column> columns)
{
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    return names;
}

} // namespace

// Filled during static initialisation from a constexpr table, so it needs no other global to be
// ready first. Static initialisers in other source files must not rely on it, since their order
// relative to this one is not fixed.
const QStringList portalBottleColumns = namesOf(bottleColumns);

QStringList findRowByColumn(const QList<QStringList> &rows, int column, const QString &value)
{
    // The first row decides whether the column exists at all. Later rows may be narrower, which is
    // why the loop checks the size again and skips those that do not reach the column.
    if (rows.isEmpty() || column < 0 || column >= rows.first().size())
        return {};
    for (const QStringList &row : rows) {
        if (column < row.size() && row.at(column) == value)
            return row;
    }
    return {};
}

QPair<uint, QVariantHash> RemoteData::getVin(const QList<quint64> &keys)
{
    QStringList texts;
    // Among the leading ids a zero means "not set" and goes out as Flux::null, so 5, 0, 3 is sent
    // as 5, Flux::null, 3. From the ninth key on a zero is an ordinary number and is sent as 0.
    for (qsizetype i = 0; i < keys.size(); ++i)
        texts << (i < wineIdCount && keys.at(i) == 0 ? Flux::null : QString::number(keys.at(i)));

    const Rows rows = splitRows(sessionRequest("getVin", {{"param0", Flux::join(texts, Flux::columnSeparator)}}));
    if (rows.isEmpty())
        return {};
    // A first row of one column is a count, and the bottle is taken from the last row. If the
    // count row is the only one, it is also the last; toRecord() finds it too short, and the
    // result is the count with an empty record.
    const uint count = rows.first().size() == 1 ? rows.first().first().toUInt() : 0;
    return {count, toRecord(rows.last(), bottleColumns)};
}

RemoteData::WineSearchResult RemoteData::globalWineSearch(const QString &pattern, int limit)
{
    // The final true goes to the parameter of sessionRequest() that getFieldsFromTable() fills
    // with its useCache.
    return toWines(sessionRequest("globalWineSearch",
                                  {{"pattern", pattern.toLatin1()}, {"limit", QByteArray::number(limit)}}, true));
}

RemoteData::WineSearchResult RemoteData::wineSearch(quint64 appellationId, quint64 domaineChateauId, quint64 lieuDitId,
                                                    quint64 producteurId, quint64 couleurId, quint64 cruId, int limit)
{
    const std::pair<const char *, quint64> criteria[] = {
        {"Appellation", appellationId}, {"DomaineChateau", domaineChateauId},
        {"LieuDit", lieuDitId},         {"Producteur", producteurId},
        {"Couleur", couleurId},         {"Cru", cruId},
    };
    ParameterMap parameters;
    // An id of 0 means that the criterion is not used, so it is left out instead of being sent as
    // 0.
    for (const auto &[table, id] : criteria) {
        if (id != 0)
            parameters.insert(table, QByteArray::number(id));
    }
    // Without a criterion no request is made. The limit may only be added after this test, or the
    // map would never be empty.
    if (parameters.isEmpty())
        return {};

    parameters.insert("limit", QByteArray::number(limit));
    return toWines(sessionRequest("wineSearch", parameters, true));
}

RemoteData::QuickSearchResult RemoteData::quickSearch(const QString &pattern, const QString &table,
                                                      const WeightedFields &fields)
{
    QStringList names;
    QStringList weights;
    // Both lists are filled in step, so a weight has the same position in coefs as its field has
    // in fields.
    for (const auto &[name, weight] : fields) {
        names << name;
        weights << QString::number(weight);
    }
    // Outer blanks and case do not matter to the search: " Margaux " and "margaux" send the same
    // pattern.
    const QByteArray reply =
        sessionRequest("quickSearch", {{"table", table.toLatin1()},
                                       {"pattern", removeAccents(pattern.trimmed().toLower()).toLatin1()},
                                       {"fields", Flux::join(names, Flux::columnSeparator)},
                                       {"coefs", Flux::join(weights, Flux::columnSeparator)}});

    QuickSearchResult matches;
    for (const QStringList &row : splitRows(reply)) {
        // A row is the id followed by one text per requested field, which is why the texts are
        // read from i + 1. With two fields a row needs at least three columns; a shorter one is
        // skipped.
        if (row.size() <= names.size())
            continue;
        QHash<QString, QString> texts;
        for (qsizetype i = 0; i < names.size(); ++i)
            texts.insert(names.at(i), row.at(i + 1));
        matches.emplace_back(row.first().toULongLong(), texts);
    }
    return matches;
}

/*
 * Asks the portal for table rows, pictures, links and plain lists. Each public method packs its
 * arguments into parameters, makes one sessionRequest() and returns the reply as bytes, as text or
 * as rows cut by splitRows() or splitRowsOfWidth(). None of them tests hasError(), so a caller
 * that must tell a failure from an empty answer has to do so itself.
 */
#include "remotedata.h"

namespace {

// The calls about one vintage of a wine share these two parameters, which leaves param2 free for
// the picture that setVinPicture() adds.
ParameterMap vintageParameters(quint64 wineId, uint vintage)
{
    return {{"param0", QByteArray::number(wineId)}, {"param1", QByteArray::number(vintage)}};
}

} // namespace

RemoteData::Rows RemoteData::getFieldsFromTable(const QString &table, const QStringList &fields,
                                                const QStringList &conditions, const QStringList &order, bool trad,
                                                bool useCache)
{
    QStringList orderTerms = order;
    // A blank term would leave a gap in the joined list: "name", "" and "id" would become "name, ,
    // id".
    orderTerms.removeIf(Flux::isBlankTerm);

    ParameterMap parameters{{"param0", table.toLatin1()},
                            {"param1", fields.join(", ").toLatin1()},
                            {"param2", buildWhereClause(conditions).toLatin1()},
                            {"param3", orderTerms.join(", ").toLatin1()}};
    // When trad is false the key is left out, not sent as 0.
    if (trad)
        parameters.insert("trad", "1");
    // A row has one column per requested field, so the number of fields is also the expected
    // width. Callers can then index a row by the position of the field in their list.
    return splitRowsOfWidth(sessionRequest("getFieldsFromTable", parameters, useCache), fields.size());
}

RemoteData::Rows RemoteData::getSameRecords(const QString &table, const QStringList &fields, const QStringList &values,
                                            const QStringList &weights)
{
    const QByteArray reply = sessionRequest("getSameRecords", {{"param0", table.toLatin1()},
                                                               {"param1", Flux::join(fields, Flux::columnSeparator)},
                                                               {"param2", Flux::join(values, Flux::columnSeparator)},
                                                               {"param3", Flux::join(weights, Flux::columnSeparator)}});
    // The expected width is 2 however many fields are compared, unlike in getFieldsFromTable().
    return splitRowsOfWidth(reply, 2);
}

QString RemoteData::generalize(const QString &table, quint64 id)
{
    return Flux::toText(
        sessionRequest("generalize", {{"param0", table.toLatin1()}, {"param1", QByteArray::number(id)}}));
}

QByteArray RemoteData::getFlag(quint64 countryId)
{
    // The true stands where getFieldsFromTable() passes useCache. getEtiquette() below leaves that
    // argument at its default.
    return sessionRequest("getFlag", {{"param0", QByteArray::number(countryId)}}, true);
}

QByteArray RemoteData::getEtiquette(quint64 wineId, uint vintage)
{
    return sessionRequest("getEtiquette", vintageParameters(wineId, vintage));
}

QString RemoteData::setVinPicture(uint wineId, uint vintage, const QByteArray &picture)
{
    ParameterMap parameters = vintageParameters(wineId, vintage);
    // The picture is binary and goes in as it is, while the numbers beside it are written out as
    // digits.
    parameters.insert("param2", picture);
    return Flux::toText(sessionRequest("setVinPicture", parameters));
}

QString RemoteData::getLinkVin(quint64 wineId, uint vintage)
{
    return Flux::toText(sessionRequest("getLinkVin", vintageParameters(wineId, vintage)));
}

RemoteData::Rows RemoteData::getInfosVins(const QStringList &items)
{
    // The items travel joined in a single parameter, so one request is made however many there
    // are.
    return splitRows(sessionRequest("getInfosVins", {{"param0", Flux::join(items, Flux::columnSeparator)}}));
}

RemoteData::Rows RemoteData::getUnitList(const QString &text)
{
    return splitRows(sessionRequest("getUnitList", {{"param0", text.toLatin1()}}));
}

RemoteData::Rows RemoteData::getAppreciations()
{
    // No width is given to splitRows(), here or in the list calls below, so code that indexes the
    // columns of these rows has to check their size first.
    return splitRows(sessionRequest("getAppreciations"));
}

RemoteData::Rows RemoteData::getCalendar()
{
    return splitRows(sessionRequest("getCalendar"));
}

RemoteData::Rows RemoteData::getLoginList()
{
    return splitRows(sessionRequest("getLoginList"));
}

RemoteData::Rows RemoteData::getUnitCategoryList()
{
    return splitRows(sessionRequest("getUnitCategoryList"));
}

RemoteData::Rows RemoteData::getTagCategoryList()
{
    return splitRows(sessionRequest("getTagCategoryList"));
}

RemoteData::Rows RemoteData::getCompanyList()
{
    return splitRows(sessionRequest("getCompanyList"));
}

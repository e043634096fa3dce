/*
 * Sends records to the portal, fetches them back and asks for counts and database versions.
 * insertRecords() and updateRecords() build their parameters with uploadParameters(), which writes
 * each value by way of kindOf() and columnText(); uploadedRowSize() uses the same two functions,
 * so its result follows the text that is really sent. A malformed reply to an upload is recorded
 * as an error on the object, whereas countUserRecords() throws.
 */
#include "remotedata.h"

#include "exceptions.h"

#include <QIODevice>

namespace {

enum class Upload { Insert, Update };

/// How a column is written on the wire, which its name decides.
enum class ColumnKind { Stamp, Id, Plain };

// The upload matters for one suffix: a _ddm column is a Stamp in an insert but Plain in an update,
// where it goes out as the text of its value. Otherwise the name alone decides, so Fournisseur_id
// is an Id and Bouteille_comment is Plain.
ColumnKind kindOf(const QString &field, Upload upload)
{
    if (upload == Upload::Insert && field.endsWith("_ddm", Qt::CaseInsensitive))
        return ColumnKind::Stamp;
    if (field.endsWith("_id", Qt::CaseInsensitive) || field.endsWith("_ref", Qt::CaseInsensitive))
        return ColumnKind::Id;
    return ColumnKind::Plain;
}

// An Id that is null, 0 or not a number becomes Flux::null, and so does a Stamp without a valid
// date. A null Plain value is different: it is sent as an empty text.
QString columnText(const QVariant &value, ColumnKind kind)
{
    if (kind == ColumnKind::Stamp) {
        const QDateTime stamp = value.toDateTime();
        return stamp.isValid() ? Flux::formatDateTime(stamp) : Flux::null;
    }
    const QString text = value.isNull() ? QString() : value.toString();
    return kind == ColumnKind::Id && text.toULongLong() == 0 ? Flux::null : text;
}

ParameterMap uploadParameters(Upload upload, const QString &table, const QStringList &fields,
                              const QList<QVariantHash> &rows)
{
    // The kinds depend on the fields and not on the rows, so they are worked out once before the
    // loop. They share their index with fields.
    QList<ColumnKind> kinds;
    for (const QString &field : fields)
        kinds << kindOf(field, upload);

    QByteArrayList lines;
    for (const QVariantHash &row : rows) {
        QStringList columns;
        // A field that the row lacks gives a null value but still takes its place. Skipping it
        // would shift the columns after it under the wrong field names.
        for (qsizetype i = 0; i < fields.size(); ++i)
            columns << columnText(row.value(fields.at(i)), kinds.at(i));
        lines << Flux::join(columns, Flux::columnSeparator);
    }
    return {{"table", table.toLatin1()},
            {"fields", Flux::join(fields, Flux::columnSeparator)},
            {"values", lines.join(Flux::rowSeparator)}};
}

// Both callers always send trad, while getFieldsFromTable() leaves that choice to its caller.
ParameterMap filterParameters(const QStringList &conditions)
{
    return {{"param0", buildWhereClause(conditions).toLatin1()}, {"trad", "1"}};
}

ParameterMap sinceParameters(const QDateTime &since)
{
    return {{"ddm", Flux::formatDateTime(since).toLatin1()}};
}

QString invalidDateMessage(const QString &text)
{
    return "Valid date expected but given was `" + text + '\'';
}

} // namespace

QString RemoteData::getBddFromVersion(const QString &version)
{
    return Flux::toText(sessionRequest("getBddFromVersion", {{"param0", version.toLatin1()}}));
}

QStringList RemoteData::getUpdatedBddFromVersionArch(const QString &fromVersion, const QString &toVersion)
{
    const QByteArray reply = sessionRequest(
        "getUpdatedBddFromVersionArch",
        {{"fromVersion", fromVersion.toLatin1()}, {"toVersion", toVersion.toLatin1()}, {"arch", portalArchitecture}});
    // After an error the list is empty. An empty reply without an error gives a list of one empty
    // string instead.
    return hasError() ? QStringList() : Flux::toText(reply).split(Flux::rowSeparator);
}

QPair<QDateTime, QList<quint64>> RemoteData::insertRecords(const QString &table, const QStringList &fields,
                                                           const QList<QVariantHash> &rows)
{
    const QString reply =
        Flux::toText(sessionRequest("insertRecords", uploadParameters(Upload::Insert, table, fields, rows)));
    // This test comes first so that the error of a failed request is kept and not replaced by the
    // one about an empty response.
    if (hasError())
        return {};
    if (reply.isEmpty()) {
        setUnreadableReplyError("Forbidden empty response from the server");
        return {};
    }

    // The reply is one row, the date followed by the new ids: a date, 41 and 42 give that date and
    // the list 41, 42. A date alone is rejected, so at least one id has to come back.
    const QStringList items = reply.split(Flux::columnSeparator);
    if (items.size() < 2) {
        setTooFewColumnsError(2, items.size());
        return {};
    }
    const QDateTime date = Flux::parseDateTime(items.first());
    if (!date.isValid()) {
        setUnreadableReplyError(invalidDateMessage(items.first()));
        return {};
    }

    QList<quint64> ids;
    // One unreadable id discards those already read, so the caller gets the full list or none. The
    // date is still returned in that case.
    for (const QString &item : items.sliced(1)) {
        bool ok = false;
        ids << item.toULongLong(&ok);
        if (!ok) {
            setUnreadableReplyError("The returned id is not a valid integer. Value was `" + item + '\'');
            return {date, {}};
        }
    }
    return {date, ids};
}

QDateTime RemoteData::updateRecords(const QString &table, const QStringList &fields, const QList<QVariantHash> &rows)
{
    const QString reply =
        Flux::toText(sessionRequest("updateRecords", uploadParameters(Upload::Update, table, fields, rows)));
    QDateTime date = Flux::parseDateTime(reply);
    // An error that is already set is kept. The date is reported as invalid only when the request
    // itself went well.
    if (!hasError() && !date.isValid())
        setUnreadableReplyError(invalidDateMessage(reply));
    return date;
}

// The inserting flag has to match the upload that will follow, since a _ddm column is written
// differently in the two cases.
qsizetype RemoteData::uploadedRowSize(const QStringList &fields, const QVariantHash &row, bool inserting)
{
    // Separators stand between columns, so three fields count two of them, and fields must not be
    // empty. The row separator is not part of the result.
    qsizetype size = (fields.size() - 1) * qsizetype(qstrlen(Flux::columnSeparator));
    for (const QString &field : fields)
        size +=
            Flux::wireSize(columnText(row.value(field), kindOf(field, inserting ? Upload::Insert : Upload::Update)));
    return size;
}

QString RemoteData::deleteRecords(const QString &table, const QStringList &ids)
{
    return Flux::toText(sessionRequest(
        "deleteRecords", {{"table", table.toLatin1()}, {"records", Flux::join(ids, Flux::rowSeparator)}}));
}

QHash<QString, int> RemoteData::countUserRecords(const QSet<QString> &tables)
{
    // The reply holds bare numbers, matched with the tables by position, so the unordered set
    // needs a fixed order first. For Vin and Bouteille the request names Bouteille, then Vin; a
    // reply of 12 and 7 then means 12 for Bouteille and 7 for Vin.
    QStringList names = tables.values();
    names.sort();
    const QByteArray reply = sessionRequest("countUserRecords", {{"tables", Flux::join(names, Flux::rowSeparator)}});
    // Without this test an empty reply would split into one empty item and throw as a bad integer.
    if (reply.isEmpty())
        return {};

    QList<int> numbers;
    for (const QString &item : Flux::toText(reply).split(Flux::rowSeparator)) {
        bool ok = false;
        numbers << item.toInt(&ok);
        if (!ok)
            throw GenericException(__FILE__, __LINE__, QString("`%1' is not an integer").arg(item));
    }
    // With a different number of items the positions prove nothing, so no count is returned at
    // all.
    if (numbers.size() != names.size())
        throw GenericException(__FILE__, __LINE__, "Size of ID list mismatch");

    QHash<QString, int> counts;
    for (qsizetype i = 0; i < names.size(); ++i)
        counts.insert(names.at(i), numbers.at(i));
    return counts;
}

RemoteData::Rows RemoteData::getFournisseur(const QStringList &conditions)
{
    return splitRows(sessionRequest("getFournisseur", filterParameters(conditions)));
}

RemoteData::Rows RemoteData::getBouteille(const QStringList &conditions)
{
    return splitRows(sessionRequest("getBouteille", filterParameters(conditions)));
}

RemoteData::Rows RemoteData::getBouteilleTransaction(const QDateTime &since)
{
    return splitRows(sessionRequest("getBouteilleTransaction", sinceParameters(since)));
}

RemoteData::Rows RemoteData::getCaviste(const QDateTime &since)
{
    return splitRows(sessionRequest("getCaviste", sinceParameters(since)));
}

RemoteData::Rows RemoteData::getTransaction(const QDateTime &since)
{
    return splitRows(sessionRequest("getTransaction", sinceParameters(since)));
}

QString RemoteData::getMaxFieldFromTable(const QString &table, const QString &field, const QStringList &conditions)
{
    return Flux::toText(sessionRequest("getMaxFieldFromTable", {{"param0", table.toLatin1()},
                                                                {"param1", field.toLatin1()},
                                                                {"param2", buildWhereClause(conditions).toLatin1()}}));
}

bool RemoteData::sendLocalData(QIODevice *device)
{
    // The device is read once and the bytes are kept for both attempts, because readAll() leaves
    // nothing for a second read.
    const ParameterMap parameters{{"data", device->readAll()}};
    // Success is an empty reply with no error; any text in the reply counts as a failure and leads
    // to the retry.
    if (sessionRequest("sendLocalData", parameters).isEmpty() && !hasError())
        return true;

    // The message is logged before the second request, which may replace it.
    qCritical("%s", qPrintable(errorMessage()));
    qWarning("Retrying without session...");
    return request("sendLocalData", parameters).isEmpty() && !hasError();
}

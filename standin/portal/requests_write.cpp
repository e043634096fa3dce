/*
 * Inserts and updates the rows that a device sends. An Upload first turns the texts of the request
 * into typed values, checked against the table's description, and only then are statements run
 * with them. Insertions take one of two ways: a user's own rows are matched by syncKey, so that
 * sending them again does no harm, while rows of the shared catalogue are simply added. Each
 * request is one Change, whose stamp goes into the user's own rows and back to the device.
 */
#include "requesthandlers.h"

#include "portaltables.h"
#include "refusal.h"
#include "wiretime.h"

#include <QDateTime>
#include <QSet>

#include <cmath>

namespace portal {
namespace {

/// An insertion after which the query planner is given new row counts.
constexpr qsizetype manyRows = 500;

double toReal(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw Refusal(Refusal::Malformed, QString("\"%1\" is not a number").arg(text.left(40)));
    return number;
}

// Devices write a blank or a "T" before the time, and sometimes a fraction after it.
QString toDate(const QString &text)
{
    // Cuts the text by position: "2027-03-01T08:30:00.250" gives the day "2027-03-01" and, from
    // position 11, the time "08:30:00". A day alone gets midnight.
    const QString day = text.left(10);
    const QString time = text.size() > day.size() ? text.mid(11, 8) : "00:00:00";
    // The length is tested as well because "08:30" is a valid ISO time too, and the stored form
    // must have seconds.
    if (!QDate::fromString(day, Qt::ISODate).isValid() || time.size() != 8
        || !QTime::fromString(time, Qt::ISODate).isValid())
        throw Refusal(Refusal::Malformed, QString("\"%1\" is not a date").arg(text.left(40)));
    return day + ' ' + time;
}

/// The rows of an insertion or an update, checked against the description of their table.
class Upload
{
public:
    // The id stays apart from the values because an update needs it for its WHERE clause. It is
    // empty if the request does not send that field.
    struct Row
    {
        QString id;
        QVariantList values; ///< in the order of columnNames()
    };

    // The fields are resolved before the rows are read, since parseRow() finds the column of a
    // value by its position in m_fields.
    Upload(const Call &call, const Table &target) : m_call(call), m_idName(target.name + "_id")
    {
        QSet<QString> seen;
        for (const QString &field : call.request.columns("fields")) {
            m_fields << target.column(field);
            // The names are compared as the description spells them. A field named twice would put
            // its column twice into the SQL.
            if (seen.contains(m_fields.last().name))
                throw Refusal(Refusal::Malformed, "The field " + m_fields.last().name + " is named twice");
            seen << m_fields.last().name;
        }
        for (const QString &row : call.request.rows("values"))
            m_rows << parseRow(call.request.splitColumns(row));
    }

    const QList<Row> &rows() const { return m_rows; }

    // These names pair by position with Row::values, so both must leave out the same fields.
    // parseRow() also keeps the id out of the values, so the pairing relies on the id column being
    // described as Reserved.
    QStringList columnNames() const
    {
        QStringList names;
        for (const Column &column : m_fields) {
            if (column.kind != Column::Reserved)
                names << column.name;
        }
        return names;
    }

private:
    Row parseRow(const QStringList &texts)
    {
        // Must come before the loop, which uses one index for both lists.
        if (texts.size() != m_fields.size()) {
            throw Refusal(Refusal::Malformed,
                          QString("A row has %1 values for %2 fields").arg(texts.size()).arg(m_fields.size()));
        }
        Row row;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const Column &column = m_fields.at(i);
            if (column.name == m_idName)
                row.id = texts[i];
            else if (column.kind != Column::Reserved)
                row.values << parseValue(column, texts[i]);
        }
        return row;
    }

    // An empty text means null for any column. The word "NULL" does so too, except in a Text
    // column, where a user may have typed it. A Required column refuses both forms of null.
    QVariant parseValue(const Column &column, const QString &text)
    {
        if (text.isEmpty() || (text == "NULL" && column.kind != Column::Text)) {
            if (column.need == Column::Required)
                throw Refusal(Refusal::Malformed, column.name + " must have a value");
            return {};
        }
        switch (column.kind) {
        case Column::Integer:
            return Request::toNumber(text);
        case Column::Real:
            return toReal(text);
        case Column::Date:
            return toDate(text);
        case Column::Reference:
            return checkedReference(column, Request::toNumber(text));
        default:
            return text;
        }
    }

    // Asks the database once for each id of a column: 500 bottles of the same wine cost one query,
    // not 500.
    Id checkedReference(const Column &column, Id id)
    {
        QSet<Id> &checked = m_checkedIds[column.name];
        if (!checked.contains(id)) {
            requireVisible(m_call, column.target(), id);
            checked << id;
        }
        return id;
    }

    const Call &m_call;
    QString m_idName;
    QList<Column> m_fields;
    QList<Row> m_rows;
    QHash<QString, QSet<Id>> m_checkedIds;
};

// Repeats a pattern for each column: "a" and "b" with "%1 = ?" give "a = ?, b = ?".
QString assignments(const QStringList &columns, const QString &pattern)
{
    QStringList items;
    for (const QString &column : columns)
        items << pattern.arg(column);
    return items.join(", ");
}

/// A row whose key is already known replaces the one sent before, and keeps its id: the device sends it again, as it
/// is now, after a lost reply. A key "FAMILY:COPY" names one row per family: the first copy that arrives stays as it
/// is, and another copy of the family, which another device made of the same thing, is given its id and left aside.
QStringList insertOwnRows(const Call &call, const Table &target, const Upload &upload, const QString &stamp)
{
    // The stamp and the owner come last, in the order in which their values are appended to those
    // of a row below.
    const QStringList columns = upload.columnNames() << target.name + "_ddm"
                                                     << "SystemUser_id";
    // The conflict is on key and user together, so a row of another user with the same key is
    // never replaced. RETURNING gives the id in both cases, inserted or updated.
    Statement insert = call.store.prepare(
        QString(
            "INSERT INTO `%1` (%2) VALUES (%3) ON CONFLICT (syncKey, SystemUser_id) DO UPDATE SET %4 RETURNING %1_id")
            .arg(target.name, columns.join(", "), placeholders(columns.size()),
                 assignments(columns, "%1 = excluded.%1")));
    // Finds the user's earliest row of a family under another key. For "abc:2" the family is
    // "abc": it matches "abc" and "abc:1" but not "abcd:1", because the colon is compared too. A
    // row with the very same key is left to the upsert.
    Statement firstCopy =
        call.store.prepare(QString("SELECT %1_id FROM `%1` WHERE SystemUser_id = ?1 AND syncKey IS NOT ?2 "
                                   "AND (syncKey = ?3 OR substr(syncKey, 1, length(?3) + 1) = ?3 || ':') "
                                   "ORDER BY %1_id LIMIT 1")
                               .arg(target.name));
    // This is -1 if the request sends no keys; the key is then empty and the row goes straight to
    // the insertion.
    const qsizetype keyColumn = upload.columnNames().indexOf("syncKey");

    QStringList ids;
    for (const Upload::Row &row : upload.rows()) {
        const QString key = keyColumn < 0 ? QString() : row.values.at(keyColumn).toString();
        const qsizetype copy = key.lastIndexOf(':');
        // Position 0 is excluded, as a key that begins with its only colon names no family.
        if (copy > 0) {
            if (const QVariant first = firstCopy.value({call.user, key, key.left(copy)}); first.isValid()) {
                ids << first.toString();
                continue;
            }
        }
        ids << insert.value(row.values + QVariantList{stamp, call.user}).toString();
    }
    // One id must answer each row sent. If two rows ended at the same id, the device could not
    // match the shortened list to its rows, so the request is refused before the commit.
    if (ids.removeDuplicates() > 0)
        throw Refusal(Refusal::Malformed, "Two rows have the same key");
    return ids;
}

QStringList insertReferenceRows(const Call &call, const Table &target, const Upload &upload)
{
    const QStringList columns = upload.columnNames();
    QStringList ids;
    for (const Upload::Row &row : upload.rows()) {
        QVariantMap values;
        for (qsizetype i = 0; i < columns.size(); ++i)
            values[columns[i]] = row.values[i];
        // The fields sent for a Producteur belong to its company. The right side is evaluated
        // first, so Company gets them before the map is reduced to the new Company_id. A LieuDit
        // row is marked with the user who adds it.
        if (target.name == "Producteur")
            values = {{"Company_id", call.store.insert("Company", values)}};
        else if (target.name == "LieuDit")
            values["SystemUser_id"] = call.user;
        ids << QString::number(call.store.insert(target.name, values));
    }
    return ids;
}

} // namespace

QByteArray insertRecords(const Call &call)
{
    const Table &target = table(call.request.text("table"));
    if (target.access != Table::Own && target.access != Table::Extensible)
        throw Refusal(Refusal::Forbidden, "Rows cannot be added to " + target.name);

    // Opened before the rows are read, so the checks of their references fall within the change as
    // well.
    Change change(call.store);
    const Upload upload(call, target);
    // This catches a required column that the request leaves out altogether; parseValue() catches
    // one that is sent without a value.
    for (const Column &column : target.columns) {
        if (column.need == Column::Required && !upload.columnNames().contains(column.name))
            throw Refusal(Refusal::Malformed, column.name + " must have a value");
    }
    const QString stamp = change.stamp();
    const QStringList ids = target.access == Table::Own ? insertOwnRows(call, target, upload, stamp)
                                                        : insertReferenceRows(call, target, upload);
    change.commit();
    if (ids.size() >= manyRows)
        call.store.updateStatistics();
    // The reply is a single row: the stamp, then the ids in the order of the rows sent, including
    // those of copies that were left aside.
    return call.rows().add(QStringList{wireTime(stamp)} + ids).text();
}

QByteArray updateRecords(const Call &call)
{
    const Table &target = table(call.request.text("table"));
    if (target.access != Table::Own)
        throw Refusal(Refusal::Forbidden, QString("The rows of %1 cannot be changed").arg(target.name));

    Change change(call.store);
    const Upload upload(call, target);
    const QString stamp = change.stamp();
    // The marks are filled in text order: the columns sent, the stamp, the row's id and the user.
    // RETURNING yields a row only if one was updated, so no result means that the caller owns no
    // such row.
    Statement update =
        call.store.prepare(QString("UPDATE `%1` SET %2 WHERE %1_id = ? AND SystemUser_id = ? RETURNING 1")
                               .arg(target.name, assignments(upload.columnNames() << target.name + "_ddm", "%1 = ?")));
    for (const Upload::Row &row : upload.rows()) {
        if (!update.value(row.values + QVariantList{stamp, Request::toNumber(row.id), call.user}).isValid())
            throw Refusal(Refusal::Forbidden, QString("You have no %1 %2").arg(target.name, row.id));
    }
    change.commit();
    return wireTime(stamp).toLatin1();
}

} // namespace portal

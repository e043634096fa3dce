/*
 * Converts between the wire format and the values that handlers use. Request splits a form body,
 * decodes its base64 values and settles the separators, which then serve both to split lists in
 * the request and to join the reply. Rows builds the reply text value by value and breaks up any
 * marker found inside a value.
 */
#include "portalwire.h"

#include "refusal.h"

#include <algorithm>

namespace portal {
namespace {

constexpr qsizetype maxParameters = 32;
constexpr qsizetype maxSeparatorBytes = 8;
constexpr qsizetype maxTextBytes = qsizetype(16) << 20;
constexpr qsizetype maxReplyBytes = qsizetype(256) << 20;

bool isAscii(QByteArrayView text)
{
    // NUL does not count as ASCII here, which sends a value containing it to the slower path of
    // addValue(), where it becomes a blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) > 0 && uchar(c) < 0x80; });
}

} // namespace

Request::Request(const QByteArray &formBody)
{
    // Counted before the split, so an overlong list is never built: 31 ampersands make the
    // permitted 32 parameters, and one more is refused.
    if (formBody.count('&') >= maxParameters)
        throw Refusal(Refusal::Malformed, "Too many parameters");
    for (const QByteArray &entry : formBody.split('&')) {
        const qsizetype equals = entry.indexOf('=');
        const auto value = QByteArray::fromBase64Encoding(
            entry.mid(equals + 1), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        // A name with nothing after its "=" is accepted as an empty value. An empty body is
        // refused, because it splits into one entry without "=". When a name is repeated, the last
        // value wins.
        if (equals < 1 || !value)
            throw Refusal(Refusal::Malformed, "The request is not a form of base64 values");
        m_parameters.insert(entry.first(equals), *value);
    }

    // A marker that the request does not name keeps its default. Two bytes are the minimum because
    // addValue() breaks a marker by putting a blank after its first byte, which would leave a
    // marker of one byte whole.
    const auto readSeparator = [this](const char *key, QByteArray &separator) {
        separator = m_parameters.value(key, separator);
        if (separator.size() < 2 || separator.size() > maxSeparatorBytes)
            throw Refusal(Refusal::Malformed, QString("Unusable %1").arg(key));
    };
    readSeparator("rowSeparator", m_separators.row);
    readSeparator("columnSeparator", m_separators.column);
    readSeparator("arraySeparator", m_separators.array);
}

QByteArray Request::bytes(const char *key) const
{
    if (!has(key))
        throw Refusal(Refusal::Malformed, QString("The parameter %1 is missing").arg(key));
    return m_parameters.value(key);
}

QString Request::text(const char *key) const
{
    const QByteArray value = bytes(key);
    if (value.size() > maxTextBytes)
        throw Refusal(Refusal::Malformed, QString("The parameter %1 is too large").arg(key));
    return QString::fromLatin1(value);
}

QStringList Request::rows(const char *key) const
{
    return text(key).split(QLatin1String(m_separators.row));
}

QStringList Request::splitColumns(const QString &row) const
{
    return row.split(QLatin1String(m_separators.column));
}

Id Request::toNumber(const QString &text)
{
    bool ok = false;
    const Id number = text.toLongLong(&ok);
    // Numbers beyond 64 bits also fail here instead of wrapping round.
    if (!ok)
        throw Refusal(Refusal::Malformed, QString("\"%1\" is not a whole number").arg(text.left(40)));
    return number;
}

Rows::Rows(Separators separators, Nulls nulls) : m_separators(std::move(separators)), m_nulls(nulls) {}

Rows &Rows::add(const QStringList &values)
{
    beginRow();
    for (int column = 0; column < values.size(); ++column)
        addValue(column, values[column].toUtf8());
    return *this;
}

Rows &Rows::addCurrent(const Statement &statement)
{
    const QByteArrayView null = m_nulls == NullAsWord ? "NULL" : "";
    beginRow();
    for (int column = 0, count = statement.columnCount(); column < count; ++column)
        addValue(column, statement.isNull(column) ? null : statement.utf8(column));
    return *this;
}

Rows &Rows::addAll(Statement statement)
{
    while (statement.next())
        addCurrent(statement);
    return *this;
}

void Rows::beginRow()
{
    if (std::exchange(m_hasRows, true))
        m_text += m_separators.row;
}

void Rows::addValue(int column, QByteArrayView utf8)
{
    if (m_text.size() > maxReplyBytes)
        throw Refusal(Refusal::Malformed, "The reply would be too large");
    if (column > 0)
        m_text += m_separators.column;

    const auto markers = {&m_separators.row, &m_separators.column, &m_separators.array};
    const auto isInValue = [utf8](const QByteArray *marker) { return utf8.contains(marker->front()); };
    // A value without the first byte of any marker cannot contain a marker, so plain ASCII of that
    // kind is copied without conversion.
    if (isAscii(utf8) && std::ranges::none_of(markers, isInValue)) {
        m_text += utf8;
        return;
    }
    // The conversion comes first so that the markers are sought in the bytes that are really sent.
    // With the default markers, "a[nr]b" then leaves as "a[ nr]b".
    QByteArray value = QString::fromUtf8(utf8).toLatin1().replace('\0', ' ');
    for (const QByteArray *marker : markers)
        value.replace(*marker, QByteArray(*marker).insert(1, ' '));
    m_text += value;
}

// The error is three rows of one column each. With the default markers, an unopened session reads
// "KVX_ERROR[nr]-31[nr]The session is not open".
QByteArray errorText(const Refusal &refusal, const Separators &separators)
{
    return Rows(separators).add({"KVX_ERROR"}).add({QString::number(refusal.code())}).add({refusal.what()}).text();
}

QByteArray encodeReply(const QByteArray &text)
{
    return text.toBase64(QByteArray::Base64UrlEncoding);
}

} // namespace portal

/*
 * Sends named requests to the portal and turns its replies into data or an error. fluxRequest
 * encodes the parameters, tries the cache if asked to, and otherwise goes through sendFluxRequest,
 * then decodes the reply and tells an error from a result. The cache is shared by all callers
 * behind a mutex and lasts until clearFluxCache. The Flux helpers keep values from being mistaken
 * for separators on the way out and read text and dates on the way back.
 */
#include "flux.h"

#include "logger.h"
#include "paths.h"

#include <QCache>
#include <QMutex>

#include <algorithm>
#include <optional>

namespace {

constexpr char errorTag[] = "KVX_ERROR";
constexpr char dateFormat[] = "yyyy-MM-dd";
constexpr char timeFormat[] = "hh:mm:ss";
/// A day; the milliseconds of a longer time-out would not fit in the timer.
constexpr int maxTimeoutSeconds = 24 * 3600;

/// The most recently used replies, for the requests that ask for it.
class ReplyCache
{
public:
    // Not const, because a lookup also marks the entry as recently used, which is why reading
    // takes the same lock as writing.
    std::optional<QByteArray> find(const QString &key)
    {
        const QMutexLocker lock(&m_mutex);
        const QByteArray *reply = m_replies.object(key);
        // The bytes are copied out while the lock is held: the cache owns the object and may
        // delete it at the next store.
        return reply ? std::optional(*reply) : std::nullopt;
    }

    void store(const QString &key, const QByteArray &reply)
    {
        const QMutexLocker lock(&m_mutex);
        // The cache takes ownership of the new object. Each entry has the default cost of 1, so
        // the capacity counts replies, whatever their size.
        m_replies.insert(key, new QByteArray(reply));
    }

    void clear()
    {
        const QMutexLocker lock(&m_mutex);
        m_replies.clear();
    }

private:
    static constexpr int capacity = 4096;

    QMutex m_mutex;
    QCache<QString, QByteArray> m_replies{capacity};
};

ReplyCache &replyCache()
{
    static ReplyCache cache;
    return cache;
}

QString cacheKey(const QString &name, const ParameterMap &encodedParameters)
{
    return name + '?' + QString::fromLatin1(SyncHttp::encodeFormBody(encodedParameters));
}

QUrl endpoint()
{
    QUrl url;
    url.setScheme("http");
    url.setAuthority(readNetworkSetting("network", "host", Flux::defaultHost));
    url.setPath(readNetworkSetting("network", "path", "/soft"));
    return url;
}

/// The time-out of the requests that ask for the default, in milliseconds: `network/timeout` of the configuration
/// file, in seconds, or one minute.
int configuredTimeout()
{
    bool valid = false;
    const int seconds = readNetworkSetting("network", "timeout", {}).toInt(&valid);
    // Text that is no number, zero, a negative number and more than 86400 seconds all fall back to
    // the default. The longest time-out is 86,400,000 ms, which fits an int.
    return valid && seconds > 0 && seconds <= maxTimeoutSeconds ? seconds * 1000 : SyncHttp::DefaultTimeout;
}

/// Whatever the reply lacks, the code is not empty: callers tell a failure by it.
FluxError parseError(const QByteArray &reply, const QByteArray &separator)
{
    const QString text = Flux::toText(reply);
    const QStringList parts = text.split(QString::fromLatin1(separator));
    // An error reads as the tag, the code and the message, with a separator between them. When the
    // message is missing, the whole reply stands in for it.
    const QString code = parts.value(1);
    return {code.isEmpty() ? Flux::clientErrorCode : code, parts.value(2, text)};
}

} // namespace

QString Flux::toText(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
}

QString Flux::wireValue(const QString &value)
{
    QByteArray bytes = value.toLatin1();
    // A blank after the bracket breaks up any separator inside the value, so that the receiver
    // does not split there. wireSize counts these same blanks, so the two must change together.
    if (bytes.contains('['))
        bytes.replace(rowSeparator, "[ nr]").replace(columnSeparator, "[ nc]").replace(arraySeparator, "[ na]");
    // A zero byte would cut short every reply that echoes the value.
    return QString::fromLatin1(bytes.replace('\0', '?'));
}

QString Flux::firstUnsendable(const QString &text)
{
    const auto found = std::ranges::find_if(text, [](QChar c) { return c.unicode() > 0xff; });
    if (found == text.cend())
        return {};
    // For "vin 🍷" the search stops at index 4, the high half of the glass, and two units are
    // returned so that the character stays whole.
    const qsizetype at = found - text.cbegin();
    // A character beyond 16 bits is two halves, which make no sense apart.
    return text.mid(at, found->isHighSurrogate() ? 2 : 1);
}

qsizetype Flux::wireSize(const QString &value)
{
    // One byte a UTF-16 unit, and one more for the blank in each separator.
    qsizetype size = value.size();
    if (value.contains('[')) {
        for (const char *separator : {rowSeparator, columnSeparator, arraySeparator})
            size += value.count(QLatin1String(separator));
    }
    return size;
}

QByteArray Flux::join(const QStringList &items, const char *separator)
{
    QByteArrayList values;
    values.reserve(items.size());
    for (const QString &item : items)
        values << wireValue(item).toLatin1();
    return values.join(separator);
}

bool Flux::isBlankTerm(const QString &term)
{
    return term.isEmpty() || term == u"\"\"";
}

QString Flux::formatDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(u"yyyy-MM-dd hh:mm:ss");
}

QDateTime Flux::parseDateTime(const QString &text)
{
    // The text is cut at its first blank: "2026-12-29 07:10:27" gives the date and the time. If
    // either part does not match its format exactly, the result is an invalid moment.
    const QDate date = QDate::fromString(text.section(' ', 0, 0), dateFormat);
    const QTime time = QTime::fromString(text.section(' ', 1), timeFormat);
    if (!date.isValid() || !time.isValid())
        return {};

    // The portal's clock also runs through the hour that our summer time skips.
    const QDateTime local(date, time);
    // For a time such as 02:30 on the night when clocks go forward, the local moment is invalid or
    // moved. The UTC one keeps the date and time as they were written.
    return local.isValid() && local.time() == time ? local : QDateTime(date, time, Qt::UTC);
}

QUrl Flux::publicPageUrl(const QString &path)
{
    return QUrl(QString("http://") + defaultHost + path);
}

QByteArray toUrlSafeBase64(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::KeepTrailingEquals);
}

QByteArray fromUrlSafeBase64(const QByteArray &encoded)
{
    // The URL-safe alphabet is turned back into the standard one before decoding. The replacements
    // work on a copy, so the caller's bytes stay unchanged.
    return QByteArray::fromBase64(QByteArray(encoded).replace('-', '+').replace('_', '/'));
}

QString stringToUrlSafeBase64(const QString &text)
{
    return QString::fromLatin1(toUrlSafeBase64(text.toLatin1()));
}

ParameterMap encodeFluxParameters(const ParameterMap &parameters)
{
    ParameterMap encoded = parameters;
    for (QByteArray &value : encoded)
        value = toUrlSafeBase64(value);
    return encoded;
}

QString readNetworkSetting(const QString &group, const QString &key, const QString &defaultValue)
{
    return configValue(group + '/' + key, defaultValue);
}

QByteArray sendFluxRequest(const QString &encodedName, ParameterMap encodedParameters, const ParameterMap &cookies,
                           bool ssl, int timeout)
{
    if (timeout == SyncHttp::DefaultTimeout)
        timeout = configuredTimeout();
    // The name travels as one more parameter. It and the other values must arrive already encoded,
    // since nothing is encoded here.
    encodedParameters.insert("function", encodedName.toLatin1());
    return SyncHttp().request(endpoint(), encodedParameters, cookies, ssl, timeout);
}

QByteArray fluxRequest(Logger *logger, FluxError *error, const QString &name, const ParameterMap &parameters,
                       const ParameterMap &cookies, bool ssl, int timeout, bool useCache)
{
    FluxError ignored;
    // Callers may pass no error object; the local one lets the rest assign the outcome without
    // testing for null.
    FluxError &outcome = error ? *error : ignored;

    const ParameterMap encoded = encodeFluxParameters(parameters);
    const QString key = useCache ? cacheKey(name, encoded) : QString();
    if (const auto cached = useCache ? replyCache().find(key) : std::nullopt) {
        // Clears what an earlier failed request may have left in the caller's error object.
        outcome = {};
        return *cached;
    }

    QByteArray reply = fromUrlSafeBase64(sendFluxRequest(stringToUrlSafeBase64(name), encoded, cookies, ssl, timeout));
    if (reply.startsWith(errorTag)) {
        LogSite(__FILE__, __LINE__, logger ? logger : defaultLogger()).error("The server response is an error!");
        // The separator is read from the parameters as given, not from the encoded ones, because
        // the decoded reply contains it in plain form.
        outcome = parseError(reply, parameters.value("rowSeparator", Flux::rowSeparator));
        // Returning before the store keeps errors out of the cache, so the next call asks the
        // portal again.
        return {};
    }

    outcome = {};
    if (useCache)
        replyCache().store(key, reply);
    return reply;
}

void clearFluxCache()
{
    replyCache().clear();
}

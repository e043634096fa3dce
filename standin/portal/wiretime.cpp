/*
 * Converts kept UTC stamps to local wire time, for C++ callers and for SQL. A stamp is parsed to
 * seconds, shifted by the offset of the period it falls in, and printed again. Zone lookups are
 * saved by remembering the current period, and conversions by remembering the last stamp, so a
 * clock changes with use and must not be shared between threads.
 */
#include "wiretime.h"

#include <sqlite3.h>

#include <limits>
#include <optional>

namespace portal {
namespace {

constexpr qint64 farPast = std::numeric_limits<qint64>::min();
constexpr qint64 farFuture = std::numeric_limits<qint64>::max();
constexpr char format[] = "yyyy-MM-dd hh:mm:ss";

std::optional<qint64> secondsOf(const QString &utc)
{
    static const QString pattern = "dddd-dd-dd dd:dd:dd";
    if (utc.size() != pattern.size())
        return {};
    for (qsizetype i = 0; i < utc.size(); ++i) {
        // Each character is checked because toInt() alone would also accept signs and blanks, as
        // in "+1".
        if (pattern[i] == 'd' ? utc[i] < '0' || utc[i] > '9' : utc[i] != pattern[i])
            return {};
    }
    const auto number = [&utc](qsizetype from, qsizetype length) { return utc.mid(from, length).toInt(); };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

/// The clock of one connection, and its last answer in the bytes of SQLite, which a scan of rows asks for again and
/// again.
struct FunctionClock
{
    WireClock clock;
    QByteArray lastKept;
    QByteArray lastWire;
};

void wireTimeFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    sqlite3_value *kept = arguments[0];
    if (sqlite3_value_type(kept) != SQLITE_TEXT) {
        sqlite3_result_value(context, kept);
        return;
    }
    auto *state = static_cast<FunctionClock *>(sqlite3_user_data(context));
    const QByteArrayView text(sqlite3_value_text(kept), sqlite3_value_bytes(kept));
    // Both buffers start empty, which is right for an empty text too, as that comes back
    // unchanged.
    if (text != state->lastKept) {
        state->lastKept = text.toByteArray();
        state->lastWire = state->clock.toWire(QString::fromUtf8(text)).toUtf8();
    }
    sqlite3_result_text(context, state->lastWire.constData(), int(state->lastWire.size()), SQLITE_TRANSIENT);
}

} // namespace

// The first period runs from 1 until 0 and so contains no moment, which makes the first toLocal()
// look up a real one.
WireClock::WireClock(const QTimeZone &zone) : m_zone(zone), m_period{1, 0, 0, farPast, 0} {}

QString WireClock::toWire(const QString &utc)
{
    // Rows written together share their stamp.
    if (utc == m_lastKept)
        return m_lastWire;
    const std::optional<qint64> seconds = secondsOf(utc);
    if (!seconds)
        return utc;
    m_lastKept = utc;
    // The seconds are already shifted to local time; printing them as UTC keeps Qt from applying
    // an offset again.
    m_lastWire = QDateTime::fromSecsSinceEpoch(toLocal(*seconds), Qt::UTC).toString(format);
    return m_lastWire;
}

qint64 WireClock::toLocal(qint64 utc)
{
    if (utc < m_period.from || utc >= m_period.until)
        m_period = periodAround(utc);
    return utc < m_period.heldUntil ? m_period.held : utc + m_period.offset;
}

WireClock::Period WireClock::periodAround(qint64 utc) const
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(utc, Qt::UTC);
    // A period of one second makes toLocal() ask again for each new moment.
    if (!m_zone.isValid()) // the library's own idea of local time, without its changes
        return {utc, utc + 1, moment.toLocalTime().offsetFromUtc(), farPast, 0};

    // previousTransition() looks strictly before its argument. The added second lets a change at
    // exactly `utc` count as the start of this period, in line with the offset, which is already
    // the new one.
    const QTimeZone::OffsetData last = m_zone.previousTransition(moment.addSecs(1));
    const QTimeZone::OffsetData next = m_zone.nextTransition(moment);
    Period period{last.atUtc.isValid() ? last.atUtc.toSecsSinceEpoch() : farPast,
                  next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch() : farFuture, m_zone.offsetFromUtc(moment),
                  farPast, 0};
    if (last.atUtc.isValid()) {
        const int before = m_zone.offsetFromUtc(last.atUtc.addSecs(-1));
        if (before > period.offset) {
            // If the offset falls from 7200 to 3600 at 01:00:00 UTC, `held` is 02:59:59 local time
            // and lasts until 02:00:00 UTC, when the normal reckoning gives 03:00:00.
            period.heldUntil = period.from + (before - period.offset);
            period.held = period.from - 1 + before;
        }
    }
    return period;
}

QString wireTime(const QString &utc)
{
    // Each thread has its own clock, and with it the zone that was set when the thread first came
    // here.
    thread_local WireClock clock;
    return clock.toWire(utc);
}

void addWireTimeFunction(sqlite3 *connection)
{
    // SQLite owns the clock from here on and calls the last argument to delete it when the
    // connection closes.
    sqlite3_create_function_v2(connection, "wiretime", 1, SQLITE_UTF8, new FunctionClock, wireTimeFunction, nullptr,
                               nullptr, [](void *clock) { delete static_cast<FunctionClock *>(clock); });
}

} // namespace portal

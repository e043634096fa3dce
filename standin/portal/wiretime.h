#pragma once

#include <QString>
#include <QTimeZone>

struct sqlite3;

namespace portal {

/// The portal's times as requests carry them. The portal keeps its times in UTC; requests and replies carry them as
/// the local time of the machine that it runs on, which is what devices read them as.
///
/// When the clocks go back, the hour that comes twice is given as the last second before it. So no time given is
/// earlier than one given before it, and a device that asks for what changed since a time misses nothing.
class WireClock
{
public:
    explicit WireClock(const QTimeZone &zone = QTimeZone::systemTimeZone());

    /// The wire form of a kept time, "yyyy-MM-dd hh:mm:ss" in UTC. Any other text comes back as it is.
    QString toWire(const QString &utc);

private:
    /// The stretch between two changes of the zone's offset around a moment, in seconds since the epoch.
    struct Period
    {
        qint64 from;
        qint64 until;
        int offset;
        /// Until then, the moments are shown as `held`, the local time just before the clocks went back.
        qint64 heldUntil;
        qint64 held;
    };

    qint64 toLocal(qint64 utc);
    Period periodAround(qint64 utc) const;

    QTimeZone m_zone;
    Period m_period;
    QString m_lastKept;
    QString m_lastWire;
};

/// WireClock::toWire() in the zone of this machine.
QString wireTime(const QString &utc);

/// Gives the SQL of the connection the function wiretime(), which is WireClock::toWire() in the zone of this machine
/// and passes any value that is not text through.
void addWireTimeFunction(sqlite3 *connection);

} // namespace portal

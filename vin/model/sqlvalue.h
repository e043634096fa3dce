#pragma once

#include <QDateTime>
#include <QVariant>

/// True for a null variant, and for one that holds a null text, date or time.
bool isNullValue(const QVariant &value);

/// The value in the form the database keeps: dates as plain stamps, floats without binary noise.
QVariant storedValue(const QVariant &value);

/// The moment as every stamp of the file is written: local time, "yyyy-MM-dd hh:mm:ss".
QString stampText(const QDateTime &moment);
/// The stamp of a change made now.
QString currentStamp();

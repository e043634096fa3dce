/*
 * Prepares values for the database, testing for null first because a null date-time would
 * otherwise become an empty text.
 */
#include "sqlvalue.h"

#include <QDateTime>

bool isNullValue(const QVariant &value)
{
    // In Qt 6 a variant that holds a null text is not itself null, so these types are asked
    // directly.
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return value.toTime().isNull();
    default:
        return value.isNull();
    }
}

QVariant storedValue(const QVariant &value)
{
    constexpr int floatDigits = 7;

    if (isNullValue(value))
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return stampText(value.toDateTime());
    // 0.1f widened to double is about 0.100000001; seven digits give "0.1", and then the double
    // 0.1.
    if (value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', floatDigits).toDouble();
    return value;
}

QString stampText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString currentStamp()
{
    return stampText(QDateTime::currentDateTime());
}

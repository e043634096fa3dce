#include "bottle.h"

#include "exceptions.h"
#include "sqlvalue.h"
#include "texthelpers.h"

namespace {

// Read once, so that the keeping states do not move while the program runs.
int currentYear()
{
    static const int year = QDate::currentDate().year();
    return year;
}

bool countsAsEmpty(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return text.isEmpty() || text == u"NULL";
    }
    case QMetaType::Int:
        return value.toInt() == 0;
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return isNullValue(value);
    }
}

} // namespace

Bottle::Bottle() : m_values(fieldCount) {}

Bottle::Bottle(const Bottle &other)
    : QObject(nullptr), m_values(other.m_values), m_appreciations(other.m_appreciations),
      m_searchText(other.m_searchText)
{}

Bottle &Bottle::assign(const Bottle &other)
{
    for (int field = 0; field < fieldCount; ++field) {
        if (!other.hasValue(Field(field)))
            removeValue(Field(field));
    }
    for (int field = 0; field < fieldCount; ++field)
        setValue(Field(field), other.value(Field(field)));

    for (const quint64 noteId : m_appreciations.keys()) {
        if (!other.m_appreciations.contains(noteId))
            removeAppreciation(noteId);
    }
    for (const auto &[noteId, note] : other.m_appreciations.asKeyValueRange()) {
        if (!m_appreciations.contains(noteId))
            addAppreciation(noteId, note);
    }
    return *this;
}

bool Bottle::operator==(const Bottle &other) const
{
    return m_values == other.m_values && m_appreciations == other.m_appreciations;
}

void Bottle::setValue(Field field, const QVariant &value)
{
    if (countsAsEmpty(value))
        removeValue(field);
    else if (!hasValue(field) || m_values.at(field) != value)
        store(field, value);
}

void Bottle::removeValue(Field field)
{
    if (hasValue(field))
        store(field, {});
}

void Bottle::store(Field field, const QVariant &value)
{
    m_values[field] = value;
    m_searchText.clear();
    emit modified(field);
}

KeepingState Bottle::keepingState() const
{
    const int vintage = intValue(millesime);
    const int minimum = intValue(gardeMin);
    const int maximum = intValue(gardeMax);
    const int age = currentYear() - vintage;

    if (vintage == 0 || age < 0)
        return ToBeConsumed;
    if (age < minimum)
        return ToBeKept;
    const bool hasWindow = maximum != 0 && minimum <= maximum;
    return hasWindow && age <= maximum ? Optimized : ToBeConsumed;
}

QString Bottle::keepingPeriodText() const
{
    if (intValue(gardeMin) == 0 && intValue(gardeMax) == 0)
        return tr("No period of keeping");
    const int vintage = intValue(millesime);
    return keepingYearsText() + (vintage != 0 ? tr(" since %1").arg(vintage) : QString());
}

QString Bottle::keepingYearsText() const
{
    const int minimum = intValue(gardeMin);
    const int maximum = intValue(gardeMax);

    if (minimum > 0 && minimum < maximum)
        return tr("To be kept between %1 and %2 years").arg(minimum).arg(maximum);
    if (minimum == maximum)
        return minimum <= 1 ? tr("To be kept one year") : tr("To be kept %1 years").arg(minimum);
    if (minimum == 1)
        return tr("To be kept at least one year");
    if (minimum > 1)
        return tr("To be kept at least %1 years").arg(minimum);
    if (maximum == 1)
        return tr("To be kept up to one year");
    if (maximum > 1)
        return tr("To be kept up to %1 years").arg(maximum);
    throw GenericException(__FILE__, __LINE__, "Unsupported case");
}

QStringList Bottle::grapeNames() const
{
    QStringList names;
    for (const QString &entry : stringValue(cepageList).split("£££", Qt::SkipEmptyParts))
        names.append(entry.split("@@@").value(1, entry));
    return names;
}

const QString &Bottle::searchText() const
{
    if (m_searchText.isEmpty()) {
        QString text = QString::number(intValue(millesime));
        for (const Field field : {appellationName, contenanceName, domaineName, provenanceName, robeName, comment,
                                  companyName, storageDescription})
            text.append(u'\n').append(stringValue(field));
        // Every level of the origin, as the headers and the sheet show it, and not only the last one.
        text.append(u'\n').append(stringValue(provenanceFullName).replace(u'>', u'\n'));
        m_searchText = removeAccents(text).toLower();
    }
    return m_searchText;
}

void Bottle::setAppreciations(const QMap<quint64, Appreciation> &appreciations)
{
    m_appreciations = appreciations;
}

void Bottle::addAppreciation(quint64 appreciationId, const Appreciation &appreciation)
{
    removeAppreciation(appreciationId);
    m_appreciations.insert(appreciationId, appreciation);
    emit appreciationAdded(appreciationId, appreciation);
}

void Bottle::removeAppreciation(quint64 appreciationId)
{
    if (m_appreciations.remove(appreciationId) > 0)
        emit appreciationRemoved(appreciationId);
}

int Bottle::averageRank() const
{
    if (m_appreciations.isEmpty())
        return -1;
    int sum = 0;
    for (const Appreciation &note : m_appreciations)
        sum += note.rank();
    return sum / static_cast<int>(m_appreciations.size());
}

#include "countrycombobox.h"

#include "application.h"
#include "paths.h"
#include "wholefile.h"
#include "widgethelpers.h"

#include <QFile>

namespace {

/// Gives flags from the picture folder, or else from the portal for as long as it can be reached.
class FlagSource
{
public:
    explicit FlagSource(RemoteData &remote) : m_remote(remote) {}

    const QString &firstError() const { return m_firstError; }

    QPixmap flag(quint64 countryId)
    {
        QFile cached(flagPixmapPath(countryId));
        QPixmap picture;
        picture.loadFromData(cached.open(QIODevice::ReadOnly) ? cached.readAll() : download(countryId));
        return picture;
    }

private:
    QByteArray download(quint64 countryId)
    {
        if (m_unreachable)
            return {};
        QByteArray bytes = m_remote.getFlag(countryId);
        if (m_remote.hasError()) {
            m_unreachable = m_remote.lastError().first.toInt() > 0; // the portal's own codes are negative
            if (m_firstError.isEmpty())
                m_firstError = m_remote.errorMessage();
        } else if (!bytes.isEmpty()) {
            // Nothing refreshes a flag once stored, so a cut one would stay blank: it is stored whole or not at all.
            if (const std::optional<FileWriteFailure> failure = writeWholeFile(flagPixmapPath(countryId), bytes))
                qCritical("Error with local image: %s", qPrintable(failure->reason));
        }
        return bytes;
    }

    RemoteData &m_remote;
    QString m_firstError;
    bool m_unreachable = false;
};

} // namespace

void CountryComboBox::treateCountry()
{
    enum Column { Name, Id, Code };

    RemoteData &remote = *Application::instance()->remoteData();
    const RemoteData::Rows countries =
        remote.getFieldsFromTable("Country", {"Country.Country_desc", "Country.Country_id", "Country.Country_sDesc"},
                                  {}, {"Country_desc ASC"}, false, true);
    if (remote.hasError()) {
        showMessageBox(remote.errorMessage());
        return;
    }

    // The list is whole before the flags come, so that an early "Validate" cannot take the wrong country.
    const QString language = QLocale::system().name().left(2).toLower();
    for (const QStringList &country : countries) {
        const int index = count();
        addItem(QString("%1 (%2)").arg(country.value(Name), country.value(Code)), country.value(Id));
        setItemData(index, country.value(Name), NameRole);
        setItemData(index, country.value(Code), CodeRole);
        if (country.value(Code).toLower() == language)
            setCurrentIndex(index);
    }
    setEnabled(true);

    FlagSource flags(remote);
    for (int index = 0; index < count() && isVisible(); ++index)
        setItemIcon(index, flags.flag(itemData(index, IdRole).toULongLong()));
    if (!flags.firstError().isEmpty() && isVisible())
        showMessageBox(flags.firstError());
}

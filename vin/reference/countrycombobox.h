#pragma once

#include <QComboBox>

/// The portal's countries with their flags.
class CountryComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    quint64 countryId() const { return currentData(IdRole).toULongLong(); }
    QString countryName() const { return currentData(NameRole).toString(); }
    QString countryCode() const { return currentData(CodeRole).toString(); }

public slots:
    /// Fills and enables the box, and proposes the country of the user's language. A failure is shown in a box.
    void treateCountry();

private:
    enum Role { IdRole = Qt::UserRole, NameRole, CodeRole };
};

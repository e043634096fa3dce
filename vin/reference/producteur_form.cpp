/*
 * Lets the user enter a producer, made of company fields and a country, for PortalRecordDialog to
 * compare and insert. record() gathers the trimmed values, and criteria() weighs some of them for
 * the search, so both steps work on the same text.
 */
#include "producteur_form.h"

#include "companyfields.h"
#include "countrycombobox.h"
#include "texthelpers.h"

producteur_form::producteur_form(const QString &name, QWidget *parent)
    : PortalRecordDialog(ReferenceKind::Producer, ":/img/stock.png", {480, 640}, parent),
      m_fields(new CompanyFields(body()))
{
    retranslate();
    setFieldOrder(m_fields->inOrder());
    setNameField(m_fields->nameField(), name);
    QTimer::singleShot(0, m_fields->country(), &CountryComboBox::treateCountry);
}

// hint() returns false, so a missing country ends the check before the name is looked at and one
// message shows at a time.
bool producteur_form::checkInput()
{
    CountryComboBox *country = m_fields->country();
    return (country->currentIndex() >= 0 || hint(tr("Please select a country"), country)) && checkName();
}

// The name counts most with 8, the phone 5 and the parts of the address 1 each. Fields left empty
// are dropped later by findSimilar().
QList<PortalRecordDialog::Criterion> producteur_form::criteria() const
{
    const QVariantHash company = record();
    const auto weighted = [&company](const char *field, int weight) {
        return Criterion{field, company.value(field).toString(), weight};
    };
    // The phone is compared without blanks and dots: "01 23.45" is searched for as "012345". The
    // stored record keeps the number as typed.
    Criterion phone = weighted("Company_phone", 5);
    phone.value.remove(' ').remove('.');
    return {weighted("Company_name", 8), weighted("Company_address", 1), phone, weighted("Company_zip", 1),
            weighted("Company_city", 1)};
}

QString producteur_form::waitText() const
{
    return tr("Searching for similarities. Please wait.");
}

void producteur_form::reportInsertFailure(const QString &error)
{
    hint(literalRichText(error), m_fields->country());
    hint(tr("Adding failure"), m_fields->country());
}

QVariantHash producteur_form::record() const
{
    QVariantHash company = m_fields->values();
    // Turns the values into trimmed strings in place. The country's id is added after the loop so
    // that it keeps its own type.
    for (QVariant &value : company)
        value = value.toString().trimmed();
    company.insert("Country_id", m_fields->country()->countryId());
    return company;
}

void producteur_form::retranslate()
{
    setTitle(tr("Add a producer"));
    m_fields->retranslate(tr("Producer name"));
}

#include "fournisseur_form.h"

#include "application.h"
#include "companyfields.h"
#include "countrycombobox.h"
#include "exceptions.h"
#include "localdata.h"
#include "suppliers.h"

fournisseur_form::fournisseur_form(quint64 supplierId, const QString &name, QWidget *parent)
    : ReferenceDialog(":/img/stock.png", {480, 640}, parent), m_supplierId(supplierId),
      m_fields(new CompanyFields(body()))
{
    retranslate();
    setFieldOrder(m_fields->inOrder());
    setNameField(m_fields->nameField(), name);
    if (isAdding())
        QTimer::singleShot(0, m_fields->country(), &CountryComboBox::treateCountry);
    else
        m_fields->setValues(readSupplier(Application::instance()->database(), supplierId));
}

quint64 fournisseur_form::save()
{
    if (isAdding() && m_fields->country()->currentIndex() < 0) {
        hint(tr("Please choose a country"), m_fields->country());
        return 0;
    }
    if (!checkName())
        return 0;
    try {
        return isAdding() ? insertSupplier() : updateSupplier();
    } catch (const GenericException &) {
        showMessage(":/img/i.png", isAdding() ? tr("Error while adding") : tr("Error while modifying"), hintMs);
        return 0;
    }
}

void fournisseur_form::retranslate()
{
    setTitle(isAdding() ? tr("Add a provider") : tr("Edit the provider"));
    m_fields->retranslate(tr("Provider name"));
}

quint64 fournisseur_form::insertSupplier() const
{
    QVariantHash values = m_fields->values();
    values.insert("Country_desc", m_fields->country()->countryName());
    values.insert("Country_sDesc", m_fields->country()->countryCode());
    values.insert("SystemUser_id", Application::instance()->remoteData()->user().id);
    return LocalData(Application::instance()->database()).insertRecordReturningId("Fournisseur", values);
}

quint64 fournisseur_form::updateSupplier() const
{
    LocalData(Application::instance()->database()).updateRecord("Fournisseur", m_supplierId, m_fields->values());
    return m_supplierId;
}

/*
 * Fills a dialog for one supplier of the local database and stores what the user enters. The id
 * given to the constructor sets the mode: 0 adds a supplier, any other id edits that row.
 * ReferenceDialog::ok() calls save(), which checks the input and then inserts or updates. A
 * returned id closes the dialog, while 0 leaves it open with the text still in its fields.
 */
#include "fournisseur_form.h"

#include "application.h"
#include "companyfields.h"
#include "countrycombobox.h"
#include "exceptions.h"
#include "localdata.h"
#include "paths.h"
#include "storagefailure.h"
#include "suppliers.h"

fournisseur_form::fournisseur_form(quint64 supplierId, const QString &name, QWidget *parent)
    : ReferenceDialog(":/img/stock.png", {480, 640}, parent), m_supplierId(supplierId),
      m_fields(new CompanyFields(body()))
{
    // The base constructor cannot do this, because retranslate() is pure virtual there.
    retranslate();
    setFieldOrder(m_fields->inOrder());
    setNameField(m_fields->nameField(), name);
    // The countries are asked for once control is back in the event loop, not during construction.
    // In edit mode a failed read throws SqlException out of this constructor.
    if (isAdding())
        QTimer::singleShot(0, m_fields->country(), &CountryComboBox::treateCountry);
    else
        showSupplier(readSupplier(Application::instance()->database(), supplierId));
}

/// The country is not edited, but the user sees which one the supplier has.
void fournisseur_form::showSupplier(const QVariantHash &supplier)
{
    m_fields->setValues(supplier);
    // With "France" and "FR" the box shows "France (FR)"; without a code it shows "France", and
    // without a name nothing is added.
    const QString country = supplier.value("Country_desc").toString();
    const QString code = supplier.value("Country_sDesc").toString();
    if (!country.isEmpty())
        m_fields->country()->addItem(code.isEmpty() ? country : QString("%1 (%2)").arg(country, code));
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
    } catch (const SqlException &failure) {
        // A file that refuses the change is the user's to mend; the dialog keeps what they typed meanwhile.
        if (const QString text = storageFailureText(storageFailureOf(failure), databaseFilePath()); !text.isEmpty()) {
            Application::showStorageFailure(text, this);
            return 0;
        }
        showMessage(":/img/i.png", isAdding() ? tr("Error while adding") : tr("Error while modifying"), hintMs);
        return 0;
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

// The country's name and code are copied into the supplier's row, where showSupplier() finds them
// again. The user's id marks the row as their own: readSuppliers() takes an owner of 0 for a
// shared supplier.
quint64 fournisseur_form::insertSupplier() const
{
    QVariantHash values = m_fields->values();
    values.insert("Country_desc", m_fields->country()->countryName());
    values.insert("Country_sDesc", m_fields->country()->countryCode());
    values.insert("SystemUser_id", Application::instance()->remoteData()->user().id);
    return LocalData(Application::instance()->database()).insertRecordReturningId("Fournisseur", values);
}

// Returns the id it was given, since ok() closes the dialog on a value other than 0.
quint64 fournisseur_form::updateSupplier() const
{
    LocalData(Application::instance()->database()).updateRecord("Fournisseur", m_supplierId, m_fields->values());
    return m_supplierId;
}

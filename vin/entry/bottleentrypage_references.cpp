/*
 * Checks the names typed for a wine's references and lets the user create or edit the records
 * behind them. Names in the three search fields are checked when editing ends, those in the
 * locality and supplier boxes on Return and, after a first complaint, also when the focus leaves.
 * Each add button runs a dialog that starts from the typed text and leaves a record id, 0 meaning
 * that nothing was made. That id is then shown in the field or box. Changes to a wine criterion
 * made without a signal are followed by an explicit queryWineSearch().
 */
#include "bottleentrypage.h"

#include "appellation_form.h"
#include "application.h"
#include "domainechateau_form.h"
#include "fournisseur_form.h"
#include "lieudit_form.h"
#include "noticebox.h"
#include "producteur_form.h"
#include "quicksearchcompleter.h"
#include "suppliers.h"
#include "ui_bottleentrypage.h"
#include "widgethelpers.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int complaintMs = 1000;
constexpr int refusalMs = 2000;

// All columns get the same weight. The completer also keeps table and columns for
// loadKnownReferences(), and belongs to the field.
void giveCompleter(QuickSearchLineEdit *field, const QString &table, const QStringList &columns)
{
    RemoteData::WeightedFields fields;
    for (const QString &column : columns)
        fields.append({column, 1});
    field->setCompleter(new QuickSearchCompleter(Application::instance()->remoteData(), table, fields, field));
}

} // namespace

void BottleEntryPage::setUpReferenceFields()
{
    giveCompleter(m_ui->appellationLineEdit, "Appellation", {"Appellation_name"});
    giveCompleter(m_ui->denominationLineEdit, "DomaineChateau", {"DomaineChateau_name"});
    giveCompleter(m_ui->producteurLineEdit, "Producteur",
                  {"Company_name", "Company_address", "Company_phone", "Company_zip", "Company_city"});
    // The text is translated under the context "CaveWidget"; tr() would look it up under this
    // class and not find that entry.
    const QString example = QCoreApplication::translate("CaveWidget", "Example: %1");
    m_ui->appellationLineEdit->setLegend(example.arg("Alsace Pinot Gris, Bordeaux, ..."));
    m_ui->producteurLineEdit->setLegend(example.arg("Domaine des Marnes Blanches, ..."));
    m_ui->denominationLineEdit->setLegend(
        example.arg(QStringLiteral("D\u00e9lices d'Automne, Cuv\u00e9e Prestige, ...")));

    const auto finished = &QuickSearchLineEdit::editingFinished;
    connect(m_ui->appellationLineEdit, finished, this, &BottleEntryPage::verifLineEditAppellationSlot);
    connect(m_ui->producteurLineEdit, finished, this, &BottleEntryPage::verifLineEditProducteurSlot);
    connect(m_ui->denominationLineEdit, finished, this, &BottleEntryPage::verifLineEditDenominationSlot);
    // These boxes start with Return alone; checkListName() adds the end of editing once it has
    // complained.
    connect(m_ui->cb_lieudit->lineEdit(), &QLineEdit::returnPressed, this, &BottleEntryPage::verifComboboxLieuDitSlot);
    connect(m_ui->cb_fournisseur->lineEdit(), &QLineEdit::returnPressed, this,
            &BottleEntryPage::verifComboBoxFournisseurSlot);

    connect(m_ui->tb_add_appellation, &QToolButton::clicked, this, &BottleEntryPage::addAppellationSlot);
    connect(m_ui->tb_add_domainechateau, &QToolButton::clicked, this, &BottleEntryPage::addDenominationSlot);
    connect(m_ui->tb_add_prod, &QToolButton::clicked, this, &BottleEntryPage::addProducteurSlot);
    connect(m_ui->tb_add_lieudit, &QToolButton::clicked, this, &BottleEntryPage::addLocalitySlot);
    connect(m_ui->tb_add_four, &QToolButton::clicked, this, &BottleEntryPage::addProviderSlot);
    connect(m_ui->tb_mod_four, &QToolButton::clicked, this, &BottleEntryPage::modifyProviderSlot);
}

void BottleEntryPage::verifLineEditAppellationSlot(quint64 id)
{
    checkName(m_ui->appellationLineEdit, id, tr("The appellation does not exists, please add it."));
}

void BottleEntryPage::verifLineEditProducteurSlot(quint64 id)
{
    checkName(m_ui->producteurLineEdit, id, tr("This producer does not exist, please add it."));
}

void BottleEntryPage::verifLineEditDenominationSlot(quint64 id)
{
    checkName(m_ui->denominationLineEdit, id, tr("This denomination does not exists, please add it."));
}

void BottleEntryPage::verifComboboxLieuDitSlot()
{
    // showId() changes the box silently, so the search has to be started here. A false result can
    // also mean that nothing was checked; the text is selected for retyping only while a notice is
    // showing.
    if (checkListName(m_ui->cb_lieudit, tr("This locality does not exists. Please append it."),
                      &BottleEntryPage::verifComboboxLieuDitSlot))
        queryWineSearch();
    else if (m_notices.isVisible())
        m_ui->cb_lieudit->lineEdit()->selectAll();
}

void BottleEntryPage::verifComboBoxFournisseurSlot()
{
    checkListName(m_ui->cb_fournisseur, tr("This supplier does not exists. Please append it."),
                  &BottleEntryPage::verifComboBoxFournisseurSlot);
}

void BottleEntryPage::checkName(QuickSearchLineEdit *field, quint64 id, const QString &complaint)
{
    // After the change of focus that may have ended the editing, and the click behind it, are over.
    QTimer::singleShot(0, this, [=, this, text = field->text()] {
        // The text is the one from when editing ended. If a tile or a dialog has changed the field
        // since, or the page is hidden, the check no longer applies and is dropped.
        if (!isVisible() || field->text() != text)
            return;
        // An empty name is allowed here, and searches again because one criterion has gone. It is
        // firstRefusal() that insists on an appellation.
        if (id != 0 || text.trimmed().isEmpty()) {
            queryWineSearch();
            return;
        }
        // Brings the user back with the whole name selected, so that the next key replaces it.
        field->setFocus();
        field->selectAll();
        hint(complaint, complaintMs);
    });
}

/// Makes the entry that was typed current, or complains. From then on `check` also runs when the focus leaves.
bool BottleEntryPage::checkListName(Combopleter *box, const QString &complaint, Slot check)
{
    // A modal box, the complaint among them, ends the editing by taking the focus.
    if (QApplication::activeModalWidget() || box->view()->isVisible() || box->currentText().trimmed().isEmpty())
        return false;
    // Makes a typed name the current entry, as if it had been picked from the list. No signal goes
    // out, so any search is up to the caller.
    if (const quint64 id = typedId(box)) {
        showId(box, id);
        return true;
    }
    hint(complaint, complaintMs);
    // Without UniqueConnection each further complaint would add one more run of the check. That
    // flag works with pointers to member functions and not with lambdas, which is why the check is
    // passed as a Slot.
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, check, Qt::UniqueConnection);
    return false;
}

void BottleEntryPage::addAppellationSlot()
{
    appellation_form dialog(m_ui->appellationLineEdit->text());
    createRecord(dialog, m_ui->appellationLineEdit);
}

void BottleEntryPage::addDenominationSlot()
{
    domainechateau_form dialog(m_ui->denominationLineEdit->text());
    createRecord(dialog, m_ui->denominationLineEdit);
    if (dialog.id == 0)
        m_ui->denominationLineEdit->setFocus();
}

void BottleEntryPage::addProducteurSlot()
{
    producteur_form dialog(m_ui->producteurLineEdit->text());
    // Focus moves before the dialog opens, so the field has it whether or not a record is made.
    m_ui->producteurLineEdit->setFocus();
    createRecord(dialog, m_ui->producteurLineEdit);
}

void BottleEntryPage::addLocalitySlot()
{
    lieudit_form dialog(m_ui->cb_lieudit->currentText());
    if (!createEntry(dialog, m_ui->cb_lieudit))
        return;

    RemoteData &remote = *Application::instance()->remoteData();
    // Fetching the list can take long enough for the tab to be closed. After that no member may be
    // touched, m_ui included.
    const QPointer alive(this);
    const ListEntries localities = allLocalities(remote);
    if (!alive)
        return;
    if (remote.hasError())
        showMessageBox(remote.errorMessage());
    // The order matters: refilling drops the selection, the completer copies the new items, and
    // the new locality can be found by its id only once it is in the list.
    fillList(m_ui->cb_lieudit, localities);
    completeByWord(m_ui->cb_lieudit);
    showId(m_ui->cb_lieudit, dialog.id);
    queryWineSearch();
}

void BottleEntryPage::addProviderSlot()
{
    // Id 0 opens the form for a new supplier; modifyProviderSlot() passes an existing id instead.
    fournisseur_form dialog(0, m_ui->cb_fournisseur->currentText());
    if (createEntry(dialog, m_ui->cb_fournisseur)) {
        // The list is read again from the local database. No wine search follows, since the
        // supplier is not one of its criteria.
        loadSuppliers();
        showId(m_ui->cb_fournisseur, dialog.id);
    }
}

void BottleEntryPage::modifyProviderSlot()
{
    const quint64 id = typedId(m_ui->cb_fournisseur);
    if (id == 0) {
        hint(tr("No provider selected"), refusalMs);
        return;
    }
    const QVariantHash supplier = readSupplier(Application::instance()->database(), id);
    if (supplier.isEmpty())
        return;
    // A NULL or absent owner converts to 0 too, so only suppliers that belong to a user can be
    // edited.
    if (supplier.value("SystemUser_id").toULongLong() == 0) {
        hint(tr("You can edit only your providers"), refusalMs);
        return;
    }

    fournisseur_form dialog(id, {});
    // createEntry() is not used here because it empties the box when the dialog ends without a
    // record; a cancelled edit must leave the selected supplier in place.
    execCentredOver(dialog, *this);
    if (dialog.id != 0) {
        loadSuppliers();
        showId(m_ui->cb_fournisseur, dialog.id);
    }
}

/// Runs the dialog and shows its record in the field, which is emptied when there is none.
void BottleEntryPage::createRecord(ReferenceDialog &dialog, QuickSearchLineEdit *field)
{
    execCentredOver(dialog, *this);
    // Answers cached before the record was made cannot contain it, so they are dropped before the
    // field shows the new id.
    if (dialog.id != 0)
        field->clearCompleterCache();
    field->setId(dialog.id);
}

/// Runs the dialog. When it ends without a record, empties the box's text and returns false.
bool BottleEntryPage::createEntry(ReferenceDialog &dialog, Combopleter *box)
{
    execCentredOver(dialog, *this);
    if (dialog.id != 0)
        return true;
    // Clears the text but not the current index. typedId() still gives 0, because it trusts the
    // index only while the entry's text equals the box's.
    box->clearEditText();
    box->setFocus();
    return false;
}

void BottleEntryPage::hint(const QString &text, int msecs)
{
    m_notices.notify(QPixmap(":/img/i.png"), text, msecs);
}

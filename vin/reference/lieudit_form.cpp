/*
 * Lets the user enter a locality, with a name and an optional area, for PortalRecordDialog to
 * search for and insert on the portal. The base class drives the saving and calls record() for the
 * values.
 */
#include "lieudit_form.h"

#include "application.h"
#include "texthelpers.h"
#include "ui_lieudit_form.h"

lieudit_form::lieudit_form(const QString &name, QWidget *parent)
    : PortalRecordDialog(ReferenceKind::Locality, ":/img/stock.png", {480, 238}, parent),
      m_ui(std::make_unique<Ui::lieudit_form>())
{
    m_ui->setupUi(body());
    retranslate();
    // PortalRecordDialog::checkSendable() goes through this same list, so a line edit left out of
    // it would escape the check for characters that the portal cannot store.
    setFieldOrder({m_ui->le_nom, m_ui->le_sup});
    setNameField(m_ui->le_nom, name);
    QTimer::singleShot(0, this, &lieudit_form::treateAppellation);
}

// Defined here because destroying the unique_ptr needs the complete Ui type, which the header only
// declares.
lieudit_form::~lieudit_form() = default;

void lieudit_form::reportInsertFailure(const QString &error)
{
    showMessage(":/img/cancel.png", literalRichText(error), errorMs);
    hint(tr("Adding failure"), m_ui->le_nom);
}

QVariantHash lieudit_form::record() const
{
    // An empty or unreadable area becomes 0, and 0 or less is sent as a null value: "-3" is stored
    // as no area, not as -3.
    const double area = parseDecimal(m_ui->le_sup->text().trimmed()).value_or(0);
    return {{"LieuDit_name", name()}, {"LieuDit_superficie", area > 0 ? area : QVariant()}};
}

void lieudit_form::retranslate()
{
    setTitle(tr("Add a locality"));
    m_ui->retranslateUi(body());
}

/// A new locality is tied to no appellation, so the answer only tells the user early that the portal is away.
void lieudit_form::treateAppellation()
{
    RemoteData &remote = *Application::instance()->remoteData();
    remote.getFieldsFromTable("Appellation", {"Appellation.Appellation_name ", "Appellation.Appellation_id "}, {},
                              {"Appellation_name ASC"});
    if (remote.hasError())
        showMessage(":/img/cancel.png", literalRichText(remote.errorMessage()), errorMs);
}

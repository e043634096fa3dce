/*
 * Asks for a denomination's name, its single field, and returns it as the record's only column.
 */
#include "domainechateau_form.h"

#include "ui_domainechateau_form.h"

domainechateau_form::domainechateau_form(const QString &name, QWidget *parent)
    : PortalRecordDialog(ReferenceKind::Denomination, ":/img/stock.png", {480, 174}, parent),
      m_ui(std::make_unique<Ui::domainechateau_form>())
{
    m_ui->setupUi(body());
    // Comes after setupUi(), because it puts texts on the widgets made there.
    retranslate();
    setFieldOrder({m_ui->le_nom});
    setNameField(m_ui->le_nom, name);
}

domainechateau_form::~domainechateau_form() = default;

QVariantHash domainechateau_form::record() const
{
    return {{"DomaineChateau_name", name()}};
}

void domainechateau_form::retranslate()
{
    setTitle(tr("Add a denomination (domain, chateau, ...)"));
    m_ui->retranslateUi(body());
}

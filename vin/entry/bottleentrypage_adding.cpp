#include "bottleentrypage.h"

#include "application.h"
#include "noticebox.h"
#include "priceinput.h"
#include "ui_bottleentrypage.h"
#include "widgethelpers.h"
#include "winerecord.h"

#include <QMessageBox>
#include <QPointer>

namespace {

constexpr int acceptedFutureVintages = 5;
constexpr int longestKeeping = 499;
constexpr int mostBottles = 100;

QString typed(const QComboBox *box)
{
    return box->currentText().trimmed();
}

bool isIntegerWithin(const QString &text, int minimum, int maximum)
{
    bool isInteger = false;
    const int value = text.toInt(&isInteger);
    return isInteger && value >= minimum && value <= maximum;
}

bool isKeepingPeriod(const QString &text)
{
    return text.isEmpty() || isIntegerWithin(text, 0, longestKeeping);
}

} // namespace

void BottleEntryPage::pushButtonAddBottlesSlot()
{
    // The button stays disabled after a success, so that a second click adds nothing.
    const QPointer addButton(m_ui->pb_add_valider_bouteille);
    addButton->setEnabled(false);
    auto enableAdd = qScopeGuard([addButton] {
        if (addButton)
            addButton->setEnabled(true);
    });

    RemoteData &remote = *Application::instance()->remoteData();
    const bool connected = remote.isAlive();
    if (!addButton)
        return;
    if (!connected) {
        QMessageBox::warning(this, tr("Server disconnected"),
                             tr("You can not add bottles when you are not connected to the server"));
        return;
    }
    if (const std::optional<Refusal> refusal = firstRefusal())
        return refuse(*refusal);

    Bottle bottle = describedBottle();
    const WaitBox wait(m_notices, tr("Please wait..."));
    if (!fillBottleFromPortal(wineKeys(bottle), &bottle)) {
        m_ui->l_error_add_bouteille->setText(remote.errorMessage());
        bringIntoView(*m_ui->l_error_add_bouteille);
        return;
    }
    if (bottle.getVinId() == 0)
        return refuse({tr("This kind of wine does not yet exists in your data"), m_ui->appellationLineEdit});

    emit bottlesEntered(m_ui->le_nb_bout->text().toUInt(), bottle);
    enableAdd.dismiss();
}

std::optional<BottleEntryPage::Refusal> BottleEntryPage::firstRefusal() const
{
    const QString vintage = typed(m_ui->cb_millesime);
    const QString minimum = typed(m_ui->cb_gardemin);
    const QString maximum = typed(m_ui->cb_gardemax);
    const int latestVintage = QDate::currentDate().year() + acceptedFutureVintages;

    if (m_ui->appellationLineEdit->id() == 0)
        return Refusal{tr("Please select a valid appellation"), m_ui->appellationLineEdit};
    if (vintage.isEmpty())
        return Refusal{tr("Please select a vintage."), m_ui->cb_millesime};
    if (vintage != m_ui->cb_millesime->itemText(0) && !isIntegerWithin(vintage, oldestVintage, latestVintage))
        return Refusal{tr("Please select a valid vintage, or do not edit any one"), m_ui->cb_millesime};
    if (!isKeepingPeriod(minimum))
        return Refusal{tr("The minimum period of keeping must be zero or a positive integer lower than 500."),
                       m_ui->cb_gardemin};
    if (!isKeepingPeriod(maximum))
        return Refusal{tr("The maximum period of keeping must be zero or a positive integer lower than 500."),
                       m_ui->cb_gardemax};
    if (minimum.toInt() > maximum.toInt()) {
        return Refusal{
            tr("Error, the minimum period of keeping must be lower than (or equal to) the maximum period of keeping"),
            m_ui->cb_gardemin};
    }
    if (typedId(m_ui->cb_contenance) == 0)
        return Refusal{tr("Please select a valid format"), m_ui->cb_contenance};
    const std::optional<double> price = typedPrice(m_ui->le_prix->text());
    if (!price)
        return Refusal{tr("Please enter a valid price or do not enter any one."), m_ui->le_prix};
    // As in the field editor, so that the price can be edited afterwards.
    if (!isAcceptedPrice(*price)) {
        return Refusal{tr("Please enter a price between 0 and %1, or do not enter any one.").arg(highestPrice),
                       m_ui->le_prix};
    }
    if (!isIntegerWithin(m_ui->le_nb_bout->text(), 1, mostBottles))
        return Refusal{tr("Please select a valid quantity (between 1 and 100)"), m_ui->le_nb_bout};
    return {};
}

Bottle BottleEntryPage::describedBottle() const
{
    Bottle bottle;
    bottle.setAppellationId(m_ui->appellationLineEdit->id());
    bottle.setProducteurId(m_ui->producteurLineEdit->id());
    bottle.setDomaineId(m_ui->denominationLineEdit->id());
    bottle.setRobeId(typedId(m_ui->cb_couleur));
    bottle.setCruId(typedId(m_ui->cb_cru));
    bottle.setLieuDitId(typedId(m_ui->cb_lieudit));
    bottle.setContenanceId(typedId(m_ui->cb_contenance));
    bottle.setFournisseurId(typedId(m_ui->cb_fournisseur));
    bottle.setStorageId(m_ui->storageWid->selectedStorageId());
    bottle.setMillesime(typed(m_ui->cb_millesime).toInt());
    bottle.setGardeMin(typed(m_ui->cb_gardemin).toInt());
    bottle.setGardeMax(typed(m_ui->cb_gardemax).toInt());
    bottle.setBareCode(m_ui->le_code_barre->text().trimmed());
    bottle.setDateIn(m_ui->dte_dateIn->dateTime());
    bottle.setPrice(float(typedPrice(m_ui->le_prix->text()).value_or(0)));
    bottle.setComment(m_ui->te_comlibre->toPlainText().trimmed());
    return bottle;
}

void BottleEntryPage::refuse(const Refusal &refusal)
{
    m_ui->l_error_add_bouteille->setText(refusal.text);
    refusal.field->setFocus();
    // Also in the window's own scroll area, which the keyboard leaving the disabled Add button may have scrolled away.
    bringIntoView(*refusal.field);
    bringIntoView(*m_ui->l_error_add_bouteille);
}

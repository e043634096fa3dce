#include "application.h"
#include "caveswidget.h"
#include "cavewidget.h"
#include "cellarstorage.h"
#include "commandehistorique.h"
#include "exceptions.h"
#include "logger.h"
#include "orderwriter.h"
#include "requestrecap.h"
#include "transaction.h"
#include "ui_caveswidget.h"
#include "widgethelpers.h"

#include <algorithm>

void CavesWidget::connectOrderRequests(CaveWidget *tab, quint64 caveId)
{
    connect(tab, &CaveWidget::refreshBoutelementDisable, this, &CavesWidget::refreshBoutelementDisable_slot);
    connect(this, &CavesWidget::activBottles, tab, &CaveWidget::activBoutelement);
    connect(this, &CavesWidget::disableBottles, tab, &CaveWidget::deactivBoutelement);
    if (!cellarmanOfCave.isEmpty()) {
        if (cellarmanOfCave.contains(caveId))
            connect(tab, &CaveWidget::addToOrderRetrait, this, &CavesWidget::addBottleToCommandeRetrait);
        else
            connect(tab, &CaveWidget::addBottleToStoreRequest, this, &CavesWidget::addBottleToStoreRequest);
    }
    refreshBoutelementDisable_slot();
}

void CavesWidget::addBottleToStoreRequest(const QSet<quint64> &bottles)
{
    depositRequests.unite(bottles);
    if (orderTab && orderTab->orderType() == Transaction::Deposit)
        orderTab->updateBottleList(depositRequests);
}

void CavesWidget::addBottleToCommandeRetrait(quint64 id)
{
    // The tab sends a selection one id at a time; the form shows the whole of it once.
    withdrawalRequests.insert(id);
    if (orderTab && orderTab->orderType() == Transaction::Withdrawal)
        orderTab->updateBottleList(withdrawalRequests);
}

void CavesWidget::refreshBoutelementDisable_slot()
{
    emit disableBottles(QSet<quint64>(depositRequests).unite(withdrawalRequests));
}

void CavesWidget::historiqueCommande()
{
    if (!orderTab) {
        auto *tab = new CommandeHistorique;
        tab->requestRecap->database.setDatabase(Application::instance()->database());
        ui->tw_cave->addTab(tab, tr("Commande"));
        connect(tab->requestRecap, &RequestRecap::newDepot, this, &CavesWidget::nouvelleCommandeDepot);
        connect(tab->requestRecap, &RequestRecap::newRetrait, this, &CavesWidget::nouvelleCommandeRetrait);
        connect(tab->requestRecap, &RequestRecap::restoreBottle, this, &CavesWidget::restoreBottle);
        connect(tab->requestRecap, &RequestRecap::bottlesReceived, this, &CavesWidget::bottlesReceived);
        connect(tab->requestRecap, &RequestRecap::bottleReturned, this, &CavesWidget::bottleReturned);
        connect(tab, &CommandeHistorique::restoreBottle, this, &CavesWidget::restoreBottle);
        connect(tab, &CommandeHistorique::clearBottleToOrderDepot, this, &CavesWidget::clearBottleCommandeDepot);
        connect(tab, &CommandeHistorique::clearBottleToOrderRetrait, this, &CavesWidget::clearBottleCommandeRetrait);
        connect(tab, &CommandeHistorique::addTransact, this, &CavesWidget::addTransaction);
        orderTab = tab;
    }
    orderTab->requestRecap->refreshHistory();
    ui->tw_cave->setCurrentWidget(orderTab);
    // Opened from a cellars page scrolled down, the tab would show without its bar and its first lines.
    scrollToTopOf(*ui->tw_cave);
}

void CavesWidget::bottlesReceived(quint64 caveId)
{
    // The counts of the cellars page and an open tab of that cellar would otherwise wait for the next
    // synchronisation.
    refresh();
    rebuildCellarTab(caveId);
}

void CavesWidget::bottleReturned(quint64 bottleId)
{
    // As when the order was written: the cellars page and the open tab of the bottle's cellar, with its recap and
    // what it prints, count the bottle at once. That tab no longer holds it, since the order took it away.
    refresh();
    const CellarStorage storage(Application::instance()->database());
    const QList<quint64> open = cellarTabs.keys();
    const auto holding =
        std::ranges::find_if(open, [&](quint64 caveId) { return storage.isBottleInCellar(bottleId, caveId); });
    if (holding != open.end())
        rebuildCellarTab(*holding);
}

bool CavesWidget::closeOrderTab(QWidget *page)
{
    if (!page || page != orderTab)
        return false;
    ui->tw_cave->removeTab(ui->tw_cave->indexOf(page));
    page->hide();
    page->disconnect(this);
    page->deleteLater();
    orderTab = nullptr;
    return true;
}

void CavesWidget::nouvelleCommandeDepot()
{
    if (orderTab)
        orderTab->newOrder(depositRequests, Transaction::Deposit);
}

void CavesWidget::nouvelleCommandeRetrait()
{
    if (orderTab)
        orderTab->newOrder(withdrawalRequests, Transaction::Withdrawal);
}

void CavesWidget::restoreBottle(quint64 bottleId)
{
    emit activBottles({bottleId});
    if (withdrawalRequests.remove(bottleId)) {
        if (orderTab)
            orderTab->updateBottleList(withdrawalRequests);
    } else if (depositRequests.remove(bottleId)) {
        if (orderTab)
            orderTab->updateBottleList(depositRequests);
    } else {
        OrderWriter::restoreBottle(Application::instance()->database(), bottleId);
    }
}

void CavesWidget::clearBottleCommandeDepot()
{
    emit activBottles(depositRequests);
    depositRequests.clear();
    if (orderTab)
        orderTab->updateBottleList(depositRequests);
}

void CavesWidget::clearBottleCommandeRetrait()
{
    emit activBottles(withdrawalRequests);
    withdrawalRequests.clear();
    if (orderTab)
        orderTab->updateBottleList(withdrawalRequests);
}

void CavesWidget::addTransaction(const QString &address, const QString &address2, const QString &zip,
                                 const QString &city, const QString &comment)
{
    auto *tab = qobject_cast<CommandeHistorique *>(sender());
    if (!tab)
        return;
    const int kind = tab->orderType();
    if (kind != Transaction::Deposit && kind != Transaction::Withdrawal)
        qFatal("Unsupported transaction type");
    QSet<quint64> &requests = kind == Transaction::Deposit ? depositRequests : withdrawalRequests;

    const QSet<quint64> gone =
        QSet<quint64>(requests).subtract(OrderWriter::existing(Application::instance()->database(), requests));
    requests.subtract(gone);
    const OrderRequest request{tab->cellarmanId(), uint(kind), comment, address, address2, zip, city};
    try {
        OrderWriter(tab->requestRecap->database).write(request, requests);
    } catch (const GenericException &failure) {
        LogSite(__FILE__, __LINE__, defaultLogger()).error("Failed to insert the transaction: %s", failure.what());
        tab->updateBottleList(requests);
        tab->orderFailed(QString::fromUtf8(failure.what()));
        return;
    }
    const QSet<quint64> ordered = std::exchange(requests, {});
    tab->requestRecap->refreshHistory();
    tab->clearComment();
    tab->updateBottleList({});
    tab->orderWritten();
    // The ordered bottles have left their cellars: the counts of the cellars page and the open tabs of those
    // cellars, with their recap and what they print, follow at once.
    refresh();
    rebuildTabsShowing(ordered);
}

void CavesWidget::dropUnsentOrderBottles()
{
    // The orders tab is closed at the end of the synchronisation, with the cellar tabs.
    orderTab = nullptr;
    QSet<quint64> unsent;
    for (QSet<quint64> *requests : {&depositRequests, &withdrawalRequests}) {
        const QSet<quint64> dropped = OrderWriter::unsent(Application::instance()->database(), *requests);
        requests->subtract(dropped);
        unsent.unite(dropped);
    }
    if (!unsent.isEmpty())
        emit activBottles(unsent);
}

void CavesWidget::forgetOrderBottles()
{
    emit activBottles(QSet<quint64>(depositRequests).unite(withdrawalRequests));
    depositRequests.clear();
    withdrawalRequests.clear();
}

#pragma once

#include "message.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class CaveWidget;
class CommandeHistorique;
class DashboardPanel;
class QKeyEvent;
class QSignalMapper;
class SynchroThread;

namespace Ui {
class CavesWidget;
}

/// The home page: the login, the synchronisation, the cellars with the dashboard and one tab per opened cellar, adding
/// a cellar and consuming bottles by their tags. Its slots are in one file per topic; they gather the input, call a
/// class that needs no window, and show the outcome.
class CavesWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { UpdatePage, LoginPage, CellarsPage, AddCellarPage, BatchConsumptionPage };

    explicit CavesWidget(QWidget *parent = nullptr);
    ~CavesWidget() override;

    Page currentPage() const;
    bool isSynchronising() const { return syncThread != nullptr; }
    /// The start-up found the local file unusable, or failed to read it: the window closes, and the program ends with
    /// a failure status.
    bool startupFailed() const { return startupFailure; }
    /// Starts a final synchronisation, or finds the one that runs; false when there is no profile to synchronise.
    bool synchroniseBeforeClose();

public slots:
    // caveswidget_orders.cpp
    void addBottleToStoreRequest(const QSet<quint64> &bottles);
    void addBottleToCommandeRetrait(quint64 id);
    void refreshBoutelementDisable_slot();
    void restoreBottle(quint64 bottleId);
    void clearBottleCommandeDepot();
    void clearBottleCommandeRetrait();
    void addTransaction(const QString &address, const QString &address2, const QString &zip, const QString &city,
                        const QString &comment);

signals:
    /// Never emitted: a tag reaches a cellar tab by a direct call.
    void detected(const QString &serial);
    /// The end of a synchronisation, once everything that follows it is done.
    void synchroend();
    void close_me();
    /// The tiles of these bottles are available again, or held by an order being prepared.
    void activBottles(const QSet<quint64> &bottles);
    void disableBottles(const QSet<quint64> &bottles);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool hasHeightForWidth() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // caveswidget_startup.cpp
    void initSlot();
    void pb_demarrer_slot();
    void verif_version();
    void pb_viewnotice_slot();

    // caveswidget_cellars.cpp
    void refresh();
    void goToHome_slot();
    void goToFaq_slot();
    void getServerInfo_slot();

    // caveswidget_sync.cpp
    void pb_maj_slot();
    void beginNewAction(const QString &action);
    void incValue();
    void endOK();
    void endNOK();
    void delete_syncth_slot();
    void pb_majnok_slot();
    void disconnect_slot();

    // caveswidget_tabs.cpp
    void openCave_Clicked(const QString &caveInfo);
    bool showFiche(const QString &caveinfo);
    void tabCloseRequested_slot(int tabIdx);
    void caveDeleted_slot(quint64 caveId);
    void detect_tag(const QString &serial);
    void detectionRedirected(const QString &serial);
    /// Bottles came into this cellar, or left it: its open tab reads it again.
    void rebuildCellarTab(quint64 caveId);

    // caveswidget_consumption.cpp
    void pb_conso_slot();
    void consom(const QString &serial);
    void currentIndexChanged_slot(int index);
    void pb_conso_term_slot();

    // caveswidget_addcellar.cpp
    void pb_add_valider_slot();

    // caveswidget_orders.cpp
    void historiqueCommande();
    void bottlesReceived(quint64 caveId);
    void bottleReturned(quint64 bottleId);
    void nouvelleCommandeDepot();
    void nouvelleCommandeRetrait();

    // caveswidget.cpp
    void refresh_name(const QString &name);
    void pb_majcave_slot();
    void pb_addcave_slot();
    void pb_backmaj_slot();
    void close_ask();

private:
    friend class pc;

    // caveswidget.cpp
    void setPage(Page page);
    void setLoginEnabled(bool enabled);
    void dressLinks();
    void arrangeDashboardColumns();
    /// Shows or leaves out the logo below the origin chart, by the room the cellar column has.
    void fitCellarsLogo(QObject *watched);

    // caveswidget_startup.cpp
    /// Shows why the login failed and gives the controls back.
    void refuseLogin(const QString &reason, QWidget *focus);
    void failStartup();

    // caveswidget_cellars.cpp
    void showConsumeNotice(int count);
    void addStockGraph();
    void addOriginChart(quint64 userId);
    void showReleaseNotes();

    // caveswidget_sync.cpp
    QString localDatabaseVersion() const;
    /// Every tab but the home tab: their cellars may have new ids, or belong to someone else.
    void closeTabsAfterSynchronisation();
    void finishSynchronisation();
    void finishSignOut();

    // caveswidget_tabs.cpp
    QString cellarOfTag(const QString &serial) const;
    void openCellarTab(quint64 caveId, const uint &shownStates);
    CaveWidget *currentCellarTab() const;
    /// Hands a tag to the tab of the cellar that holds its bottle, unless that is the tab that refused it.
    void routeToCellarOfTag(const QString &serial, const CaveWidget *refusing);
    /// Rebuilds the open tabs that show any of these bottles, whose rows have changed.
    void rebuildTabsShowing(const QSet<quint64> &bottles);

    // caveswidget_orders.cpp
    /// Lets the tab send its bottles to the collection of their kind, when the user has a cellarman.
    void connectOrderRequests(CaveWidget *tab, quint64 caveId);
    /// Bottles never sent get new ids from a synchronisation: they leave the collections before it starts.
    void dropUnsentOrderBottles();
    /// At sign-out nothing collected stays for the next user.
    void forgetOrderBottles();
    /// True when the page was the orders tab, which is then closed.
    bool closeOrderTab(QWidget *page);

    std::unique_ptr<Ui::CavesWidget> ui;
    bool disconnecting = false;
    /// Set once the start-up has shown the login, synchronisation or cellars page; until then tags are ignored.
    bool firstPageChosen = false;
    /// The start-up's timer ran out before the window was shown.
    bool startupWaitsForWindow = false;
    bool startupFailure = false;
    SynchroThread *syncThread = nullptr;
    int closing = 0;
    Message infoMessage;
    Message message;
    /// Maps the cellar buttons to their CaveInfo; a new one for each rebuild of the cellars page.
    QSignalMapper *cellarMapper = nullptr;
    QHash<quint64, CaveWidget *> cellarTabs;
    QPointer<CommandeHistorique> orderTab;
    QHash<quint64, quint64> cellarmanOfCave;
    QSet<quint64> depositRequests;
    QSet<quint64> withdrawalRequests;
    DashboardPanel *dashboard = nullptr;
    /// The height of the cellar column when its logo was left out; the logo comes back only in a taller one.
    int logoLeftOutAt = -1;

    /// endOK() and endNOK() turn the event loop, so the thread's last signal may come in the middle of them.
    int syncEndings = 0;
    bool syncThreadEnded = false;
};

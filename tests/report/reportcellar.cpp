/*
 * Fills a database with a known cellar and opens it in a tab, then reads and drives that tab as a
 * user would. The constructor writes the rows and keeps their ids in public members; open() builds
 * the tab from them. Until open() has been called there is no tab, so the menu, tile and selection
 * helpers must not be used.
 */
#include "reportcellar.h"

#include "application.h"
#include "boutelement.h"
#include "testing.h"

#include <QPushButton>

ReportCellar::ReportCellar(const QString &cellarName, const QString &tableWineName)
{
    UserProfile user;
    user.id = DatabaseFixture::userId;
    user.login = "alice";
    // Makes the user known to the application directly, with no sign-in, under the same id as the
    // owner of the supplier below.
    Application::instance()->remoteData()->setUser(user);

    cellar = db.addCellar(cellarName);
    rack = db.addStorage(cellar.rootId, "Rack A");
    supplier = db.insert("Fournisseur", {{"Company_name", "Caves Martin"},
                                         {"Company_city", "Beaune"},
                                         {"Company_phone", "03 80 22 00 00"},
                                         {"SystemUser_id", DatabaseFixture::userId}});
    // Added with the fixture's default values alone, which is what makes the three bottles
    // identical.
    for (int i = 0; i < 3; ++i)
        margaux << db.addBottle(rack);
    chablis = db.addBottle(rack, {{"Vin_id", 2},
                                  {"Vin_millesime", 2020},
                                  {"Appellation_name", "Chablis"},
                                  {"DomaineChateau_name", "Domaine Laroche"},
                                  {"Provenance_fullName", "France>Bourgogne>Chablis"},
                                  {"Couleur_name", "Blanc sec"},
                                  {"Couleur_rvb", "E9B502"},
                                  {"Bouteille_gardeMin", 2},
                                  {"Bouteille_gardeMax", 10},
                                  {"Bouteille_prix", 20},
                                  {"Bouteille_dEntree", "2026-01-15 09:00:00"}});
    // Stored at the root of the cellar and not in the rack. It covers the bare cases, with no
    // estate, no colour and a price of 0, and the full ones: a supplier, a barcode, a comment on
    // two lines, and two grapes written as id@@@name and separated by £££.
    tableWine = db.addBottle(cellar.rootId, {{"Vin_id", 3},
                                             {"Vin_millesime", 2020},
                                             {"Appellation_name", tableWineName},
                                             {"DomaineChateau_name", ""},
                                             {"Provenance_fullName", "France"},
                                             {"Couleur_id", 0},
                                             {"Couleur_name", ""},
                                             {"Couleur_rvb", ""},
                                             {"Bouteille_gardeMin", 10},
                                             {"Bouteille_gardeMax", 20},
                                             {"Bouteille_prix", 0},
                                             {"Fournisseur_id", supplier},
                                             {"Cepage_list", "7@@@Merlot£££9@@@Cabernet franc"},
                                             {"Bouteille_EAN13", "3760123456789"},
                                             {"Bouteille_comment", "Bought at the fair\nopen in 2030"}});
    // The exit date is what marks this bottle as drunk.
    pomerol = db.addBottle(
        rack, {{"Vin_id", 4}, {"Appellation_name", "Pomerol"}, {"Bouteille_dSortie", "2025-06-10 20:00:00"}});
}

// Members go in reverse order of declaration, so the tab is destroyed before the database it was
// opened on.
ReportCellar::~ReportCellar() = default;

void ReportCellar::open(const QHash<quint64, quint64> &cellarmen)
{
    m_tab = std::make_unique<CaveWidget>(cellar.id, AllKeepingStates, cellarmen);
    m_tab->resize(1280, 860);
    m_tab->show();
    dismissMessages();
    // Objects released with deleteLater() normally wait for the event loop. Deleting them now
    // keeps the searches below from finding widgets that are already discarded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ReportCellar::menuEntries() const
{
    QStringList entries;
    // The entries share one object name, so they are told apart by their text and come in the
    // order in which the search finds them.
    for (const QPushButton *button : child(m_tab.get(), "w_menucaveelement")->findChildren<QPushButton *>("mi_link")) {
        // Asks whether the entry would show if the tab did, so the answer does not depend on the
        // tab being on the screen.
        if (button->isVisibleTo(m_tab.get()))
            entries << button->text();
    }
    return entries;
}

// Gives null when the bottle has no tile or its tile is hidden; callers have to check before they
// click.
boutelement *ReportCellar::tile(quint64 id) const
{
    for (boutelement *found : m_tab->findChildren<boutelement *>()) {
        if (found->bottleId() == id && found->isVisible())
            return found;
    }
    return nullptr;
}

void ReportCellar::select(const QList<quint64> &ids)
{
    for (qsizetype index = 0; index < ids.size(); ++index) {
        // Waits for the tile, which may not be shown yet. It is looked up again for the click and
        // not kept from one step to the next.
        TRY_VERIFY(tile(ids[index]));
        // The first click is plain and starts a new selection; the others add to it. For three ids
        // that is one plain click and two with Control.
        click(tile(ids[index]), index == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    // Compares sets, so the order of the ids does not matter. With an empty list nothing is
    // clicked, and this passes only if nothing was selected. A failure leaves this method alone:
    // the calling test is marked as failed but goes on.
    QCOMPARE(m_tab->selectedBottleIds(), Cave::IdSet(ids.begin(), ids.end()));
}

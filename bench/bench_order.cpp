/*
 * Times an order that moves bottles from a cellarman's cellar to an own one, through the widgets
 * of the cellars page. The preparation writes the cellarman and the second cellar straight to the
 * local database, then opens the page, its orders tab and a new order, in that sequence, because
 * the measured part works on all of them. That part fills the order, validates it, sets the
 * cellarman's answer with an UPDATE and accepts it on the request's card.
 */
#include "application.h"
#include "bench.h"
#include "caveswidget.h"
#include "checkedsql.h"
#include "commandehistorique.h"
#include "requestrecap.h"
#include "testing.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

/// A tenth of a cellar kept by a cellarman, collected one id at a time, ordered back, processed by him and accepted
/// into an own cellar.
void orderBack(Bench &bench)
{
    bench.stop(); // no synchronisation at start-up
    QSqlDatabase &database = Application::instance()->database();
    runSql(database, "INSERT INTO Caviste (Caviste_name) VALUES ('Les Chais')");
    runSql(database, "UPDATE Cave SET Caviste_id = (SELECT MAX(Caviste_id) FROM Caviste) WHERE Cave_id = ?",
           {bench.cellarId()});
    runSql(database, "INSERT INTO Cave (Cave_name, syncState) VALUES ('At home', 1)");
    // Relies on the cellar inserted just above having the highest id.
    const quint64 own = sqlValue(database, "SELECT MAX(Cave_id) FROM Cave").toULongLong();
    runSql(database,
           "INSERT INTO ElementDeRangement (ElementDeRangement_desc, Cave_id, syncState) "
           "VALUES ('At home', ?, 1)",
           {own});

    QList<quint64> ids;
    // A cellar of 1000 gives at most 100 ids, one of 10,000 at most 1000. The ORDER BY keeps the
    // choice the same from run to run.
    QSqlQuery present = runSql(database,
                               "SELECT Bouteille_id FROM Bouteille WHERE Bouteille_dSortie IS NULL "
                               "ORDER BY Bouteille_id LIMIT ?",
                               {bench.bottles() / 10});
    while (present.next())
        ids << present.value(0).toULongLong();

    CavesWidget home;
    home.resize(1280, 800);
    home.show();
    const auto *welcome = child<QLabel>(&home, "labelWelcome");
    // The welcome text serves as the sign that the page has filled itself; the calls below wait
    // for it.
    Bench::require(QTest::qWaitFor([&] { return !welcome->text().isEmpty(); }, patienceMs), "open the cellars page");
    QMetaObject::invokeMethod(&home, "historiqueCommande", Qt::DirectConnection);
    auto *orders = home.findChild<CommandeHistorique *>();
    Bench::require(orders != nullptr, "open the orders tab");
    QMetaObject::invokeMethod(&home, "nouvelleCommandeRetrait", Qt::DirectConnection);

    bench.measure([&] {
        for (const quint64 id : std::as_const(ids))
            home.addBottleToCommandeRetrait(id);
        QCoreApplication::processEvents();
        child<QRadioButton>(orders, "radioButtonNoDelivery")->setChecked(true);
        child<QPushButton>(orders, "pb_valider")->click();
        // Plays the cellarman's side behind the back of the widgets, so refreshHistory() has to
        // follow before a card is looked up.
        runSql(database, "UPDATE `Transaction` SET Transaction_destStatus = 3");
        orders->requestRecap->refreshHistory();
        QWidget *card = child(orders, "scrollAreaRequest")->layout()->itemAt(0)->widget();
        auto *cellars = child<QComboBox>(card, "cb_cave");
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the next line emits it.
        cellars->setCurrentIndex(1);
        emit cellars->activated(1);
    });
    const int copies = sqlValue(database,
                                "SELECT COUNT(*) FROM Bouteille JOIN ElementDeRangement USING (ElementDeRangement_id) "
                                "WHERE Cave_id = ?",
                                {own})
                           .toInt();
    Bench::require(copies == ids.size(), "accept every bottle");
}

const BenchCase order("order", 20, orderBack);

} // namespace

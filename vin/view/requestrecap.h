#pragma once

#include "message.h"
#include "orderdatabase.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class Bottle;
class LigneCommande;
class QListWidgetItem;
class QSplitter;
class Transaction;
class TransactionElement;

namespace Ui {
class RequestRecap;
}

/// The history page of the orders tab: a card per pending order, the summary of the selected one (its bottles, its
/// cellarman, its address and its comment), and the user's answers on reception, which it writes.
class RequestRecap : public QWidget
{
    Q_OBJECT

public:
    explicit RequestRecap(QWidget *parent = nullptr);
    ~RequestRecap() override;

    /// The connection and the factories of the order records; the home page gives it the application's connection.
    Database database;

    /// Rebuilds the history from the database; afterwards no card is selected.
    void refreshHistory();
    Transaction selectedTransaction() const;
    void clearSummary();

signals:
    void newDepot();
    void newRetrait();
    /// A whole order was accepted.
    void updateDashboard();
    /// Bottles of an order came into this own cellar, whole or one at a time.
    void bottlesReceived(quint64 cellarId);
    /// A bottle was taken out of a written order.
    void restoreBottle(quint64 id);
    /// That bottle is back in its cellar: its line is out of the order, and the change is stored.
    void bottleReturned(quint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void selectionToggled(bool selected);
    void refuseTransaction();
    void acceptTransaction();
    void storeBottle();
    void cancelBottle();
    void transactionModified();
    void transactionRemoved();
    void bottleModified(quint64 id);
    void bottleRemoved(quint64 id);

private:
    void addTransactionElement(Transaction &order);
    void showSummary(const Transaction &order);
    void fillSummaryLines(Transaction &order);
    /// Builds the lines that are in view and not built yet.
    void realiseLines();
    /// The last row before `before` that shows that bottle, or -1.
    int rowOf(quint64 bottleId, int before) const;
    void rebuildLine(Transaction &order, quint64 bottleId);
    void disposeLine(int row);
    void removeCard(TransactionElement *card);
    /// Runs one answer of the user in one database transaction, then shows its outcome. The lines of the summary are
    /// rebuilt once, at the end, and never inside the signal of one of them.
    bool answer(TransactionElement *card, const std::function<void()> &work);
    void popup(const QString &text, const QString &details);

    std::unique_ptr<Ui::RequestRecap> ui;
    /// One copy of each card's order, which reports every change. Held by pointer: a hash moves its values.
    QHash<TransactionElement *, Transaction *> m_orders;
    QPointer<TransactionElement> m_current;
    QPointer<TransactionElement> m_selected;
    Message m_message;

    bool m_answering = false;
    bool m_summaryStale = false;
    QSet<quint64> m_changedBottles;

    /// The order whose bottles the summary shows, and the room of one line.
    std::unique_ptr<Transaction> m_summaryOrder;
    QSize m_lineHint;
    QTimer m_realise;

    /// Widens the history to its cards' liking once after each refresh, as far as the summary leaves room.
    void fitHistory();
    QSplitter *m_splitter = nullptr;
    bool m_historyToFit = false;
};

/*
 * Keeps a list of cards for the pending orders, shows the lines of the selected one, and writes
 * the user's answers. For each card refreshHistory also keeps an own copy of the order in
 * m_orders, and the signals of these copies report changes back to the page. A click on a card or
 * on a line goes through answer, which runs the work in one database transaction. Meanwhile the
 * slots only note what changed, and the summary is redrawn after the commit. m_selected is the
 * card whose lines are shown; m_current is set just while a card's own signal is handled.
 */
#include "requestrecap.h"

#include "bottle.h"
#include "checkedsql.h"
#include "exceptions.h"
#include "lignecommande.h"
#include "orderreception.h"
#include "transaction.h"
#include "transactionelement.h"
#include "ui_requestrecap.h"

#include <QScrollBar>
#include <QSplitter>

namespace {

constexpr int scrollMargin = 8;
constexpr int messageMs = 2000;
constexpr int commentHeight = 90;

constexpr int defaultLineHeight = 60;
/// What the history takes beyond its least width when the window has room: the cards' text on fewer lines.
constexpr int cardTextRoom = 120;

/// Gone at the next turn of the event loop: it may be the sender of the signal being handled.
void dispose(QObject *object, QObject *receiver)
{
    // Until its deletion the object could still emit; without this, its signals would reach a page
    // that has already forgotten it.
    object->disconnect(receiver);
    if (auto *widget = qobject_cast<QWidget *>(object))
        widget->hide();
    object->deleteLater();
}

} // namespace

// The widgets of the form are moved into a splitter, and every event that may bring unbuilt lines
// into view is tied to one timer.
RequestRecap::RequestRecap(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::RequestRecap>())
{
    ui->setupUi(this);
    connect(ui->pushButtonStore, &QPushButton::clicked, this, &RequestRecap::newDepot);
    connect(ui->pushButtonWithdraw, &QPushButton::clicked, this, &RequestRecap::newRetrait);

    m_splitter = new QSplitter(Qt::Horizontal);
    QSplitter *splitter = m_splitter;
    splitter->setChildrenCollapsible(false);
    // Adding a widget to the splitter takes it out of the form's own layout. The order matters:
    // index 0 is the history and index 1 the summary, as fitHistory expects.
    splitter->addWidget(ui->groupBoxHistory);
    splitter->addWidget(ui->widgetRight);
    splitter->setStretchFactor(1, 1);
    // The bottles take the room; the comment is a few lines.
    ui->verticalLayout_3->setStretch(0, 1);
    ui->plainTextEditComment->setMaximumHeight(commentHeight);
    ui->horizontalLayout->addWidget(splitter);
    ui->horizontalLayout->setContentsMargins({}); // the orders tab has its own

    m_message.setWindowModality(Qt::ApplicationModal);
    m_message.setWindowFlags(Qt::SplashScreen);

    m_lineHint = QSize(0, defaultLineHeight);
    // A single shot of zero milliseconds merges a burst of scroll, range and resize events into
    // one pass of realiseLines, once the pending events are handled.
    m_realise.setSingleShot(true);
    connect(&m_realise, &QTimer::timeout, this, &RequestRecap::realiseLines);
    const auto realiseSoon = [this] { m_realise.start(0); };
    connect(ui->listWidgetSummary->verticalScrollBar(), &QScrollBar::valueChanged, this, realiseSoon);
    connect(ui->listWidgetSummary->verticalScrollBar(), &QScrollBar::rangeChanged, this, realiseSoon);
    ui->listWidgetSummary->viewport()->installEventFilter(this); // a new width may wrap the names anew
}

// It only watches: the resize is passed on, so the viewport still handles it.
bool RequestRecap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == ui->listWidgetSummary->viewport())
        m_realise.start(0);
    return QWidget::eventFilter(watched, event);
}

// The copies have no owner but the hash, so they are deleted here. The cards are descendants of
// this widget and go with it.
RequestRecap::~RequestRecap()
{
    for (Transaction *order : std::as_const(m_orders))
        delete order;
}

void RequestRecap::refreshHistory()
{
    QLayout *history = ui->verticalLayout_4;
    // The last item of the layout stays, because addTransactionElement inserts each card before
    // it. With three cards the count is 4, and the item at index 0 is taken three times.
    for (int count = history->count() - 1; count > 0; --count) {
        QLayoutItem *item = history->takeAt(0);
        if (QWidget *card = item->widget())
            dispose(card, this);
        // takeAt gives up the layout item but not its widget, so the two are freed separately.
        delete item;
    }
    for (Transaction *order : std::as_const(m_orders))
        dispose(order, this);
    m_orders.clear();
    // The disposed cards live until the event loop turns, so the guarded pointers would not be
    // null yet and must be reset by hand.
    m_selected = nullptr;
    m_current = nullptr;
    clearSummary();

    database.transactionFactory()->forEachPending([this](Transaction &order) { addTransactionElement(order); });
    // The cards' room, their scroll bar and the frame, so that no card is cut.
    ui->verticalLayout_4->activate();
    ui->scrollArea->setMinimumWidth(ui->scrollAreaRequest->minimumSizeHint().width() + scrollMargin
                                    + ui->scrollArea->verticalScrollBar()->sizeHint().width()
                                    + 2 * ui->scrollArea->frameWidth());
    // The splitter has no useful sizes while the page is hidden. The flag then waits for
    // showEvent, which calls fitHistory again.
    m_historyToFit = true;
    if (isVisible())
        fitHistory();
}

void RequestRecap::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitHistory();
}

void RequestRecap::fitHistory()
{
    if (!m_historyToFit)
        return;
    // Cleared before the work, so that later shows of the page keep a width that the user has
    // dragged.
    m_historyToFit = false;
    // The cards as wide as they like where the window has room; in a small one the summary keeps what its lines need.
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int liked = ui->groupBoxHistory->minimumSizeHint().width() + cardTextRoom;
    // With a total of 900, a liking of 420 and a summary that needs 600, the history gets min(420,
    // 300) = 300. A history that is already wider is left alone: this only widens.
    const int wanted = std::min(liked, total - ui->widgetRight->minimumSizeHint().width());
    if (sizes.value(0) < wanted)
        m_splitter->setSizes({wanted, total - wanted});
}

void RequestRecap::addTransactionElement(Transaction &order)
{
    auto *card = new TransactionElement(this);
    card->setTransaction(order);
    connect(card, &TransactionElement::selectionToggled, this, &RequestRecap::selectionToggled);
    connect(card, &TransactionElement::refuse, this, &RequestRecap::refuseTransaction);
    connect(card, &TransactionElement::accept, this, &RequestRecap::acceptTransaction);

    // The card holds its own order, so this is a second object for the same record. The page
    // listens to this one, and transactionRemoved finds the card again by its address.
    auto *copy = new Transaction(order);
    if (Transaction *replaced = m_orders.value(card))
        dispose(replaced, this);
    m_orders.insert(card, copy);
    connect(copy, &Transaction::modified, this, &RequestRecap::transactionModified);
    connect(copy, &Transaction::removed, this, &RequestRecap::transactionRemoved);
    connect(copy, &Transaction::bottleModified, this, &RequestRecap::bottleModified);
    connect(copy, &Transaction::bottleRemoved, this, &RequestRecap::bottleRemoved);

    // Before the last item of the layout, so the cards keep the order in which they are read.
    ui->verticalLayout_4->insertWidget(ui->verticalLayout_4->count() - 1, card);
    card->show(); // counted by the width of the history below
}

Transaction RequestRecap::selectedTransaction() const
{
    return m_selected ? m_selected->transaction() : Transaction();
}

void RequestRecap::clearSummary()
{
    // Reset first: removing rows may move the scroll bar and start the timer, and realiseLines
    // does nothing without an order.
    m_summaryOrder.reset();
    // From the last row up, so that a removal does not shift the rows still to come.
    for (int row = ui->listWidgetSummary->count() - 1; row >= 0; --row)
        disposeLine(row);
    ui->lineEditCellarman->clear();
    ui->lineEditAddress->clear();
    ui->plainTextEditComment->clear();
}

// The list finds a line's widget by its item, so the widget is fetched before the item is deleted.
// A row that has not been in view yet has no widget.
void RequestRecap::disposeLine(int row)
{
    QListWidgetItem *item = ui->listWidgetSummary->item(row);
    if (QWidget *line = ui->listWidgetSummary->itemWidget(item))
        dispose(line, this);
    delete ui->listWidgetSummary->takeItem(row);
}

// Runs for both directions of the toggle, but a deselected card changes neither m_selected nor the
// summary.
void RequestRecap::selectionToggled(bool selected)
{
    auto *card = qobject_cast<TransactionElement *>(sender());
    m_current = card;
    if (selected && card) {
        m_selected = card;
        const Transaction order = card->transaction();
        // Deselecting another card emits its signal at once and enters this slot again. That
        // nested call leaves m_orders untouched, so the iterator stays valid.
        for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
            if (it.key() != card && it.value()->id() != order.id())
                it.key()->setSelected(false);
        }
        showSummary(order);
    }
    m_current = nullptr;
}

void RequestRecap::showSummary(const Transaction &order)
{
    clearSummary();
    if (order.type() == Transaction::Withdrawal) {
        ui->lineEditAddress->setEnabled(true);
        // A null address means that the bottles are fetched on site; an empty one that is not null
        // goes to the other branch. There the parts A, B, C and D give "A B - C D".
        if (order.address().isNull()) {
            ui->lineEditAddress->setText(tr("Removal on site"));
        } else {
            QString address = order.address();
            if (!order.address2().isEmpty())
                address += ' ' + order.address2();
            ui->lineEditAddress->setText(address + " - " + order.zip() + ' ' + order.city());
        }
    } else {
        ui->lineEditAddress->setEnabled(false);
    }
    ui->plainTextEditComment->setPlainText(order.comment());
    ui->lineEditCellarman->setText(order.cellarman().name());
    // After setText the cursor is at the end, and a long text would show its tail; position 0
    // shows its beginning.
    ui->lineEditCellarman->setCursorPosition(0);
    ui->lineEditAddress->setCursorPosition(0);

    // Reached when bottleModified selects the card in the middle of an answer. The text fields are
    // already filled; the flag makes answer call this method again for the lines.
    if (m_answering) {
        m_summaryStale = true; // built once the answer is written
        return;
    }
    Transaction shown(order);
    fillSummaryLines(shown);
}

void RequestRecap::fillSummaryLines(Transaction &order)
{
    // Set before realiseLines, which returns at once without it and hands this order to each line
    // it builds.
    m_summaryOrder = std::make_unique<Transaction>(order);
    // The inner join leaves out lines whose bottle no longer exists. Each row gives a light list
    // item; its widget is built only when it comes into view.
    QSqlQuery rows = runSql(database.database(),
                            "SELECT Bouteille.Bouteille_id AS id, " + lineColumns()
                                + " FROM BouteilleTransaction INNER JOIN Bouteille"
                                  " ON BouteilleTransaction.Bouteille_id = Bouteille.Bouteille_id"
                                  " WHERE Transaction_id = ? ORDER BY BouteilleTransaction_id",
                            {order.id()});
    while (rows.next())
        ui->listWidgetSummary->addItem(newLineItem(rows.value("id").toULongLong(), rows, m_lineHint));
    realiseLines();
}

// The row `before` itself is excluded, so a caller can pass the last hit to find the next one
// further up.
int RequestRecap::rowOf(quint64 bottleId, int before) const
{
    for (int row = before - 1; row >= 0; --row) {
        if (lineBottleId(*ui->listWidgetSummary->item(row)) == bottleId)
            return row;
    }
    return -1;
}

void RequestRecap::realiseLines()
{
    if (!m_summaryOrder)
        return;
    ::realiseLines(*ui->listWidgetSummary, m_lineHint, [this](Bottle &bottle) {
        auto *line = new LigneCommande(*m_summaryOrder, bottle);
        connect(line, &LigneCommande::store, this, &RequestRecap::storeBottle);
        connect(line, &LigneCommande::cancel, this, &RequestRecap::cancelBottle);
        return line;
    });
    // The summary keeps the room of a whole line, so that its boxes are never scrolled out of sight.
    QListWidget *list = ui->listWidgetSummary;
    list->setMinimumWidth(m_lineHint.width() + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth());
}

// A bottle can stand on several rows. If it is on rows 2 and 5 of 8, the search from 8 gives 5,
// the search from 5 gives 2, and the next gives -1. Each new item goes back to the row of the old
// one, so the rows above keep their numbers.
void RequestRecap::rebuildLine(Transaction &order, quint64 bottleId)
{
    for (int row = rowOf(bottleId, ui->listWidgetSummary->count()); row >= 0; row = rowOf(bottleId, row)) {
        disposeLine(row);
        QSqlQuery query(database.database());
        query.prepare("SELECT " + lineColumns() + " FROM Bouteille WHERE Bouteille_id = ?");
        query.addBindValue(bottleId);
        // A bottle that can no longer be read gets no new item, and its row stays removed.
        if (query.exec() && query.next())
            ui->listWidgetSummary->insertItem(row, newLineItem(bottleId, query, m_lineHint));
    }
    // Replaced before the lines are built, so that the new widget shows the order as it is after
    // the change.
    m_summaryOrder = std::make_unique<Transaction>(order);
    realiseLines();
}

bool RequestRecap::answer(TransactionElement *card, const std::function<void()> &work)
{
    // Becomes null if the card is destroyed in the meantime, so each later use tests it.
    const QPointer<TransactionElement> answered(card);
    m_answering = true;
    m_summaryStale = false;
    m_changedBottles.clear();
    try {
        SqlTransaction transaction(database.database());
        work();
        // Done before the commit, so that the status of the order is stored together with the
        // answers of its bottles, or not at all.
        if (answered)
            answered->updateSourceStatus();
        transaction.commit();
    } catch (const GenericException &failure) {
        m_answering = false;
        // The cached rows and the cards may show what was rolled back.
        database.transactionFactory()->clearCache();
        refreshHistory();
        popup(tr("Your answer could not be saved."), QString::fromUtf8(failure.what()));
        return false;
    }
    // Must be false before showSummary is called below, which would otherwise only mark the
    // summary as stale again.
    m_answering = false;
    if (answered)
        answered->refresh();

    if (m_selected) {
        Transaction order = m_selected->transaction();
        // An answer to the whole order changes every line: the summary is read again at once, not line by line.
        if (m_summaryStale || m_changedBottles.size() > 1) {
            // Rebuilding empties the list and loses the scroll position, so it is kept and set
            // again.
            QScrollBar *scrolled = ui->listWidgetSummary->verticalScrollBar();
            const int position = scrolled->value();
            showSummary(order);
            scrolled->setValue(position);
        } else {
            for (const quint64 bottleId : std::as_const(m_changedBottles))
                rebuildLine(order, bottleId);
        }
    }
    m_changedBottles.clear();
    m_summaryStale = false;
    return true;
}

void RequestRecap::popup(const QString &text, const QString &details)
{
    m_message.popup(QPixmap(":/img/i.png"), text, details, messageMs);
}

// The card, the cellar and the order are read before the work, which may change what the card
// offers. Listeners are told only after the commit, so they find the bottles stored.
void RequestRecap::acceptTransaction()
{
    auto *card = qobject_cast<TransactionElement *>(sender());
    if (!card)
        return;
    m_current = card;
    const quint64 cellarId = card->storageCellarId();
    Transaction order = card->transaction();
    const bool accepted = answer(card, [&] { OrderReception(database.database()).accept(order, cellarId); });
    m_current = nullptr;
    if (accepted) {
        emit bottlesReceived(cellarId);
        emit updateDashboard();
    }
}

// Nothing enters a cellar on a refusal, so no signal follows.
void RequestRecap::refuseTransaction()
{
    auto *card = qobject_cast<TransactionElement *>(sender());
    if (!card)
        return;
    m_current = card;
    Transaction order = card->transaction();
    answer(card, [&] { OrderReception(database.database()).refuse(order); });
    m_current = nullptr;
}

void RequestRecap::storeBottle()
{
    const auto *line = qobject_cast<LigneCommande *>(sender());
    if (!line || !m_selected)
        return;
    // The ids are copied now, because the answer ends by rebuilding this line and disposing of the
    // sender.
    const quint64 bottleId = line->bottleId();
    const quint64 cellarId = line->cellarId();
    Transaction order = m_selected->transaction();
    if (answer(m_selected, [&] { OrderReception(database.database()).store(order, bottleId, cellarId); }))
        emit bottlesReceived(cellarId);
}

void RequestRecap::cancelBottle()
{
    const auto *line = qobject_cast<LigneCommande *>(sender());
    if (!line || !m_selected)
        return;
    const quint64 bottleId = line->bottleId();
    Transaction order = m_selected->transaction();
    bool takenOut = false;
    const bool answered = answer(m_selected, [&] {
        // A bottle on which the other side has made progress stays in the order and is marked as
        // refused. One without progress is removed from it, and only then is bottleReturned
        // emitted. A false result becomes an exception, so that answer rolls everything back.
        if (order.bottleDestStatus(bottleId) != Transaction::NoProgress) {
            if (!order.setBottleSourceStatus(bottleId, Transaction::Refused))
                throw GenericException(__FILE__, __LINE__, "The answer could not be written");
        } else if (!order.removeBottle(bottleId)) {
            throw GenericException(__FILE__, __LINE__, "The bottle could not be taken out of the order");
        } else {
            takenOut = true;
        }
    });
    if (answered && takenOut)
        emit bottleReturned(bottleId);
}

// During an answer nothing is done here, since answer updates the status itself once the work is
// over.
void RequestRecap::transactionModified()
{
    // With no current card the roll-up has just been done by the one who changed the order.
    if (m_current && !m_answering)
        m_current->updateSourceStatus();
}

void RequestRecap::transactionRemoved()
{
    const QObject *copy = sender();
    for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
        if (it.value() == copy) {
            // removeCard changes the hash and makes the iterator invalid, so the loop must stop
            // right after it.
            removeCard(it.key());
            break;
        }
    }
}

void RequestRecap::removeCard(TransactionElement *card)
{
    QLayout *history = ui->verticalLayout_4;
    // Starts at count - 2 because the last item of the layout is not a card.
    for (int index = history->count() - 2; index >= 0; --index) {
        if (history->itemAt(index)->widget() == card) {
            delete history->takeAt(index);
            break;
        }
    }
    // Deferred deletion matters here: the copy is the sender of the signal that led to this call.
    dispose(card, this);
    if (Transaction *copy = m_orders.take(card))
        dispose(copy, this);
    m_selected = nullptr;
    if (m_current == card)
        m_current = nullptr;
}

void RequestRecap::bottleModified(quint64 id)
{
    // An answer given on a card that was not selected selects it, so that the user sees the
    // bottles concerned.
    if (m_current)
        m_current->setSelected(true);
    // The signal may come from within a click on the very line to be rebuilt, so the id is only
    // noted; the set also merges repeated changes of one bottle.
    if (m_answering) {
        m_changedBottles.insert(id);
        return;
    }
    if (m_selected) {
        m_selected->updateSourceStatus();
        Transaction order = m_selected->transaction();
        rebuildLine(order, id);
    }
}

// Called for a bottle that has left its order: its line goes, and an order without pending bottles
// is deleted.
void RequestRecap::bottleRemoved(quint64 id)
{
    for (int row = ui->listWidgetSummary->count() - 1; row >= 0; --row) {
        const auto *line =
            qobject_cast<LigneCommande *>(ui->listWidgetSummary->itemWidget(ui->listWidgetSummary->item(row)));
        if (line && line->bottleId() == id) {
            disposeLine(row);
            break;
        }
    }
    // The line is gone, so answer must not try to rebuild it.
    m_changedBottles.remove(id);
    // When cancelBottle started this, the transaction is still open: what a directly connected
    // listener writes on the same connection is committed or rolled back with the answer.
    // bottleReturned, in contrast, comes after the commit.
    emit restoreBottle(id);
    if (m_selected) {
        Transaction order = m_selected->transaction();
        if (order.pendingBottleCount() == 0 && !order.remove())
            throw GenericException(__FILE__, __LINE__, "The emptied order could not be deleted");
    }
}

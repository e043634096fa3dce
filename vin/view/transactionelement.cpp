/*
 * Draws one order as a selectable card and turns the user's clicks into signals. The card holds
 * its own copy of the order, and each change that the copy reports leads to transactionModified,
 * which shows or hides the reception controls and writes the text anew. awaitsAnswer decides on
 * the controls and also has a say in the status text, so the two agree. updateSourceStatus derives
 * the answer for the whole order from the lines in the database.
 */
#include "transactionelement.h"

#include "application.h"
#include "checkedsql.h"
#include "orderdatabase.h"
#include "texthelpers.h"
#include "transaction.h"
#include "ui_transactionelement.h"
#include "widgethelpers.h"

#include <QMouseEvent>

namespace {
constexpr int iconSide = 32;
}

TransactionElement::TransactionElement(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TransactionElement>()), m_order(std::make_unique<Transaction>())
{
    ui->setupUi(this);
    // A subclass of QWidget does not paint the background of its style sheet without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(resourceText(":/view/transactionelement.qss"));
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &TransactionElement::refuse);
    // The activated signal comes only from a choice of the user, so filling the combo box cannot
    // accept an order.
    connect(ui->cb_cave, &QComboBox::activated, this, &TransactionElement::comboboxStorageActivated);
    fillCellarCombo();
    // Hidden until setTransaction brings an order that awaits an answer.
    ui->cb_cave->hide();
    ui->pushButtonCancel->hide();
}

// Defined here because the unique pointers need the complete types, which the header only
// declares.
TransactionElement::~TransactionElement() = default;

void TransactionElement::fillCellarCombo()
{
    // A cellar without a cellarman is the user's own. The names follow the entry at index 0, and
    // each carries its id as data for storageCellarId.
    QSqlQuery cellars =
        runSql(Application::instance()->database(),
               "SELECT Cave_id AS id, Cave_name AS name FROM Cave WHERE Caviste_id IS NULL ORDER BY Cave_id");
    while (cellars.next())
        ui->cb_cave->addItem(cellars.value("name").toString(), cellars.value("id"));
    fitComboToNames(*ui->cb_cave);
}

void TransactionElement::setTransaction(const Transaction &transaction)
{
    // The connections belong to the object and outlast the assignment; without this, a second call
    // would connect each signal twice.
    m_order->disconnect(this);
    *m_order = transaction;
    connect(m_order.get(), &Transaction::modified, this, &TransactionElement::transactionModified);
    connect(m_order.get(), &Transaction::bottleRemoved, this, &TransactionElement::transactionModified);

    const QString icon = m_order->type() == Transaction::Deposit ? ":/img/depot.png" : ":/img/retrait.png";
    ui->labelPixmap->setPixmap(QPixmap(icon).scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The signals tell only of later changes, so the first display is asked for directly.
    transactionModified();
}

Transaction TransactionElement::transaction() const
{
    return *m_order;
}

quint64 TransactionElement::storageCellarId() const
{
    return ui->cb_cave->currentData().toULongLong();
}

// Bottles come to the user in two cases: a withdrawal that was processed, and a deposit that was
// cancelled. A processed withdrawal with three awaited bottles and no answer gives true; with none
// awaited, or once accepted or refused, it gives false.
bool TransactionElement::awaitsAnswer() const
{
    const uint type = m_order->type();
    const uint progress = m_order->destStatus();
    const bool awaited = (type == Transaction::Withdrawal && progress == Transaction::Processed)
                         || (type == Transaction::Deposit && progress == Transaction::Cancelled);
    const uint answer = m_order->sourceStatus();
    return awaited && answer != Transaction::Accepted && answer != Transaction::Refused
           && m_order->awaitedBottleCount() > 0;
}

void TransactionElement::transactionModified()
{
    const bool offered = awaitsAnswer();
    ui->cb_cave->setVisible(offered);
    ui->pushButtonCancel->setVisible(offered);
    refreshText();
}

QString TransactionElement::statusText() const
{
    // Words the user's own answer; used only where the bottles are on their way to the user.
    const auto reception = [this] {
        switch (m_order->sourceStatus()) {
        case Transaction::Accepted:
            return tr("Enclose");
        case Transaction::Refused:
            return tr("Disputed");
        default:
            return tr("Waiting for your reception");
        }
    };
    const uint type = m_order->type();
    // A cancelled deposit that was accepted reads "Enclose"; one with no answer and no awaited
    // bottle reads "Cancelled".
    switch (m_order->destStatus()) {
    case Transaction::ToProcess:
        return tr("To-process");
    case Transaction::Processing:
        return tr("Processing");
    case Transaction::Processed:
        return type == Transaction::Withdrawal ? reception() : tr("Processed");
    case Transaction::Cancelled:
        // A deposit with nothing left to receive is simply cancelled.
        return type == Transaction::Deposit && (m_order->sourceStatus() != Transaction::NoAnswer || awaitsAnswer())
                   ? reception()
                   : tr("Cancelled");
    default:
        return tr("Waiting for synchronisation");
    }
}

void TransactionElement::refreshText()
{
    // Only our own texts go into this rich text.
    QStringList lines{tr("<b>Status of the order:</b> %1").arg(statusText().toHtmlEscaped())};
    if (const uint count = m_order->pendingBottleCount())
        lines << tr("<b>Number of bottles:</b> %n bottle(s)", "", int(count));
    // The spaces inside the date become non-breaking, so that it is not split over two lines.
    if (const QDateTime created = m_order->creationDateTime(); created.isValid())
        lines << tr("<b>Start date of the transaction:</b> %1")
                     .arg(created.toString("dd / MM / yy").replace(' ', "&nbsp;"));
    ui->labelText->setText(lines.join("<br>"));
}

void TransactionElement::updateSourceStatus()
{
    // An order that is not stored, or that has no factory, has no lines to read.
    if (m_order->id() == 0 || !m_order->factory())
        return;
    const QSqlDatabase database = m_order->factory()->database()->database();
    const QVariantList id{m_order->id()};
    // The cellarman's keeping a withdrawn bottle awaits no answer, nor does a bottle that another line took.
    const uint unanswered = sqlValue(database,
                                     QString("SELECT COUNT(*) FROM BouteilleTransaction WHERE Transaction_id = ? "
                                             "AND BouteilleTransaction_sourceStatus IS NULL AND NOT %1 AND NOT %2")
                                         .arg(Transaction::keptLine, OrderLines::superseded),
                                     id)
                                .toUInt();
    // One open line is enough to leave the status as it is.
    if (unanswered != 0)
        return;
    // With one line accepted and two refused the count is 1 and the order is accepted; with all
    // three refused it is 0 and the order is refused.
    const uint accepted = sqlValue(database,
                                   "SELECT COUNT(*) FROM BouteilleTransaction WHERE Transaction_id = ? "
                                   "AND BouteilleTransaction_sourceStatus = 1",
                                   id)
                              .toUInt();
    m_order->setSourceStatus(accepted != 0 ? Transaction::Accepted : Transaction::Refused);
}

void TransactionElement::comboboxStorageActivated(int index)
{
    // Index 0 is the prompt and not a cellar, so choosing it asks for nothing.
    if (index > 0)
        emit accept();
}

void TransactionElement::setSelected(bool selected)
{
    // A second click on a selected card emits nothing, so the summary is not read again.
    if (selected == m_selected)
        return;
    // Set before the signal, so that the listeners already see the new state.
    m_selected = selected;
    emit selectionToggled(selected);
    reapplyStyleSheet();
}

// Qt does not evaluate property selectors again when a property changes; clearing the sheet and
// setting it anew forces this.
void TransactionElement::reapplyStyleSheet()
{
    const QString sheet = styleSheet();
    setStyleSheet({});
    setStyleSheet(sheet);
}

void TransactionElement::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setSelected(true);
}

/*
 * Runs an order tab with two pages: a history page, which is a RequestRecap, and the form for a
 * new order. newOrder() opens the form for a set of bottle ids, and updateBottleList() replaces
 * that set later. Rows are added to the list first; their line widgets are made for the rows in
 * view, then in batches on timers, so that a long order does not hold up the window. The form does
 * not store the order: it emits addTransact() and reads the outcome that orderWritten() or
 * orderFailed() left before the emit returned.
 */
#include "commandehistorique.h"

#include "bottle.h"
#include "cellarman.h"
#include "checkedsql.h"
#include "lignecommande.h"
#include "requestrecap.h"
#include "texthelpers.h"
#include "transaction.h"
#include "ui_commandehistorique.h"
#include "verticalscrollarea.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtMath>

namespace {

constexpr int messageMs = 2000;
constexpr int defaultLineHeight = 60;
constexpr int linesPerTurn = 10;
enum { HistoryPage, FormPage };

/// "address[ address2] - zip city", leaving out what is empty.
QString addressText(const QString &address, const QString &address2, const QString &zip, const QString &city)
{
    // For example "A", a null second line, "1000" and "B" give "A - 1000 B"; with only the city
    // the result is "B". Trimming removes the space that a missing part leaves behind.
    QString street = address;
    if (!address2.isNull())
        street += ' ' + address2;
    const QString place = (zip + ' ' + city).trimmed();
    QStringList parts;
    for (const QString &part : {street.trimmed(), place}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(" - ");
}

} // namespace

CommandeHistorique::CommandeHistorique(QWidget *parent)
    : QWidget(parent), requestRecap(nullptr), ui(std::make_unique<Ui::CommandeHistorique>())
{
    ui->setupUi(this);
    // Not on the tab itself: the bottle lines below it would each be styled, which is slow for a long order.
    const QString sheet = resourceText(":/view/commandehistorique.qss");
    for (QWidget *styled : std::initializer_list<QWidget *>{ui->widgetRight, ui->pb_retour, ui->pb_clear})
        styled->setStyleSheet(sheet);
    // A line of comment is enough in a low window, such as one on an 800 by 600 screen under its title bar, where
    // "Add" under it must stay whole; the comment scrolls, and takes whatever room the window gives beyond that.
    QPlainTextEdit *comment = ui->plainTextEditComment;
    // Tab leaves the comment, as in the other forms, rather than typing a tab.
    comment->setTabChangesFocus(true);
    // One line of text plus the frame and the document margin above and below: a frame of 1 and a
    // margin of 4 add 2 * (1 + 4) = 10 pixels.
    comment->setMinimumHeight(comment->fontMetrics().lineSpacing()
                              + 2 * (comment->frameWidth() + qCeil(comment->document()->documentMargin())));
    // The delivery fields scroll on their own in a low window.
    auto *fields = new VerticalScrollArea(ui->sw_form);
    fields->setObjectName("sa_form_fields");
    // Its fields take the keys; the area itself would be a stop that shows nothing.
    fields->setFocusPolicy(Qt::NoFocus);
    // replaceWidget() returns the old layout item, which its caller must delete. The widget itself
    // lives on and becomes the content of the scroll area.
    delete ui->horizontalLayout->replaceWidget(ui->widgetRight, fields);
    fields->setContent(ui->widgetRight);
    connect(ui->pb_retour, &QPushButton::clicked, this, &CommandeHistorique::retourHistorique);
    connect(ui->pb_valider, &QPushButton::clicked, this, &CommandeHistorique::formValideCommande);
    connect(ui->pb_clear, &QPushButton::clicked, this, &CommandeHistorique::formClearOrder_slot);

    requestRecap = new RequestRecap;
    for (const char *name : {"pushButtonStore", "pushButtonWithdraw"})
        requestRecap->findChild<QWidget *>(name)->setStyleSheet(sheet);
    // The stack takes ownership of the recap. Inserting it at 0 moves the form to 1, which is what
    // FormPage stands for.
    ui->sw_order->insertWidget(HistoryPage, requestRecap);
    ui->sw_order->setCurrentIndex(HistoryPage);

    m_message.setWindowModality(Qt::ApplicationModal);
    m_message.setWindowFlags(Qt::SplashScreen);
    m_showBottles.setSingleShot(true);
    // A single shot of zero length runs once the event loop is reached again, and starting it
    // again before then adds no second run. Several changes in a row thus cost one rebuild.
    m_showBottles.setInterval(0);
    connect(&m_showBottles, &QTimer::timeout, this, &CommandeHistorique::showBottles);

    // A starting height for rows, before any line widget exists.
    m_lineHint = QSize(0, defaultLineHeight);
    m_realise.setSingleShot(true);
    m_realise.setInterval(0);
    connect(&m_realise, &QTimer::timeout, this, &CommandeHistorique::realiseLines);
    m_realiseMore.setSingleShot(true);
    m_realiseMore.setInterval(0);
    connect(&m_realiseMore, &QTimer::timeout, this, &CommandeHistorique::realiseMoreLines);
    QScrollBar *scrolled = ui->listWidgetForm->verticalScrollBar();
    // The overload without an argument is chosen on purpose: the scroll position is not to be
    // taken as the timer's interval.
    connect(scrolled, &QScrollBar::valueChanged, &m_realise, qOverload<>(&QTimer::start));
    connect(scrolled, &QScrollBar::rangeChanged, &m_realise, qOverload<>(&QTimer::start));
    // A taller list brings rows into view without any scrolling, so resizes are watched as well.
    ui->listWidgetForm->viewport()->installEventFilter(this);
    orderTabStops();
}

bool CommandeHistorique::eventFilter(QObject *watched, QEvent *event)
{
    // Only starts the timer and lets the event go on, so that the viewport still handles its own
    // resize.
    if (watched == ui->listWidgetForm->viewport() && event->type() == QEvent::Resize)
        m_realise.start();
    return QWidget::eventFilter(watched, event);
}

CommandeHistorique::~CommandeHistorique() = default;

quint64 CommandeHistorique::cellarmanId() const
{
    // Gives 0 when no cellarman is selected, because the missing data converts to 0.
    return ui->cb_caviste->currentData().toULongLong();
}

void CommandeHistorique::newOrder(const QSet<quint64> &bottles, int kind)
{
    clearAddress();
    m_bottles = bottles;
    // Shown first, so that the lines in view are known.
    ui->sw_order->setCurrentIndex(FormPage);
    showBottles();
    fillCellarmen();
    // Remembered for later: it decides whether an address is asked for and which signal clears the
    // order.
    m_orderType = kind;
    if (kind == Transaction::Withdrawal) {
        ui->gr_Address->show();
        fillAddresses();
    } else {
        ui->gr_Address->hide();
    }
    ui->pb_valider->setEnabled(!bottles.isEmpty());
}

void CommandeHistorique::fillCellarmen()
{
    ui->cb_caviste->clear();
    requestRecap->database.cellarmanFactory()->forEach([this](Cellarman &cellarman) {
        const QString address =
            addressText(cellarman.address(), cellarman.address2(), cellarman.zip(), cellarman.city());
        const QString text = address.isEmpty() ? cellarman.name() : cellarman.name() + " - " + address;
        ui->cb_caviste->addItem(text, cellarman.id());
    });
    ui->cb_caviste->setCurrentIndex(ui->cb_caviste->count() > 0 ? 0 : -1);
}

void CommandeHistorique::fillAddresses()
{
    ui->cb_oldAddress->clear();
    requestRecap->database.transactionFactory()->forEachAddress([this](Transaction &address) {
        // Orders without an address, as a deposit is sent by formValideCommande(), offer nothing
        // to choose.
        if (address.address().isNull())
            return;
        // The four parts travel as the entry's data in this order, and formValideCommande() reads
        // them back by index.
        const QStringList parts{address.address(), address.address2(), address.zip(), address.city()};
        ui->cb_oldAddress->addItem(addressText(parts[0], parts[1], parts[2], parts[3]), parts);
    });
    if (ui->cb_oldAddress->count() > 0) {
        ui->radioButtonExistingAddress->setEnabled(true);
        ui->radioButtonExistingAddress->setChecked(true);
    } else {
        // The other choice is checked before this one is disabled, so the disabled button does not
        // stay selected.
        ui->radioButtonNewAddress->setChecked(true);
        ui->radioButtonExistingAddress->setEnabled(false);
    }
}

void CommandeHistorique::updateBottleList(const QSet<quint64> &bottles)
{
    // The set is replaced at once although the lines may follow later, so a delayed rebuild works
    // from the latest one.
    m_bottles = bottles;
    ui->pb_valider->setEnabled(!bottles.isEmpty());
    if (bottles.isEmpty())
        showBottles(); // an emptied form shows so at once
    else
        m_showBottles.start();
}

void CommandeHistorique::showBottles()
{
    // This call does the work of a pending timer, which would otherwise build the same lines a
    // second time.
    m_showBottles.stop();
    clearBottleLines();
    if (m_bottles.isEmpty())
        return;

    QStringList ids;
    // Ids are numbers and go into the statement as digits: 3 and 7 give "IN (3, 7)". The return
    // above keeps an empty list of ids out of the SQL.
    for (const quint64 id : std::as_const(m_bottles))
        ids << QString::number(id);
    QSqlQuery rows =
        runSql(requestRecap->database.database(),
               "SELECT Bouteille_id AS id, " + lineColumns() + " FROM Bouteille WHERE Bouteille_id IN ("
                   + ids.join(", ") + ") ORDER BY Appellation_name, DomaineChateau_name, Vin_millesime, Bouteille_id");
    while (rows.next())
        ui->listWidgetForm->addItem(newLineItem(rows.value("id").toULongLong(), rows, m_lineHint));
    // The lines in view are made at once; the timer then goes through the whole list from the top.
    realiseLines();
    m_nextLine = 0;
    m_realiseMore.start();
}

LineBuilder CommandeHistorique::lineBuilder()
{
    return [this](Bottle &bottle) {
        // This transaction ends with the call, so the line has to take what it needs from it while
        // it is being built.
        Transaction unsaved;
        auto *line = new LigneCommande(unsaved, bottle);
        connect(line, &LigneCommande::cancel, this, &CommandeHistorique::removeBottle);
        return line;
    };
}

void CommandeHistorique::realiseLines()
{
    ::realiseLines(*ui->listWidgetForm, m_lineHint, lineBuilder());
    orderTabStops();
}

void CommandeHistorique::realiseMoreLines()
{
    realiseRows(*ui->listWidgetForm, m_lineHint, m_nextLine, linesPerTurn, lineBuilder());
    // With 25 rows the turns start at 0, 10 and 20; the counter then reaches 30 and the timer is
    // not started again. The pause between turns lets other events through.
    m_nextLine += linesPerTurn;
    if (m_nextLine < ui->listWidgetForm->count())
        m_realiseMore.start();
    orderTabStops();
}

void CommandeHistorique::orderTabStops()
{
    // Tab follows the screen: the summary's lines from the top, which are made as they come into view and would
    // otherwise come last, then the fields from the top, and "Add" last.
    QListWidget *list = ui->listWidgetForm;
    QWidgetList stops{list};
    for (int row = 0; row < list->count(); ++row) {
        // Rows without a widget yet are passed over, which is why the order is set again after
        // each batch.
        if (const QWidget *line = list->itemWidget(list->item(row))) {
            // A list's popup is a window of its own, which takes no part in the order.
            for (QWidget *part : line->findChildren<QWidget *>()) {
                if ((part->focusPolicy() & Qt::TabFocus) && part->window() == line->window())
                    stops << part;
            }
        }
    }
    stops << ui->pb_retour << ui->pb_clear << ui->cb_caviste << ui->radioButtonNewAddress << ui->le_address_form
          << ui->le_address2_form << ui->le_zip << ui->le_city << ui->radioButtonExistingAddress << ui->cb_oldAddress
          << ui->radioButtonNoDelivery << ui->plainTextEditComment << ui->pb_valider;
    // Each stop is tied to the next one: a, b, c gives a to b, then b to c.
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        setTabOrder(stops[i], stops[i + 1]);
}

void CommandeHistorique::clearBottleLines()
{
    // A line may be the sender of the signal being handled: the list deletes its lines later.
    m_realise.stop();
    // Both timers are stopped first, since they are meant for the rows about to go.
    m_realiseMore.stop();
    QListWidget *list = ui->listWidgetForm;
    for (int row = 0; row < list->count(); ++row) {
        // A line that is still waiting for its deletion could otherwise call back into this form.
        if (QWidget *line = list->itemWidget(list->item(row)))
            line->disconnect(this);
    }
    list->clear();
}

void CommandeHistorique::clearAddress()
{
    for (QLineEdit *field : {ui->le_address_form, ui->le_address2_form, ui->le_zip, ui->le_city})
        field->clear();
}

void CommandeHistorique::clearComment()
{
    ui->plainTextEditComment->clear();
}

void CommandeHistorique::removeBottle()
{
    // sender() is known only while a signal is being handled, so this must stay a slot of the
    // line. The set is left alone here; a new one comes in through updateBottleList().
    if (const auto *line = qobject_cast<LigneCommande *>(sender()))
        emit restoreBottle(line->bottleId());
}

void CommandeHistorique::formClearOrder_slot()
{
    // The form is emptied before the signal, so a receiver finds it already cleared.
    m_bottles.clear();
    clearBottleLines();
    ui->pb_valider->setEnabled(false);
    if (m_orderType == Transaction::Deposit)
        emit clearBottleToOrderDepot();
    else
        emit clearBottleToOrderRetrait();
}

void CommandeHistorique::retourHistorique()
{
    ui->sw_order->setCurrentIndex(HistoryPage);
    clearAddress();
    // A rebuild still waiting would fill the list again behind the history page.
    m_showBottles.stop();
    clearBottleLines();
}

void CommandeHistorique::refuse(const QString &hint, QWidget *field)
{
    popup(":/img/i.png", hint);
    field->setFocus(Qt::OtherFocusReason);
}

void CommandeHistorique::popup(const QString &icon, const QString &text, const QString &details)
{
    m_message.setWindowModality(Qt::ApplicationModal);
    m_message.setWindowFlags(Qt::SplashScreen);
    m_message.popup(QPixmap(icon), text, details, messageMs);
}

void CommandeHistorique::formValideCommande()
{
    QString address, address2, zip, city;
    // For a deposit, or without delivery, the four strings stay null, which is how an order
    // without an address is told apart.
    if (m_orderType == Transaction::Withdrawal) {
        if (ui->radioButtonNewAddress->isChecked()) {
            // Trimming serves the test only; the text is sent as it was typed. The second address
            // line may be empty.
            if (ui->le_address_form->text().trimmed().isEmpty())
                return refuse(tr("Please enter an address"), ui->le_address_form);
            if (ui->le_zip->text().trimmed().isEmpty())
                return refuse(tr("Please enter a zip"), ui->le_zip);
            if (ui->le_city->text().trimmed().isEmpty())
                return refuse(tr("Please enter a city"), ui->le_city);
            address = ui->le_address_form->text();
            address2 = ui->le_address2_form->text();
            zip = ui->le_zip->text();
            city = ui->le_city->text();
        } else if (ui->radioButtonExistingAddress->isChecked()) {
            const QStringList stored = ui->cb_oldAddress->currentData().toStringList();
            if (stored.size() == 4) {
                address = stored[0];
                address2 = stored[1];
                zip = stored[2];
                city = stored[3];
            }
        }
    }
    QString comment = ui->plainTextEditComment->toPlainText().trimmed();
    // Makes an empty comment a null string, so that the receiver can tell that there is none.
    if (comment.isEmpty())
        comment = QString();

    // Reset before the signal: without a call to orderWritten() the order counts as not saved. The
    // receiver must be connected directly, since a queued one would answer after the test below.
    m_written = false;
    m_failure.clear();
    emit addTransact(address, address2, zip, city, comment);
    if (!m_written) {
        // The form and the collected bottles stay, so that nothing has to be chosen again.
        popup(":/img/i.png", tr("Your order could not be saved."), m_failure);
        return;
    }
    // Only from here on may the form be emptied, as the order is known to be stored.
    popup(":/img/wait.png", tr("Your order has been validated"));
    clearAddress();
    m_showBottles.stop();
    clearBottleLines();
    ui->sw_order->setCurrentIndex(HistoryPage);
}

void CommandeHistorique::orderWritten()
{
    m_written = true;
}

void CommandeHistorique::orderFailed(const QString &reason)
{
    m_written = false;
    // Shown as the details of the message once the emit in formValideCommande() returns.
    m_failure = reason;
}

/*
 * Builds the list of an order's bottles in two stages. newLineItem() first stores the bottle's id
 * and the row's raw values in a light list item; realiseRows() later turns them back into a Bottle
 * and lets the caller's builder make the widget, so the values need no second query. The size hint
 * belongs to the caller, who passes the same one from call to call, and it only grows. The line's
 * constructor settles once, from the statuses of the two sides, what the line shows and offers.
 */
#include "lignecommande.h"

#include "bottle.h"
#include "orderdatabase.h"
#include "transaction.h"
#include "ui_lignecommande.h"
#include "widgethelpers.h"

#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int glassSide = 24;
constexpr int bottleRole = Qt::UserRole;
constexpr int valuesRole = Qt::UserRole + 1;

/// Fills the bottle with the values of a row, in the order of lineColumns().
void fillBottle(Bottle &bottle, quint64 id, const QVariantList &values)
{
    bottle.setValue(Bottle::id, id);
    // The indexes follow the order of the list stored by newLineItem(), so the two must change
    // together. A NULL vintage becomes 0 here, and the line hides its label for 0.
    bottle.setValue(Bottle::millesime, int(values.value(0).toUInt()));
    bottle.setValue(Bottle::domaineName, values.value(1).toString());
    bottle.setValue(Bottle::appellationName, values.value(2).toString());
    bottle.setValue(Bottle::cruName, values.value(3).toString());
    bottle.setValue(Bottle::robeRVB, values.value(4).toString());
    bottle.setValue(Bottle::contenanceName, values.value(5).toString());
}

} // namespace

QString lineColumns()
{
    return "Vin_millesime AS vintage, DomaineChateau_name AS denomination, Appellation_name AS appellation, "
           "Cru_name AS vineyard, Couleur_rvb AS color, Contenance_name AS capacity";
}

QListWidgetItem *newLineItem(quint64 bottleId, const QSqlQuery &row, const QSize &hint)
{
    auto *item = new QListWidgetItem;
    item->setData(bottleRole, bottleId);
    item->setData(valuesRole, QVariantList{row.value("vintage"), row.value("denomination"), row.value("appellation"),
                                           row.value("vineyard"), row.value("color"), row.value("capacity")});
    item->setSizeHint(hint);
    return item;
}

quint64 lineBottleId(const QListWidgetItem &item)
{
    return item.data(bottleRole).toULongLong();
}

void realiseLines(QListWidget &list, QSize &hint, const LineBuilder &build)
{
    // An empty list has no index at this point; row 0 then does no harm, since realiseRows() stops
    // at the list's count.
    const QModelIndex top = list.indexAt(QPoint(1, 1));
    // The two extra rows cover those cut off at the top and bottom: a viewport of 400 with rows of
    // 60 gives 6 + 2 = 8. The lower bound of 1 avoids dividing by zero when the hint has no height
    // yet.
    const int inView = list.viewport()->height() / std::max(1, hint.height()) + 2;
    realiseRows(list, hint, top.isValid() ? top.row() : 0, inView, build);
}

void realiseRows(QListWidget &list, QSize &hint, int first, int count, const LineBuilder &build)
{
    const QSize before = hint;
    for (int row = first; row < std::min(list.count(), first + count); ++row) {
        QListWidgetItem *item = list.item(row);
        // Skipping the rows already done makes repeated calls cheap and keeps the state of their
        // widgets.
        if (list.itemWidget(item))
            continue;
        Bottle bottle;
        fillBottle(bottle, lineBottleId(*item), item->data(valuesRole).toList());
        // The bottle lives only for this turn of the loop, so the builder must not let the line
        // keep a reference to it. The list owns the line once it is set on the item.
        LigneCommande *line = build(bottle);
        // As wide as the line must be, and no wider: a line takes the width of the list when it has more.
        hint.setWidth(std::max(hint.width(), line->minimumSizeHint().width()));
        list.setItemWidget(item, line);
    }
    // The names wrap, so the height depends on the width that the list gives.
    const int width = std::max(hint.width(), list.viewport()->width());
    // A second pass, because the width is final only when the first has seen each new line. It
    // also measures lines built earlier, whose text may wrap differently at the present width.
    for (int row = first; row < std::min(list.count(), first + count); ++row) {
        if (const QWidget *line = list.itemWidget(list.item(row))) {
            hint.setHeight(std::max(hint.height(), line->hasHeightForWidth() ? line->heightForWidth(width)
                                                                             : line->sizeHint().height()));
        }
    }
    // Rows without a line take the new size too, which keeps the rows uniform: if one line needs
    // 56 where the hint said 40, they all become 56 high. An unchanged hint spares the walk
    // through a long list.
    if (hint != before) {
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setSizeHint(hint);
    }
}

LigneCommande::LigneCommande(Transaction &transaction, Bottle &bottle, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::LigneCommande>())
{
    ui->setupUi(this);
    ui->lab_appellation->setText(bottle.stringValue(Bottle::appellationName));
    ui->lab_denomination->setText(bottle.stringValue(Bottle::domaineName));
    ui->lab_contenance->setText(bottle.stringValue(Bottle::contenanceName));
    ui->lab_cru->setText(bottle.stringValue(Bottle::cruName));
    if (const int vintage = bottle.intValue(Bottle::millesime))
        ui->lab_millesime->setText(QString::number(vintage));
    else
        ui->lab_millesime->hide();

    const QString colour = bottle.stringValue(Bottle::robeRVB);
    QPixmap glass;
    // The colour is part of the resource's name. One without a picture leaves the pixmap null, and
    // the label stays as the form made it.
    glass.load(colour.isEmpty() ? ":/img/verre_null.png" : ":/img/verre_" + colour + ".png", "PNG");
    if (!glass.isNull())
        ui->lab_img->setPixmap(glass.scaled(glassSide, glassSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // activated comes only from the user's choice, so filling the box below emits no store().
    connect(ui->cb_cave, &QComboBox::activated, this, &LigneCommande::selectStorage);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &LigneCommande::cancel);

    m_bottleId = bottle.quint64Value(Bottle::id);
    const uint destination = transaction.bottleDestStatus(m_bottleId);
    const uint answer = transaction.bottleSourceStatus(m_bottleId);

    const bool awaited = transaction.awaitsReception(m_bottleId);
    ui->cb_cave->setVisible(awaited);
    ui->pushButtonCancel->setVisible(answer == Transaction::NoAnswer && destination == Transaction::NoProgress);
    // The user's own answer goes before the cellarman's cancellation: a bottle that is both
    // accepted and cancelled shows "Enclose". A cancelled one still awaited shows no status, only
    // the choice of cellar.
    if (answer == Transaction::Accepted)
        ui->l_status->setText(tr("Enclose"));
    else if (answer == Transaction::Refused)
        ui->l_status->setText(tr("Contest"));
    else if (destination == Transaction::Cancelled && !awaited)
        ui->l_status->setText(tr("Cancelled")); // nothing comes back by this line
    else
        ui->l_status->hide();

    // The line is not on screen during its construction, so isVisible() would be false here;
    // isVisibleTo() tells whether the box will show along with the line. The other lines are
    // spared the query.
    if (ui->cb_cave->isVisibleTo(this))
        fillCellars(transaction);
    m_transactionId = transaction.id();
}

LigneCommande::~LigneCommande() = default;

void LigneCommande::fillCellars(const Transaction &transaction)
{
    if (!transaction.factory())
        return;
    QSqlQuery cellars(transaction.factory()->database()->database());
    // Cellars without a cellarman are the user's own. They are added after the entries that the
    // form already holds.
    if (!cellars.exec("SELECT Cave_id AS id, Cave_name AS name FROM Cave WHERE Caviste_id IS NULL ORDER BY Cave_id")) {
        qCritical("%s", qPrintable(cellars.lastError().text()));
        return;
    }
    while (cellars.next())
        ui->cb_cave->addItem(cellars.value("name").toString(), cellars.value("id").toULongLong());
    fitComboToNames(*ui->cb_cave);
}

quint64 LigneCommande::cellarId() const
{
    return ui->cb_cave->currentData().toULongLong();
}

void LigneCommande::selectStorage(int index)
{
    // Entry 0 is the prompt, which carries no cellar id; choosing it again must not store the
    // bottle.
    if (index > 0)
        emit store();
}

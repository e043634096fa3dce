#include "lignecommande.h"

#include "bottle.h"
#include "orderdatabase.h"
#include "transaction.h"
#include "ui_lignecommande.h"

#include <QSqlError>

namespace {
constexpr int glassSide = 24;
}

LigneCommande::LigneCommande(Transaction &transaction, Bottle &bottle, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::LigneCommande>())
{
    ui->setupUi(this);
    // Colours by palette: a style sheet on each of hundreds of lines would make a long order slow to show.
    static const QPalette green = [] {
        QPalette palette;
        palette.setColor(QPalette::WindowText, QColor(99, 136, 77));
        return palette;
    }();
    static const QPalette blue = [] {
        QPalette palette;
        palette.setColor(QPalette::WindowText, QColor(2, 98, 221));
        return palette;
    }();
    ui->lab_contenance->setPalette(green);
    ui->lab_appellation->setPalette(blue);
    QFont title = ui->lab_appellation->font();
    title.setPixelSize(14);
    ui->lab_appellation->setFont(title);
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
    glass.load(colour.isEmpty() ? ":/img/verre_null.png" : ":/img/verre_" + colour + ".png", "PNG");
    if (!glass.isNull())
        ui->lab_img->setPixmap(glass.scaled(glassSide, glassSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    connect(ui->cb_cave, &QComboBox::activated, this, &LigneCommande::selectStorage);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &LigneCommande::cancel);

    m_bottleId = bottle.quint64Value(Bottle::id);
    const uint type = transaction.type();
    const uint destination = transaction.bottleDestStatus(m_bottleId);
    const uint answer = transaction.bottleSourceStatus(m_bottleId);

    const bool comesBack = (type == Transaction::Deposit && destination == Transaction::Cancelled)
                           || (type == Transaction::Withdrawal && transaction.destStatus() == Transaction::Processed);
    ui->cb_cave->setVisible(answer == Transaction::NoAnswer && comesBack);
    ui->pushButtonCancel->setVisible(answer == Transaction::NoAnswer && destination == Transaction::NoProgress);
    if (answer == Transaction::Accepted)
        ui->l_status->setText(tr("Enclose"));
    else if (answer == Transaction::Refused)
        ui->l_status->setText(tr("Contest"));
    else
        ui->l_status->hide();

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
    if (!cellars.exec("SELECT Cave_id AS id, Cave_name AS name FROM Cave WHERE Caviste_id IS NULL ORDER BY Cave_id")) {
        qCritical("%s", qPrintable(cellars.lastError().text()));
        return;
    }
    while (cellars.next())
        ui->cb_cave->addItem(cellars.value("name").toString(), cellars.value("id").toULongLong());
}

quint64 LigneCommande::cellarId() const
{
    return ui->cb_cave->currentData().toULongLong();
}

void LigneCommande::selectStorage(int index)
{
    if (index > 0)
        emit store();
}

#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class Bottle;
class QListWidget;
class QListWidgetItem;
class QSqlQuery;
class Transaction;

namespace Ui {
class LigneCommande;
}

/// One bottle of an order: its glass, appellation, denomination, capacity, vineyard and vintage, and what may be done
/// with it where the order stands: "Cancel" while neither side has answered, a choice of own cellars to store it into
/// when it comes back, or the user's answer. The line changes nothing itself; its builder acts on its signals.
class LigneCommande : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint64 transactionId READ transactionId)
    Q_PROPERTY(quint64 bottleId READ bottleId)
    Q_PROPERTY(quint64 cellarId READ cellarId)

public:
    /// The line reads what it shows once, and keeps neither object.
    LigneCommande(Transaction &transaction, Bottle &bottle, QWidget *parent = nullptr);
    ~LigneCommande() override;

    quint64 transactionId() const { return m_transactionId; }
    quint64 bottleId() const { return m_bottleId; }
    /// The own cellar chosen on the line; 0 while "Store into..." is current.
    quint64 cellarId() const;

signals:
    void cancel();
    void store();

private slots:
    void selectStorage(int index);

private:
    void fillCellars(const Transaction &transaction);

    std::unique_ptr<Ui::LigneCommande> ui;
    quint64 m_transactionId = 0;
    quint64 m_bottleId = 0;
};

// A long order is listed in a QListWidget whose rows hold what their line shows; only the lines of the rows in view
// are built, for a line is a dozen widgets and an order may hold a thousand bottles.

/// The columns of Bouteille that a line shows, as a SELECT list whose names newLineItem() reads.
QString lineColumns();
/// A row for that bottle, from the current row of a query of lineColumns().
QListWidgetItem *newLineItem(quint64 bottleId, const QSqlQuery &row, const QSize &hint);
quint64 lineBottleId(const QListWidgetItem &item);
using LineBuilder = std::function<LigneCommande *(Bottle &bottle)>;
/// Gives the rows in view that have no line one built by `build` from their bottle, and every row the height of the
/// tallest line at the list's width. Call it again when that width changes.
void realiseLines(QListWidget &list, QSize &hint, const LineBuilder &build);
/// The same for `count` rows from `first`.
void realiseRows(QListWidget &list, QSize &hint, int first, int count, const LineBuilder &build);

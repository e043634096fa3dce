#pragma once

#include <QWidget>

#include <memory>

class Bottle;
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

#pragma once

#include <QWidget>

#include <memory>

class Transaction;

namespace Ui {
class TransactionElement;
}

/// The card of one pending order in the history: its kind, its progress, its bottles and its start date, and, while
/// its bottles wait for the user's reception, the choice of an own cellar to accept them into or "Cancel" to refuse
/// them. The card only asks; the history writes the answers.
class TransactionElement : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectionToggled)

public:
    explicit TransactionElement(QWidget *parent = nullptr);
    ~TransactionElement() override;

    void setTransaction(const Transaction &transaction);
    /// A copy of the order shown, which is itself told of every change.
    Transaction transaction() const;
    /// The own cellar chosen in the card; 0 while "Store into..." is current.
    quint64 storageCellarId() const;
    /// Once every bottle has an answer, the order is accepted when one of them is, refused otherwise.
    void updateSourceStatus();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    /// Shows the order as it is now: its bottles' answers change the count without changing the order.
    void refresh() { transactionModified(); }

    /// True while the reception controls are offered.
    bool awaitsAnswer() const;

signals:
    void selectionToggled(bool isSelected);
    void refuse();
    void accept();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void transactionModified();
    void comboboxStorageActivated(int index);

private:
    void fillCellarCombo();
    void refreshText();
    QString statusText() const;
    void reapplyStyleSheet();

    std::unique_ptr<Ui::TransactionElement> ui;
    bool m_selected = false;
    std::unique_ptr<Transaction> m_order;
};

#pragma once

#include "lignecommande.h"
#include "message.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

#include <memory>

class RequestRecap;

namespace Ui {
class CommandeHistorique;
}

/// The orders tab of the home page: the history of the pending orders, and the form of a new deposit to a cellarman
/// or withdrawal from him. The home page keeps the bottles being collected and writes the order; the tab hands it the
/// address and the comment, and asks it to take bottles out.
class CommandeHistorique : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint64 cellarmanId READ cellarmanId)

public:
    explicit CommandeHistorique(QWidget *parent = nullptr);
    ~CommandeHistorique() override;

    /// The history page, page 0 of the tab.
    RequestRecap *requestRecap;

    /// 0 before the first form, then the kind of the form last opened: 1 deposit, 2 withdrawal.
    int orderType() const { return m_orderType; }
    quint64 cellarmanId() const;

    /// Opens the form of that kind with these bottles.
    void newOrder(const QSet<quint64> &bottles, int kind);
    /// Shows these bottles in the form. Calls that follow each other closely are shown once.
    void updateBottleList(const QSet<quint64> &bottles);
    void clearComment();

    /// The home page's answer to addTransact(): the order is written, or why it is not.
    void orderWritten();
    void orderFailed(const QString &reason);

signals:
    void addTransact(const QString &address, const QString &address2, const QString &zip, const QString &city,
                     const QString &comment);
    void restoreBottle(quint64 id);
    void clearBottleToOrderDepot();
    void clearBottleToOrderRetrait();

private slots:
    void retourHistorique();
    void removeBottle();
    void formValideCommande();
    void formClearOrder_slot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBottles();
    void realiseLines();
    void realiseMoreLines();
    void orderTabStops();
    LineBuilder lineBuilder();
    void clearBottleLines();
    void clearAddress();
    void fillCellarmen();
    void fillAddresses();
    /// Pops up a hint and gives the focus to the field it is about.
    void refuse(const QString &hint, QWidget *field);
    void popup(const QString &icon, const QString &text, const QString &details = {});

    std::unique_ptr<Ui::CommandeHistorique> ui;
    int m_orderType = 0;
    Message m_message;
    QSet<quint64> m_bottles;
    QTimer m_showBottles;
    QTimer m_realise;
    /// Builds the lines out of view, a few at each turn of the event loop, so that the form answers at once.
    QTimer m_realiseMore;
    int m_nextLine = 0;
    QSize m_lineHint;
    bool m_written = false;
    QString m_failure;
};

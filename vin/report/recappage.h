#pragma once

#include "recaptally.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QStandardItemModel;

namespace Ui {
class RecapPage;
}

/// The recap of a cellar tab: how many bottles are looked at, how they split over the keeping states and colours,
/// what they cost, and three pies.
class RecapPage : public QWidget
{
    Q_OBJECT

public:
    /// What the tally is about, as the recap tells it.
    struct Context
    {
        bool onSelection = false;
        bool showsConsumed = false;
        bool oneBottleSelected = false;
    };

    explicit RecapPage(QWidget *parent = nullptr);
    ~RecapPage() override;

    void showTally(const RecapTally &tally, const Context &context);

protected:
    void changeEvent(QEvent *event) override;

private:
    QPushButton *addButton(QLayout *layout, const QString &text, const QString &objectName);
    void showCounts(const RecapTally &tally, bool showsConsumed);
    void showColours(const RecapTally &tally);
    void showAppellations(const RecapTally &tally);

    std::unique_ptr<Ui::RecapPage> m_ui;
    QStandardItemModel *m_keeping;
    QStandardItemModel *m_colours;
    QStandardItemModel *m_appellations;
};

#pragma once

#include "spinner.h"

#include <QWidget>

/// The spinner as a widget of its own. It turns only while it is shown.
class CircularLoadingIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit CircularLoadingIndicator(QWidget *parent = nullptr);

public slots:
    void ticSlot();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Spinner m_spinner;
};

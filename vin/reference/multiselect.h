#pragma once

#include "similarrecords.h"

#include <QDialog>

namespace Ui {
class multiselect;
}

/// Offers the existing records that resemble the one being entered.
class multiselect : public QDialog
{
    Q_OBJECT

public:
    /// Asks the portal to describe the candidates, which are the rows of RemoteData::getSameRecords().
    multiselect(ReferenceKind kind, const RemoteData::Rows &candidates, QWidget *parent = nullptr);
    ~multiselect() override;

    /// The chosen record, or 0 when the user goes on with their own.
    quint64 id = 0;

public slots:
    void ok();
    void select(quint64 paramid);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::multiselect> m_ui;
    ReferenceKind m_kind;
};

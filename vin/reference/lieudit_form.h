/*
 * Declares the locality dialog, which supplies the record and its own failure report while
 * PortalRecordDialog keeps control of the saving.
 */
#pragma once

#include "portalrecorddialog.h"

namespace Ui {
class lieudit_form;
}

/// Creates a locality: a name and an area.
class lieudit_form : public PortalRecordDialog
{
    Q_OBJECT

public:
    explicit lieudit_form(const QString &name, QWidget *parent = nullptr);
    ~lieudit_form() override;

private:
    // An empty text makes showWait() show no notice during the search and the insertion.
    QString waitText() const override { return {}; }
    void reportInsertFailure(const QString &error) override;
    QVariantHash record() const override;
    void retranslate() final;

    void treateAppellation();

    std::unique_ptr<Ui::lieudit_form> m_ui;
};

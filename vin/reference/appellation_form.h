#pragma once

#include "portalrecorddialog.h"

namespace Ui {
class appellation_form;
}

/// Creates an appellation: a name, a category and an origin.
class appellation_form : public PortalRecordDialog
{
    Q_OBJECT

public:
    explicit appellation_form(const QString &name, QWidget *parent = nullptr);
    ~appellation_form() override;

private:
    bool checkInput() override;
    QVariantHash record() const override;
    void retranslate() final;

    void treateCategorie();
    void treateProvenance();

    std::unique_ptr<Ui::appellation_form> m_ui;
};

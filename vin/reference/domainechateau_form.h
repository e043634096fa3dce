#pragma once

#include "portalrecorddialog.h"

namespace Ui {
class domainechateau_form;
}

/// Creates a denomination: the name of a domain or a chateau.
class domainechateau_form : public PortalRecordDialog
{
    Q_OBJECT

public:
    explicit domainechateau_form(const QString &name, QWidget *parent = nullptr);
    ~domainechateau_form() override;

private:
    QVariantHash record() const override;
    void retranslate() final;

    std::unique_ptr<Ui::domainechateau_form> m_ui;
};

/*
 * Declares the producer dialog, which adds a country check and a wider similarity search to what
 * PortalRecordDialog does.
 */
#pragma once

#include "portalrecorddialog.h"

class CompanyFields;

/// Creates a producer: a company and its country.
class producteur_form : public PortalRecordDialog
{
    Q_OBJECT

public:
    explicit producteur_form(const QString &name, QWidget *parent = nullptr);

private:
    bool checkInput() override;
    QList<Criterion> criteria() const override;
    QString waitText() const override;
    void reportInsertFailure(const QString &error) override;
    // Called by save() for the values to insert and again by criteria(), so it must not change
    // anything.
    QVariantHash record() const override;
    void retranslate() final;

    CompanyFields *m_fields;
};

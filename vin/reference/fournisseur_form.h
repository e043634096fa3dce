#pragma once

#include "referencedialog.h"

class CompanyFields;

/// Adds or edits one of the user's suppliers in the local database.
class fournisseur_form : public ReferenceDialog
{
    Q_OBJECT

public:
    /// With the id 0 it adds a supplier, starting from `name`.
    fournisseur_form(quint64 supplierId, const QString &name, QWidget *parent = nullptr);

private:
    quint64 save() override;
    void retranslate() final;

    bool isAdding() const { return m_supplierId == 0; }
    void showSupplier(const QVariantHash &supplier);
    quint64 insertSupplier() const;
    quint64 updateSupplier() const;

    quint64 m_supplierId;
    CompanyFields *m_fields;
};

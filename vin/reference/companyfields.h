#pragma once

#include <QWidget>

#include <memory>

class CountryComboBox;
class QLineEdit;

namespace Ui {
class CompanyFields;
}

/// The fields of a company, which producers and suppliers have in common.
class CompanyFields : public QObject
{
public:
    /// Sets the fields up on an empty widget, which then owns them and this object.
    explicit CompanyFields(QWidget *page);
    ~CompanyFields() override;

    void retranslate(const QString &nameTitle);

    CountryComboBox *country() const;
    QLineEdit *nameField() const;
    QWidgetList inOrder() const;

    /// The texts as they were typed, by column name.
    QVariantHash values() const;
    void setValues(const QVariantHash &values);

private:
    QList<QPair<QString, QLineEdit *>> editsByColumn() const;

    QWidget *m_page;
    std::unique_ptr<Ui::CompanyFields> m_ui;
};

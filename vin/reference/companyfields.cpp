/*
 * Ties the line edits of a company form to their column names. One table, editsByColumn(), drives
 * reading, writing and the field order, so a new text field needs an entry there. The country box
 * is not in it: callers reach it through country(), and values() leaves it out.
 */
#include "companyfields.h"

#include "ui_companyfields.h"

CompanyFields::CompanyFields(QWidget *page) : QObject(page), m_page(page), m_ui(std::make_unique<Ui::CompanyFields>())
{
    m_ui->setupUi(page);
}

CompanyFields::~CompanyFields() = default;

void CompanyFields::retranslate(const QString &nameTitle)
{
    m_ui->retranslateUi(m_page);
    // Set last, since retranslateUi() may put the form's own title back.
    m_ui->gr_appellation->setTitle(nameTitle);
}

CountryComboBox *CompanyFields::country() const
{
    return m_ui->cb_pays;
}

QLineEdit *CompanyFields::nameField() const
{
    return m_ui->le_nom;
}

QWidgetList CompanyFields::inOrder() const
{
    QWidgetList fields{m_ui->cb_pays};
    for (const auto &[column, edit] : editsByColumn())
        fields.append(edit);
    return fields;
}

QVariantHash CompanyFields::values() const
{
    QVariantHash texts;
    for (const auto &[column, edit] : editsByColumn())
        texts.insert(column, edit->text());
    return texts;
}

void CompanyFields::setValues(const QVariantHash &values)
{
    // A column that is missing from the values clears its field.
    for (const auto &[column, edit] : editsByColumn())
        edit->setText(values.value(column).toString());
}

QList<QPair<QString, QLineEdit *>> CompanyFields::editsByColumn() const
{
    // The order counts: inOrder() returns the fields in this sequence, after the country box.
    return {{"Company_name", m_ui->le_nom},      {"Company_desc", m_ui->le_desc}, {"Company_address", m_ui->le_adr1},
            {"Company_address2", m_ui->le_adr2}, {"Company_zip", m_ui->le_cp},    {"Company_city", m_ui->le_ville},
            {"Company_phone", m_ui->le_tel},     {"Company_fax", m_ui->le_fax},   {"Company_email", m_ui->le_mail},
            {"Company_website", m_ui->le_web}};
}

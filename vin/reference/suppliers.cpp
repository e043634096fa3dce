/*
 * Reads suppliers from the local database, either all of them as short texts for a list or one as
 * a full row for editing.
 */
#include "suppliers.h"

#include "checkedsql.h"

#include <QSqlRecord>

namespace {

QStringList removeBlankEntries(QStringList texts)
{
    texts.removeIf([](const QString &text) { return text.trimmed().isEmpty(); });
    return texts;
}

} // namespace

QList<SupplierEntry> readSuppliers(const QSqlDatabase &database)
{
    // These positions must follow the order of the columns in the SELECT below.
    enum Column { Id, Owner, Name, Address, Zip, City };
    QSqlQuery query = runSql(database, "SELECT Fournisseur_id, SystemUser_id, Company_name, Company_address, "
                                       "Company_zip, Company_city FROM Fournisseur ORDER BY Company_name ASC");
    QList<SupplierEntry> suppliers;
    while (query.next()) {
        // Blank parts go before the joining, so no separator stands alone: "Cave", "", "21200" and
        // "Beaune" become "Cave - 21200 - Beaune".
        QStringList parts;
        for (const Column column : {Name, Address, Zip, City})
            parts.append(query.value(column).toString());
        // A NULL owner converts to 0 and so counts as shared.
        suppliers.append({query.value(Id).toULongLong(), removeBlankEntries(parts).join(" - "),
                          query.value(Owner).toULongLong() != 0});
    }
    return suppliers;
}

// The keys are the column names of the table, and fournisseur_form::showSupplier() relies on them,
// for instance on "Country_desc".
QVariantHash readSupplier(const QSqlDatabase &database, quint64 id)
{
    QSqlQuery query = runSql(database, "SELECT * FROM Fournisseur WHERE Fournisseur_id = ?", {id});
    QVariantHash values;
    if (query.next()) {
        const QSqlRecord row = query.record();
        for (int column = 0; column < row.count(); ++column)
            values.insert(row.fieldName(column), row.value(column));
    }
    return values;
}

/*
 * Answers requests for rows, maxima and counts by building SELECT statements from request texts
 * and fixed column lists. Statements that contain conditions or columns from the request run
 * through call.reader under the caller's id. countUserRecords() and requireVisible() query the
 * store directly and restrict the rows with visibleTo(). requireVisible() is also the check that
 * other handlers make before they use an id from a request.
 */
#include "requesthandlers.h"

#include "guardedreader.h"
#include "portaltables.h"
#include "refusal.h"

#include <QRegularExpression>

namespace portal {
namespace {

// The result starts with a blank so that it can be appended as it is. A blank text drops the whole
// clause, since a keyword with nothing after it would not parse.
QString clause(const QString &keyword, const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : ' ' + keyword + ' ' + text;
}

// Adapts the FROM text in two cases and passes any other unchanged. TRANSACTION is a keyword of
// SQL, so a source that is just this table's name has to be quoted.
QString sourceText(QString text)
{
    // A locality needs no appellation, and must be found all the same.
    static const QRegularExpression localityJoin(R"(^\s*LieuDit\s+INNER\s+JOIN\s+Appellation\b)");
    text.replace(localityJoin, "LieuDit LEFT JOIN Appellation");
    return text.trimmed() == "Transaction" ? "`Transaction`" : text;
}

// The last argument decides how a null is written in the reply: as a word or as an empty text.
QByteArray guardedRows(const Call &call, const QString &sql, Rows::Nulls nulls)
{
    return call.rows(nulls).addAll(call.reader.select(call.user, sql)).text();
}

// The filter in param0 is optional: when it is blank, the rows of the source are not narrowed
// here.
QByteArray filteredRows(const Call &call, const QString &columns, const QString &source)
{
    const QString sql = "SELECT " + columns + " FROM " + source + clause("WHERE", call.request.text("param0"));
    return guardedRows(call, sql, Rows::NullAsEmpty);
}

QByteArray changedRows(const Call &call, const QString &tableName, const QString &columns)
{
    // Through the caller's view, which gives the stamps in the time that `ddm` is in.
    Statement rows =
        call.reader.select(call.user, QString("SELECT %1 FROM `%2` WHERE %2_ddm >= ?").arg(columns, tableName));
    // The comparison is >=, so a row stamped exactly at this time is sent again rather than
    // missed.
    rows.bind({call.request.text("ddm")});
    return call.rows(Rows::NullAsEmpty).addAll(std::move(rows)).text();
}

} // namespace

// Throws unless the row exists and the user may see it. Both failures give the same message, so
// the reply does not tell an absent row from someone else's.
void requireVisible(const Call &call, const QString &tableName, Id id)
{
    const Table &target = table(tableName);
    const QString sql = QString("SELECT 1 FROM `%1` WHERE %1_id = ? AND %2")
                            .arg(target.name, target.visibleTo(QString::number(call.user)));
    if (!call.store.value(sql, {id}).isValid())
        throw Refusal(Refusal::Forbidden, QString("There is no %1 %2").arg(target.name).arg(id));
}

QByteArray getFieldsFromTable(const Call &call)
{
    const Request &request = call.request;
    const QString source = sourceText(request.text("param0"));
    // The name may stand anywhere in the source and in any case, so a join with the view counts
    // too. The change is committed before the select below runs, because the view is to show the
    // new time.
    if (source.contains("Account", Qt::CaseInsensitive)) {
        Change tick(call.store); // that view shows the clock
        tick.stamp();
        tick.commit();
    }
    return guardedRows(call,
                       "SELECT " + request.text("param1") + " FROM " + source + clause("WHERE", request.text("param2"))
                           + clause("ORDER BY", request.text("param3")),
                       Rows::NullAsWord);
}

// MAX without GROUP BY gives one row even if nothing matches; its null is then sent as a word.
QByteArray getMaxFieldFromTable(const Call &call)
{
    const Request &request = call.request;
    return guardedRows(call,
                       "SELECT MAX(" + request.text("param1") + ") FROM " + sourceText(request.text("param0"))
                           + clause("WHERE", request.text("param2")),
                       Rows::NullAsWord);
}

// The counts follow the order of the names in the request, one row for each, so a name that is
// given twice is counted twice.
QByteArray countUserRecords(const Call &call)
{
    Rows counts = call.rows();
    for (const QString &name : call.request.rows("tables")) {
        const Table &counted = table(name);
        counts.addAll(call.store.select(QString("SELECT COUNT(*) FROM `%1` WHERE %2")
                                            .arg(counted.name, counted.visibleTo(QString::number(call.user)))));
    }
    return counts.text();
}

QByteArray getFournisseur(const Call &call)
{
    return filteredRows(call,
                        "Fournisseur_id, Company_name, Company_desc, Company_sDesc, Company_address, Company_phone, "
                        "Company_website, Company_zip, Company_city, Company_address2, Company_fax, Company_email, "
                        "Country_desc, Country_sDesc, SystemUser_id, Fournisseur_ddm",
                        "Fournisseur");
}

// The left joins keep a bottle whose wine or capacity is not set; the joined columns are then null
// and are sent empty.
QByteArray getBouteille(const Call &call)
{
    return filteredRows(call, bottleReplyColumns(),
                        "Bouteille LEFT JOIN WineSheet USING (Vin_id) LEFT JOIN Contenance USING (Contenance_id)");
}

QByteArray getCaviste(const Call &call)
{
    return changedRows(call, "Caviste",
                       "Caviste_id, Caviste_name, Caviste_desc, Caviste_address, Caviste_address2, Caviste_phone, "
                       "Caviste_website, Caviste_zip, Caviste_city, Caviste_fax, Caviste_email, Caviste_ddm");
}

// The table's name is a keyword of SQL, which works here because changedRows() puts it in
// backticks.
QByteArray getTransaction(const Call &call)
{
    return changedRows(call, "Transaction",
                       "Transaction_id, Caviste_id, Transaction_type, Transaction_maDemande, Transaction_sourceStatus, "
                       "Transaction_destStatus, SystemUser_id, Transaction_address, Transaction_address2, "
                       "Transaction_zip, Transaction_city, Transaction_ddm, Transaction_dCreate, "
                       "Transaction_dProcessExp, Transaction_comment");
}

QByteArray getBouteilleTransaction(const Call &call)
{
    return changedRows(call, "BouteilleTransaction",
                       "BouteilleTransaction_id, Transaction_id, Bouteille_id, BouteilleTransaction_sourceStatus, "
                       "BouteilleTransaction_destStatus, BouteilleTransaction_ddm");
}

} // namespace portal

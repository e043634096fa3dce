/*
 * Describes each synchronised table once, as data, so that other code can loop over syncTables()
 * instead of handling tables by name. Small adapters give the differing RemoteData requests one
 * signature, and describeTables() binds them to the columns, references and conditions of each
 * table. The list is built on first use and shared from then on. readColumns() and referencesTo()
 * are derived from it, so a table added there reaches them too.
 */
#include "synctables.h"

#include <QCoreApplication>

namespace {

using enum SyncReference::Need;

// For getters that take SQL conditions: the portal time becomes a single condition on the table's
// stamp column. The lambda holds the member pointer by value, so it can outlive this call.
SyncTable::Request withConditions(RemoteData::Rows (RemoteData::*request)(const QStringList &))
{
    return [request](RemoteData &remote, const SyncTable &table, const QDateTime &since) {
        return (remote.*request)({table.changedSince(since)});
    };
}

// The table is ignored because the getter already stands for one table; the conditions pass
// through untouched.
SyncTable::Select selectWith(RemoteData::Rows (RemoteData::*request)(const QStringList &))
{
    return [request](RemoteData &remote, const SyncTable &, const QStringList &conditions) {
        return (remote.*request)(conditions);
    };
}

// For getters that build their own condition from the date, which is why tables using this adapter
// have no select request.
SyncTable::Request withDate(RemoteData::Rows (RemoteData::*request)(const QDateTime &))
{
    return
        [request](RemoteData &remote, const SyncTable &, const QDateTime &since) { return (remote.*request)(since); };
}

RemoteData::Rows selectFields(RemoteData &remote, const SyncTable &table, const QStringList &conditions)
{
    // As in the other downloads, NULL comes as an empty text: the word "NULL" could be somebody's comment.
    QStringList fields;
    // One field for each entry of the table's columns, in the same order, so a value's position in
    // a row identifies its column and the id stays first.
    for (const QString &column : table.columns)
        fields << QString("IFNULL(%1, '')").arg(column);
    return remote.getFieldsFromTable(table.name, fields, conditions);
}

RemoteData::Rows byFields(RemoteData &remote, const SyncTable &table, const QDateTime &since)
{
    return selectFields(remote, table, {table.changedSince(since)});
}

/// A table whose rows are an id, the columns that go both ways, and a stamp.
SyncTable plainTable(const QString &name, const char *title, const QStringList &sent, QList<SyncReference> references)
{
    // The values are positional and must follow the order of SyncTable's members. For
    // "Appreciation" the columns become Appreciation_id, the four sent ones and Appreciation_ddm,
    // six in all. "FALSE" means that no row is shared.
    return {
        name,    title,       byFields, QStringList{name + "_id"} << sent << name + "_ddm", sent, std::move(references),
        "FALSE", selectFields};
}

// The order matters: a table stands after those it refers to, so that parents are handled before
// the rows that need their ids. ElementDeRangement also refers to itself, through a column ending
// in "_ref". Only columns that point to a table of this list are references; TypeRangement_id and
// Tag_id, for example, are not.
QList<SyncTable> describeTables()
{
    // Suppliers use this list twice, within the downloaded columns and as the sent ones, so the
    // two cannot drift apart.
    const QStringList company{"Company_name",    "Company_desc", "Company_sDesc", "Company_address",  "Company_phone",
                              "Company_website", "Company_zip",  "Company_city",  "Company_address2", "Company_fax",
                              "Company_email",   "Country_desc", "Country_sDesc"};
    // Members left out keep the defaults of SyncTable, and these carry meaning. Without
    // sentColumns, as for Caviste, a table only comes down. Without select, as for Transaction,
    // rows cannot be requested by condition, and SyncUpload::sendNew() tests for that before it
    // fetches the copies that the portal kept.
    return {
        {.name = "Caviste",
         .untranslatedTitle = QT_TRANSLATE_NOOP("CSynchro", "Cellarmen"),
         .download = withDate(&RemoteData::getCaviste),
         .columns = {"Caviste_id", "Caviste_name", "Caviste_desc", "Caviste_address", "Caviste_address2",
                     "Caviste_phone", "Caviste_website", "Caviste_zip", "Caviste_city", "Caviste_fax", "Caviste_email",
                     "Caviste_ddm"}},
        {.name = "Fournisseur",
         .untranslatedTitle = QT_TRANSLATE_NOOP("CSynchro", "Suppliers"),
         .download = withConditions(&RemoteData::getFournisseur),
         .columns = QStringList{"Fournisseur_id"} << company << "SystemUser_id"
                                                  << "Fournisseur_ddm",
         .sentColumns = company,
         .sharedRows = "SystemUser_id IS NULL",
         .select = selectWith(&RemoteData::getFournisseur)},
        {.name = "Cave",
         .untranslatedTitle = QT_TRANSLATE_NOOP("CSynchro", "Cellars"),
         .download = byFields,
         .columns = {"Cave_id", "Cave_name", "SystemUser_id", "Caviste_id", "Cave_ddm"},
         .sentColumns = {"Cave_name"},
         .select = selectFields},
        plainTable("ElementDeRangement", QT_TRANSLATE_NOOP("CSynchro", "Storage elements"),
                   {"ElementDeRangement_ref", "ElementDeRangement_desc", "Cave_id", "TypeRangement_id", "Tag_id"},
                   {{"Cave_id", Required}, {"ElementDeRangement_ref", Optional}}),
        {.name = "Bouteille",
         .untranslatedTitle = QT_TRANSLATE_NOOP("CSynchro", "Bottles"),
         .download = withConditions(&RemoteData::getBouteille),
         .columns = portalBottleColumns,
         .sentColumns = {"ElementDeRangement_id", "Fournisseur_id", "Vin_id", "Vin_millesime", "Contenance_id",
                         "Bouteille_dEntree", "Bouteille_dSortie", "Bouteille_EAN13", "Bouteille_prix",
                         "Bouteille_gardeMin", "Bouteille_gardeMax", "TagCategory_id", "Tag_sn", "Bouteille_comment"},
         .references = {{"ElementDeRangement_id", Required}, {"Fournisseur_id", Optional}},
         .select = selectWith(&RemoteData::getBouteille)},
        plainTable("ElementCase", QT_TRANSLATE_NOOP("CSynchro", "Storage cells"),
                   {"ElementDeRangement_id", "Bouteille_id", "ElementCase_x", "ElementCase_y"},
                   {{"ElementDeRangement_id", Required}, {"Bouteille_id", Optional}}),
        plainTable("Appreciation", QT_TRANSLATE_NOOP("CSynchro", "Tasting notes"),
                   {"Bouteille_id", "Appreciation_commentaire", "Appreciation_note", "Appreciation_isEnabled"},
                   {{"Bouteille_id", Required}}),
        {.name = "Transaction",
         .untranslatedTitle = QT_TRANSLATE_NOOP("CSynchro", "Orders"),
         .download = withDate(&RemoteData::getTransaction),
         .columns = {"Transaction_id", "Caviste_id", "Transaction_type", "Transaction_maDemande",
                     "Transaction_sourceStatus", "Transaction_destStatus", "SystemUser_id", "Transaction_address",
                     "Transaction_address2", "Transaction_zip", "Transaction_city", "Transaction_ddm",
                     "Transaction_dCreate", "Transaction_dProcessExp", "Transaction_comment"},
         .sentColumns = {"Caviste_id", "Transaction_type", "Transaction_maDemande", "Transaction_sourceStatus",
                         "Transaction_address", "Transaction_address2", "Transaction_zip", "Transaction_city",
                         "Transaction_dCreate", "Transaction_dProcessExp", "Transaction_comment"},
         .references = {{"Caviste_id", Optional}}},
        {.name = "BouteilleTransaction",
         .untranslatedTitle = QT_TRANSLATE_NOOP("CSynchro", "Order lines"),
         .download = withDate(&RemoteData::getBouteilleTransaction),
         .columns = {"BouteilleTransaction_id", "Transaction_id", "Bouteille_id", "BouteilleTransaction_sourceStatus",
                     "BouteilleTransaction_destStatus", "BouteilleTransaction_ddm"},
         .sentColumns = {"Transaction_id", "Bouteille_id", "BouteilleTransaction_sourceStatus"},
         .references = {{"Transaction_id", Required}, {"Bouteille_id", Optional}}},
    };
}

} // namespace

QString SyncTable::title() const
{
    // The context must equal the one given to QT_TRANSLATE_NOOP above, or the lookup finds
    // nothing. Translating at each call lets a title follow the translators installed at that
    // moment, though the table itself is built only once.
    return QCoreApplication::translate("CSynchro", untranslatedTitle);
}

QString SyncTable::changedSince(const QDateTime &since) const
{
    // Not ">": more may have changed in the second of the last download.
    return QString("%1 >= '%2'").arg(stampColumn(), Flux::formatDateTime(since));
}

const QList<SyncTable> &syncTables()
{
    // Initialised by the first caller and never changed, so references to its elements stay valid
    // while the program runs; SyncUpload keeps one.
    static const QList<SyncTable> tables = describeTables();
    return tables;
}

QMap<QString, QStringList> readColumns()
{
    // These tables are not synchronised row by row, so the loop below would not supply them.
    QMap<QString, QStringList> columns{{"Version", {"Version_desc"}},
                                       {"SystemUser", {"SystemUser_id", "SystemUser_login", "SystemUser_pwd"}},
                                       {"SyncAccount", {"SyncAccount_key", "SyncAccount_lastDownload"}}};
    for (const SyncTable &table : syncTables()) {
        // The subscript creates the empty list on first access, and the reference lets the lines
        // below fill it in place. Caviste ends with 13 names, its 12 columns and syncState; Cave
        // ends with 7, its 5 columns, syncState and syncKey.
        QStringList &names = columns[table.name];
        names << table.columns << "syncState";
        // What the portal takes from a device carries a key until the portal has it.
        if (!table.sentColumns.isEmpty())
            names << "syncKey";
    }
    return columns;
}

const SyncTable &syncTable(const QString &name)
{
    // The name must be that of a described table, in the same letter case. The assertion checks
    // this in debug builds only.
    const auto found = std::ranges::find(syncTables(), name, &SyncTable::name);
    Q_ASSERT(found != syncTables().end());
    return *found;
}

QList<QPair<QString, QString>> referencesTo(const SyncTable &table)
{
    QList<QPair<QString, QString>> found;
    for (const SyncTable &child : syncTables()) {
        for (const SyncReference &reference : child.references) {
            // A table can be its own child. For ElementDeRangement this finds its own
            // ElementDeRangement_ref, then ElementDeRangement_id in Bouteille and in ElementCase.
            if (reference.parent() == table.name)
                found.append({child.name, reference.column});
        }
    }
    // Evenement is not in syncTables(), so the loop cannot find its Bouteille_id column.
    if (table.name == "Bouteille")
        found.append({"Evenement", table.idColumn()}); // events stay on the device
    return found;
}

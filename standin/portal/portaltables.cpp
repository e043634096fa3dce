/*
 * Lists the tables and columns that a request may name, and how each may be used.
 * referenceTables() and userTables() build the two halves of one list, which tables() joins once
 * and keeps. table() and Table::column() look names up in it and throw Refusal for those they do
 * not know, while visibleTo() gives the SQL condition that limits a user to the permitted rows.
 */
#include "portaltables.h"

#include "refusal.h"

namespace portal {
namespace {

using enum Column::Kind;
using enum Column::Need;

// Company, Producteur and Fournisseur share these columns. Only the name differs in need: it is
// required for the first two and optional for Fournisseur.
QList<Column> companyColumns(Column::Need name)
{
    return {{"Company_name", Text, name},
            {"Company_desc"},
            {"Company_sDesc"},
            {"Company_address"},
            {"Company_phone"},
            {"Company_website"},
            {"Company_zip"},
            {"Company_city"},
            {"Company_address2"},
            {"Company_fax"},
            {"Company_email"}};
}

// The rows here belong to no user. An entry with only a name in its braces is an optional text
// column. Vin lists no columns, so column() accepts just Vin_id, Vin_ddm and SystemUser_id for it,
// all reserved.
QList<Table> referenceTables()
{
    return {
        {"Categorie", Table::Fixed, {{"Categorie_desc"}, {"Categorie_fullDesc"}}},
        {"Cepage", Table::Fixed, {{"Cepage_name"}}},
        {"Company", Table::Fixed, companyColumns(Required)},
        {"Contenance", Table::Fixed, {{"Contenance_name"}}},
        {"Couleur", Table::Fixed, {{"Couleur_name"}}},
        {"Country", Table::Fixed, {{"Country_desc"}, {"Country_sDesc"}}},
        {"Cru", Table::Fixed, {{"Cru_name"}}},
        {"Provenance", Table::Fixed, {{"Provenance_name"}, {"Provenance_fullName"}}},
        {"Vin", Table::Fixed},
        {"Appellation",
         Table::Extensible,
         {{"Appellation_name", Text, Required},
          {"Categorie_id", Reference, Required},
          {"Provenance_id", Reference, Required}}},
        {"DomaineChateau", Table::Extensible, {{"DomaineChateau_name", Text, Required}}},
        {"LieuDit",
         Table::Extensible,
         {{"LieuDit_name", Text, Required}, {"LieuDit_superficie", Real}, {"Appellation_id", Reference}}},
        {"Producteur", Table::Extensible, companyColumns(Required) << Column{"Country_id", Reference, Required}},
    };
}

// The kind belongs to the column within its table, not to the name: Caviste_id is reserved in Cave
// but a reference in Transaction. A Reference needs a listed table under its target() name.
// ElementDeRangement_ref leads back to ElementDeRangement itself, while Tag_id, TagCategory_id and
// TypeRangement_id are plain integers, with no table of that name here.
QList<Table> userTables()
{
    return {
        {"Caviste", Table::Assigned},
        {"Fournisseur", Table::Own, companyColumns(Optional) << Column{"Country_desc"} << Column{"Country_sDesc"}},
        {"Cave", Table::Own, {{"Cave_name"}, {"Caviste_id", Reserved}}},
        {"ElementDeRangement",
         Table::Own,
         {{"ElementDeRangement_ref", Reference},
          {"ElementDeRangement_desc"},
          {"Cave_id", Reference, Required},
          {"TypeRangement_id", Integer},
          {"Tag_id", Integer}}},
        {"Bouteille",
         Table::Own,
         {{"ElementDeRangement_id", Reference, Required},
          {"Fournisseur_id", Reference},
          {"Vin_id", Reference},
          {"Vin_millesime", Integer},
          {"Contenance_id", Reference},
          {"Bouteille_dEntree", Date},
          {"Bouteille_dSortie", Date},
          {"Bouteille_EAN13"},
          {"Bouteille_prix", Real},
          {"Bouteille_gardeMin", Integer},
          {"Bouteille_gardeMax", Integer},
          {"TagCategory_id", Integer},
          {"Tag_sn"},
          {"Bouteille_comment"}}},
        {"ElementCase",
         Table::Own,
         {{"ElementDeRangement_id", Reference, Required},
          {"Bouteille_id", Reference},
          {"ElementCase_x", Integer},
          {"ElementCase_y", Integer}}},
        {"Appreciation",
         Table::Own,
         {{"Bouteille_id", Reference, Required},
          {"Appreciation_commentaire"},
          {"Appreciation_note", Integer},
          {"Appreciation_isEnabled", Integer}}},
        {"Transaction",
         Table::Own,
         {{"Caviste_id", Reference},
          {"Transaction_type", Integer},
          {"Transaction_maDemande", Integer},
          {"Transaction_sourceStatus", Integer},
          {"Transaction_destStatus", Reserved},
          {"Transaction_address"},
          {"Transaction_address2"},
          {"Transaction_zip"},
          {"Transaction_city"},
          {"Transaction_dCreate", Date},
          {"Transaction_dProcessExp", Date},
          {"Transaction_comment"}}},
        {"BouteilleTransaction",
         Table::Own,
         {{"Transaction_id", Reference, Required},
          {"Bouteille_id", Reference},
          {"BouteilleTransaction_sourceStatus", Integer},
          {"BouteilleTransaction_destStatus", Reserved}}},
    };
}

} // namespace

// Returns a copy because some columns are made on the spot and are in no list. Unlike the search
// in table(), the comparison is case-sensitive, so "vin_id" is refused where "Vin_id" is found.
Column Table::column(const QString &columnName) const
{
    const QString wanted = columnName.trimmed();
    for (const Column &candidate : columns) {
        if (candidate.name == wanted)
            return candidate;
    }
    // The key is an ordinary optional text column, but only in tables whose rows users write
    // themselves. For Caviste or a reference table it is refused like an unknown name.
    if (access == Own && wanted == "syncKey")
        return {wanted};
    // These are recognised for each table without being listed. In Bouteille, "Bouteille_id" and
    // "Bouteille_ddm" come back as Reserved, while "Vin_id" has already been found above as a
    // Reference.
    if (wanted == name + "_id" || wanted == name + "_ddm" || wanted == "SystemUser_id")
        return {wanted, Reserved};
    throw Refusal(Refusal::Forbidden, QString("%1 has no field %2").arg(name, wanted.left(40)));
}

// The user expression goes into the SQL as it stands, so it must be a number, a placeholder or a
// column, not text from a request. The condition names SystemUser_id without a table, so a query
// that joins two tables with that column would find it ambiguous.
QString Table::visibleTo(const QString &user) const
{
    if (!belongsToUsers())
        return "TRUE";
    const QString own = "SystemUser_id = " + user;
    // Suppliers without an owner are shared by all users. For user 7 the result is "(SystemUser_id
    // = 7 OR SystemUser_id IS NULL)"; the parentheses keep the OR together when the caller adds
    // further conditions with AND.
    return name == "Fournisseur" ? QString("(%1 OR SystemUser_id IS NULL)").arg(own) : own;
}

const QList<Table> &tables()
{
    // Built on the first call and never changed afterwards, so the references that table() returns
    // into it stay valid while the program runs.
    static const QList<Table> all = referenceTables() + userTables();
    return all;
}

const Table &table(const QString &name)
{
    // Case and surrounding blanks are ignored, so " bouteille" finds Bouteille. Take the name for
    // further use from the returned table, since the caller's spelling may differ from it.
    for (const Table &candidate : tables()) {
        if (candidate.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return candidate;
    }
    throw Refusal(Refusal::Forbidden, "There is no table " + name.left(40));
}

// Rows writes values without their column names, so a reader can tell them apart only by position.
// Inserting, removing or moving a column here shifts the meaning of those after it.
QString bottleReplyColumns()
{
    return "Bouteille_id, ElementDeRangement_id, Fournisseur_id, Bouteille_dEntree, Bouteille_dSortie, "
           "Bouteille_EAN13, Bouteille_prix, Bouteille_gardeMin, Bouteille_gardeMax, TagCategory_id, Tag_sn, "
           "Vin_millesime, DomaineChateau_id, DomaineChateau_name, Appellation_id, Appellation_name, LieuDit_id, "
           "LieuDit_name, LieuDit_superficie, Provenance_id, Provenance_ref, Provenance_name, Provenance_fullName, "
           "Couleur_id, Couleur_name, Categorie_id, Categorie_ref, Categorie_desc, Categorie_fullDesc, Cepage_list, "
           "Cru_id, Cru_name, Producteur_id, Company_name, Company_desc, Company_sDesc, Company_address, "
           "Company_phone, Company_website, Company_zip, Company_city, Company_address2, Company_fax, Company_email, "
           "Country_desc, Country_sDesc, Contenance_id, Contenance_name, Contenance_litre, Bouteille_ddm, Vin_id, "
           "Couleur_rvb, Bouteille_comment";
}

} // namespace portal

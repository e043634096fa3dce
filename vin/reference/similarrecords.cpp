/*
 * Maps a kind of reference record to its portal table, picture and query, and turns the bare ids
 * of a similarity search into entries that a user can compare. presentation() holds the tables,
 * joins and columns, and the describe functions read the rows by position. describeCandidates()
 * collects the ids, fetches the details in one request and joins them with the percentages from
 * the search.
 */
#include "similarrecords.h"

namespace {

// The field lists in presentation() all begin with the id and the name; the columns of one table
// follow from index 2.
enum CommonColumn { Id, Name };

// The portal's text "NULL" and a column missing from a short row both come out as an empty string.
QString cell(const QStringList &row, int column)
{
    const QString text = row.value(column);
    return text == "NULL" ? QString() : text.trimmed();
}

// Labels are inserted as rich text and values are escaped. An empty value drops its whole line, so
// a producer without a fax gets no fax label.
QString labelledLines(std::initializer_list<std::pair<const char *, QString>> values)
{
    QStringList lines;
    for (const auto &[label, value] : values) {
        if (!value.isEmpty())
            lines.append(label + value.toHtmlEscaped());
    }
    return lines.join("<br />");
}

QString describeProducer(const QStringList &row)
{
    // The order must match the producer's fields in presentation(): Description is 2 and Country
    // is 11. A field added in between there has to be added here as well, or the labels would show
    // the wrong values.
    enum Column { Description = 2, Address, Phone, Website, Zip, City, Address2, Fax, Email, Country };
    return labelledLines({{"<b>Description:</b> ", cell(row, Description)},
                          {"<b>Pays:</b> ", cell(row, Country)},
                          {"<b>Adresse:</b> ", QString(cell(row, Address) + ' ' + cell(row, Address2)).trimmed()},
                          {"<b>Code postal:</b> ", cell(row, Zip)},
                          {"<b>Ville:</b> ", cell(row, City)},
                          {"<b>Tel:</b> ", cell(row, Phone)},
                          {"<b>Fax:</b> ", cell(row, Fax)},
                          {"<b>Email:</b> ", cell(row, Email)},
                          {"<b>Site web:</b> ", cell(row, Website)}});
}

QString describeAppellation(const QStringList &row)
{
    enum Column { Origin = 2, Category };
    return labelledLines({{"<b>Provenance :</b> ", cell(row, Origin)}, {"<b>Catgorie :</b> ", cell(row, Category)}});
}

QString describeLocality(const QStringList &row)
{
    enum Column { Appellation = 2 };
    return "Sur l'appellation : <b>" + row.value(Appellation).trimmed().toHtmlEscaped() + "</b>";
}

/// How the records of one table are asked for and shown. The blanks that end the texts are sent to the portal.
struct Presentation
{
    // Also the prefix of the table's key and name columns, as in "LieuDit.LieuDit_id", so it must
    // be the bare table name.
    QString table;
    QString picture;
    QString source;
    QStringList fields;
    // Stays null for a table that has nothing to show beyond the name; describeCandidates() tests
    // it before the call.
    QString (*describe)(const QStringList &row) = nullptr;
    bool translated = false;
};

// Denominations leave the switch and take the return at the end, so the function has a value on
// every path. Their entry needs no join and no description.
Presentation presentation(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Producer:
        return {"Producteur",
                ":/img/stock.png",
                "Producteur INNER JOIN Company ON Producteur.Company_id = Company.Company_id "
                "INNER JOIN Country ON Company.Country_id = Country.Country_id ",
                {"Producteur.Producteur_id ", "Company.Company_name ", "Company.Company_desc ",
                 "Company.Company_address ", "Company.Company_phone ", "Company.Company_website ",
                 "Company.Company_zip ", "Company.Company_city ", "Company.Company_address2 ", "Company.Company_fax ",
                 "Company.Company_email ", "Country.Country_desc ", "Country.Country_sDesc "},
                describeProducer,
                true};
    case ReferenceKind::Appellation:
        return {"Appellation",
                ":/img/general.png",
                "Appellation INNER JOIN Categorie ON Appellation.Categorie_id = Categorie.Categorie_id "
                "INNER JOIN Provenance ON Appellation.Provenance_id = Provenance.Provenance_id ",
                {"Appellation.Appellation_id ", "Appellation.Appellation_name ", "Provenance.Provenance_fullName ",
                 "Categorie.Categorie_desc "},
                describeAppellation};
    case ReferenceKind::Locality:
        return {"LieuDit",
                ":/img/pays.png",
                "LieuDit INNER JOIN Appellation ON Appellation.Appellation_id = LieuDit.Appellation_id ",
                {"LieuDit.LieuDit_id ", "LieuDit.LieuDit_name ", "Appellation.Appellation_name "},
                describeLocality};
    case ReferenceKind::Denomination:
        break;
    }
    return {"DomaineChateau",
            ":/img/ville.png",
            "DomaineChateau",
            {"DomaineChateau.DomaineChateau_id ", "DomaineChateau.DomaineChateau_name "}};
}

} // namespace

QString portalTable(ReferenceKind kind)
{
    return presentation(kind).table;
}

QString referencePicture(ReferenceKind kind)
{
    return presentation(kind).picture;
}

// Works through the candidates in two passes, first to build the request and then to put the
// answer in order. Column 0 of a candidate is its id and column 1 its percentage.
QList<SimilarRecord> describeCandidates(RemoteData &remote, ReferenceKind kind, const RemoteData::Rows &candidates)
{
    QStringList ids;
    QHash<QString, int> percents;
    for (const QStringList &candidate : candidates) {
        // The ids end up in a condition, so nothing but a number is taken.
        if (const quint64 id = candidate.value(0).toULongLong()) {
            ids.append(QString::number(id));
            percents.insert(ids.last(), candidate.value(1).toInt());
        }
    }
    // Keeps the first position of a repeated id, while the hash keeps its last percentage. The
    // rows (12, 80), (7, 65), (12, 90) give the ids 12 and 7, with 90 for 12.
    ids.removeDuplicates();
    // Without ids the condition would read "IN ()", which is not valid SQL, so the portal is not
    // asked.
    if (ids.isEmpty())
        return {};

    const Presentation shown = presentation(kind);
    // For localities with the ids 12 and 7 this gives "LieuDit.LieuDit_id IN (12,7) ".
    const QString condition = QString("%1.%1_id IN (%2) ").arg(shown.table, ids.join(','));
    const RemoteData::Rows details =
        remote.getFieldsFromTable(shown.source, shown.fields, {condition}, {}, shown.translated);

    QList<SimilarRecord> records;
    // Going by the ids rather than by the answer keeps the order of the search, whatever order the
    // portal returns. An id without a row is skipped.
    for (const QString &id : std::as_const(ids)) {
        const QStringList row = findRowByColumn(details, Id, id);
        if (!row.isEmpty()) {
            records.append(
                {id.toULongLong(), cell(row, Name), shown.describe ? shown.describe(row) : QString(), percents[id]});
        }
    }
    return records;
}

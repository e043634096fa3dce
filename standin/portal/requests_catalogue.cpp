/*
 * Answers wine searches, looks for stored records that resemble typed ones, and names or shares
 * rows of the catalogue. The searches share one path: a statement yields an id and texts per row,
 * rank() scores and sorts them, and the handler cuts the list and writes it as reply rows.
 * getVin() and generalize() may write to the store, and do so only after the rows that they name
 * have passed requireVisible(). Input that breaks a rule checked here is thrown as a Refusal.
 */
#include "requesthandlers.h"

#include "portaltables.h"
#include "refusal.h"
#include "textranking.h"
#include "winecatalogue.h"

#include <algorithm>
#include <functional>

namespace portal {
namespace {

constexpr int maxWeight = 1000;
constexpr qsizetype maxSearchedFields = 16;
constexpr qsizetype maxSuggestions = 50;
constexpr qsizetype maxSimilarRecords = 10;
constexpr int leastResemblance = 50;

struct Hit
{
    Id id;
    int score;
    QStringList texts;
};

/// Scores the rows (an id, then texts) of a statement and returns those above 0, the best first.
QList<Hit> rank(Statement rows, const std::function<int(const QStringList &)> &score)
{
    QList<Hit> hits;
    while (rows.next()) {
        QStringList texts;
        // Column 0 is the id, so the texts start at 1. A statement that selects the id alone, as
        // in wineSearch(), hands the scorer an empty list.
        for (int column = 1; column < rows.columnCount(); ++column)
            texts << rows.text(column);
        if (const int points = score(texts); points > 0)
            hits << Hit{rows.number(0), points, texts};
    }
    // The sort is stable, so rows with equal points keep the order of the statement: scores of 70,
    // 90 and 70 give the second row, then the first, then the third.
    std::ranges::stable_sort(hits, std::greater(), &Hit::score);
    return hits;
}

// Weights belong to fields by position, so both lists must have the same length, and a request may
// search 16 fields at most.
QList<int> readWeights(const QStringList &texts, qsizetype fieldCount)
{
    if (texts.size() != fieldCount || fieldCount > maxSearchedFields)
        throw Refusal(Refusal::Malformed, "A search takes a few fields, each with one weight");
    QList<int> weights;
    // The clamp works on the wide Id before the cast to int, so a huge number becomes 1000 instead
    // of being cut to some other value, and -3 becomes 0.
    for (const QString &text : texts)
        weights << int(std::clamp<Id>(Request::toNumber(text), 0, maxWeight));
    return weights;
}

// Selects the id and then the asked fields, in the order of the request, from the rows that the
// caller may see. That order matters, because weights and typed values are matched to these
// columns by position.
Statement searchedRecords(const Call &call, const QString &tableName, const QStringList &fields)
{
    const Table &searched = table(tableName);
    QStringList columns;
    // The text of the request only serves to look up a column; the name that goes into the SQL is
    // the one in the table's description.
    for (const QString &field : fields)
        columns << searched.column(field).name;
    // A Producteur row points to its Company row, so the join makes the columns of Company
    // selectable too.
    const QString join = searched.name == "Producteur" ? "JOIN Company USING (Company_id)" : "";
    // Sorting by the first asked field and then by id settles the order that rank() keeps among
    // equal scores.
    return call.store.select(
        QString("SELECT %1_id, %2 FROM `%1` %3 WHERE %4 ORDER BY 2, 1")
            .arg(searched.name, columns.join(", "), join, searched.visibleTo(QString::number(call.user))));
}

// Replies with the number of hits in a first row and then the details of the best ones. The number
// counts all hits, not those sent: 120 hits with a limit of 50 give 120, then at most 50 rows.
QByteArray wineList(const Call &call, const QList<Hit> &wines)
{
    // The first mark takes the address put before the label's token, the second the wine. The
    // inner select counts as one value, so its first row is used: the label of the latest vintage,
    // or NULL if the wine has none.
    Statement details = call.store.prepare(
        "SELECT Appellation_id, Appellation_name, DomaineChateau_id, DomaineChateau_name, LieuDit_id, LieuDit_name,"
        " Producteur_id, Company_name, Couleur_id, Couleur_rvb, Cru_id,"
        " (SELECT ? || Etiquette_token FROM Etiquette WHERE Etiquette.Vin_id = WineSheet.Vin_id"
        "  ORDER BY Vin_millesime DESC), Vin_gardeMin, Vin_gardeMax FROM WineSheet WHERE Vin_id = ?");

    Rows rows = call.rows();
    rows.add({QString::number(wines.size())});
    // first() needs a length from 0 to the size of the list, so a negative or too large limit is
    // brought into that range.
    for (const Hit &wine : wines.first(std::clamp<Id>(call.request.number("limit"), 0, wines.size()))) {
        if (details.bind({call.webRoot + "/label/", wine.id}).next())
            rows.addCurrent(details);
    }
    return rows.text();
}

// The word "NULL" gives an invalid QVariant, which means no reference. Any other text must be the
// id of a row that the caller may see.
QVariant optionalReference(const Call &call, const QString &tableName, const QString &text)
{
    if (text == "NULL")
        return {};
    const Id id = Request::toNumber(text);
    requireVisible(call, tableName, id);
    return id;
}

} // namespace

// Finds or adds the wine that the values name, then describes a bottle of it that is not stored
// yet. The reply uses bottleReplyColumns(), as getBouteille() does, so both have the same columns.
QByteArray getVin(const Call &call)
{
    // The order is that of the first six values of param0. With "_id" appended, the names become
    // the keys of the map given to findOrAddWine().
    static const QStringList wineTables{"LieuDit", "Couleur", "Cru", "Producteur", "DomaineChateau", "Appellation"};
    // The supplier is no part of a wine, and may be one that the device has not sent yet.
    enum Key { Supplier = 6, Capacity, KeepingMin, KeepingMax, KeyCount };

    const QStringList keys = call.request.columns("param0");
    // Six references, Supplier at 6, Capacity at 7 and the keeping limits at 8 and 9 make KeyCount
    // 10. The check comes first because the code below indexes the list without looking at its
    // size.
    if (keys.size() != KeyCount)
        throw Refusal(Refusal::Malformed, "A wine is named by ten values");
    QVariantMap references;
    for (qsizetype i = 0; i < wineTables.size(); ++i)
        references[wineTables[i] + "_id"] = optionalReference(call, wineTables[i], keys[i]);
    if (!references["Appellation_id"].isValid())
        throw Refusal(Refusal::Malformed, "A wine needs an appellation");
    const QVariant capacity = optionalReference(call, "Contenance", keys[Capacity]);
    const Id keepingMin = Request::toNumber(keys[KeepingMin]);
    const Id keepingMax = Request::toNumber(keys[KeepingMax]);

    // All references and numbers have been read and checked by now, so a refusal over them comes
    // before the change is opened.
    Change change(call.store);
    const Id wine = findOrAddWine(call.store, references, keepingMin, keepingMax);
    change.commit();

    // This select makes a single row with the columns of a bottle. Only the wine, the capacity and
    // the keeping limits are filled, in the order of the four marks.
    const QString newBottle =
        "SELECT NULL AS Bouteille_id, NULL AS ElementDeRangement_id, NULL AS Fournisseur_id, NULL AS Bouteille_dEntree,"
        " NULL AS Bouteille_dSortie, NULL AS Bouteille_EAN13, NULL AS Bouteille_prix, NULL AS TagCategory_id,"
        " NULL AS Tag_sn, NULL AS Vin_millesime, NULL AS Bouteille_ddm, NULL AS Bouteille_comment,"
        " ? AS Vin_id, ? AS Contenance_id, ? AS Bouteille_gardeMin, ? AS Bouteille_gardeMax";
    const QString sql =
        QString("SELECT %1 FROM (%2) JOIN WineSheet USING (Vin_id) LEFT JOIN Contenance USING (Contenance_id)")
            .arg(bottleReplyColumns(), newBottle);
    return call.rows().add({"1"}).addAll(call.store.select(sql, {wine, capacity, keepingMin, keepingMax})).text();
}

QByteArray globalWineSearch(const Call &call)
{
    // The weights follow the seven texts selected below: 4 for appellation and estate, 3 for
    // company and locality, 1 for colour, cru and provenance. A column added or moved there needs
    // the same change here.
    const PatternMatch match(call.request.text("pattern"), {4, 4, 3, 3, 1, 1, 1});
    Statement wines = call.store.select("SELECT Vin_id, Appellation_name, DomaineChateau_name, Company_name,"
                                        " LieuDit_name, Couleur_name, Cru_name, Provenance_fullName"
                                        " FROM WineSheet ORDER BY 2, 3, 1");
    return wineList(call, rank(std::move(wines), std::bind_front(&PatternMatch::score, match)));
}

// Each id that the request holds narrows the list; without any, the condition is just TRUE and the
// whole of WineSheet is listed.
QByteArray wineSearch(const Call &call)
{
    QStringList conditions{"TRUE"};
    QVariantList ids;
    for (const char *tableName : {"Appellation", "DomaineChateau", "LieuDit", "Producteur", "Couleur", "Cru"}) {
        if (call.request.has(tableName)) {
            // Only names from the fixed list above enter the SQL text. A condition and its id are
            // added together, so marks and bound values stay in step.
            conditions << QString("%1_id = ?").arg(tableName);
            ids << call.request.number(tableName);
        }
    }
    Statement wines = call.store.select("SELECT Vin_id FROM WineSheet WHERE " + conditions.join(" AND ")
                                            + " ORDER BY Appellation_name, DomaineChateau_name, Vin_id",
                                        ids);
    // There is nothing to score here: a constant 1 passes the filter of rank() and leaves the
    // order of the statement as it is.
    return wineList(call, rank(std::move(wines), [](const QStringList &) { return 1; }));
}

QByteArray quickSearch(const Call &call)
{
    const QStringList fields = call.request.columns("fields");
    const PatternMatch match(call.request.text("pattern"), readWeights(call.request.columns("coefs"), fields.size()));
    const QList<Hit> hits =
        rank(searchedRecords(call, call.request.text("table"), fields), std::bind_front(&PatternMatch::score, match));

    // A row of the reply is the id followed by the texts of the asked fields, for the best 50
    // hits.
    Rows rows = call.rows();
    for (const Hit &hit : hits.mid(0, maxSuggestions))
        rows.add(QStringList{QString::number(hit.id)} + hit.texts);
    return rows.text();
}

QByteArray getSameRecords(const Call &call)
{
    const QStringList fields = call.request.columns("param1");
    const QStringList typed = call.request.columns("param2");
    const QList<int> weights = readWeights(call.request.columns("param3"), fields.size());
    if (typed.size() != fields.size())
        throw Refusal(Refusal::Malformed, "Each field needs one value");
    const QList<Hit> hits = rank(searchedRecords(call, call.request.text("param0"), fields),
                                 [&](const QStringList &stored) { return resemblance(typed, stored, weights); });

    Rows rows = call.rows();
    // The hits come best first, so the cut at ten drops only those that rank lower. The test
    // against 50 can then leave fewer rows, or none.
    for (const Hit &hit : hits.mid(0, maxSimilarRecords)) {
        if (hit.score >= leastResemblance)
            rows.add({QString::number(hit.id), QString::number(hit.score)});
    }
    return rows.text();
}

// The table must be Extensible and the row visible to the caller. Only LieuDit has something to
// update: the owner is cleared if it is someone else. The owner's own request, or a row without an
// owner, matches nothing in the update and is still answered with "OK".
QByteArray generalize(const Call &call)
{
    const Table &target = table(call.request.text("param0"));
    if (target.access != Table::Extensible)
        throw Refusal(Refusal::Forbidden, QString("The rows of %1 cannot be shared").arg(target.name));
    const Id id = call.request.number("param1");
    requireVisible(call, target.name, id);

    // A locality is listed only for the user who added it, until another one picks it.
    if (target.name == "LieuDit")
        call.store.run("UPDATE LieuDit SET SystemUser_id = NULL WHERE LieuDit_id = ? AND SystemUser_id <> ?",
                       {id, call.user});
    return "OK";
}

} // namespace portal

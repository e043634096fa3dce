/*
 * Fills a new cellar with invented bottles, racks, producers and notes, based on wines of the
 * catalogue. fill() works in a fixed order: the cellar, its root element, the racks and the
 * supplier come first, because the bottles refer to them. Bottles are then added in groups that
 * share one purchase, and some are marked as consumed and given a note. The random generator has a
 * fixed seed, so the same catalogue, day and bottle count give the same choices. The whole cellar
 * is written within one Change.
 */
#include "samplecellar.h"

#include "portalstore.h"
#include "winecatalogue.h"

#include <QDate>
#include <QRandomGenerator>

namespace portal {
namespace {

constexpr int bottlesPerWine = 10;
constexpr int oneConsumedIn = 20;
constexpr int bottlesPerRack = 200;
constexpr int leastRacks = 3;
// Racks are named by a single letter counted from A, which reaches Z at 26.
constexpr int mostRacks = 26;
constexpr int rackRows = 4;
constexpr int rackColumns = 6;
constexpr int bottleCapacity = 1;
constexpr int magnumCapacity = 3;

struct CatalogueWine
{
    Id appellation;
    Id colour;
    Id country;
    int keepingMin;
    int keepingMax;
};

struct Note
{
    const char *comment;
    int rating;
};

constexpr Note notes[] = {{"Belle robe, nez expressif et finale longue.", 8},
                          {"Encore fermé, à attendre quelques années.", 6},
                          {"Superbe équilibre. À racheter.", 9},
                          {"Agréable, mais un peu court en bouche.", 5},
                          {"Parfait à table, beaucoup de fraîcheur.", 7}};

// Both lists are walked at once: number 7 takes kind 2 and place 7, "Clos de l'Aubépine". With 5
// kinds and 19 places, a name comes back after 95.
QString estateName(int number)
{
    static const QStringList kinds{"Château", "Domaine", "Clos", "Mas", "Manoir"};
    static const QStringList places{"des Trois Tilleuls", "de la Pierre Levée", "du Vieux Pressoir",  "des Hirondelles",
                                    "de la Combe Claire", "du Puits Fleuri",    "des Quatre Saisons", "de l'Aubépine",
                                    "du Chêne Creux",     "des Grives",         "de la Tour Penchée", "du Gué Perdu",
                                    "des Lavandières",    "de Haute-Brume",     "du Héron Cendré",    "des Écureuils",
                                    "de la Source Bleue", "du Petit Cadran",    "des Sept Murets"};
    // The two sizes share no factor, so every pair comes once before any comes again.
    return kinds[number % kinds.size()] + ' ' + places[number % places.size()];
}

// The seven names come round again, so numbers 1 and 8 both give "Famille Belcastel".
QString producerName(int number)
{
    static const QStringList families{"Aubriot", "Belcastel", "Cormier", "Delorme", "Esclavier", "Fontanel", "Gaudrin"};
    return "Famille " + families[number % families.size()];
}

/// Writes the rows of one sample cellar.
class SampleCellar
{
public:
    SampleCellar(Connection &database, Id user, QString stamp)
        : m_database(database), m_user(user), m_stamp(std::move(stamp))
    {}

    Id fill(int bottleCount)
    {
        const QString name = "Ma cave";
        const Id cellar = add("Cave", {{"Cave_name", name}});
        // The root has no ElementDeRangement_ref and must be the first entry of m_elements, since
        // addRack() hangs the racks below that entry.
        m_elements << add("ElementDeRangement", {{"ElementDeRangement_desc", name}, {"Cave_id", cellar}});
        // 1000 bottles give 5 racks; 300 would give 1 and are raised to 3, and 10000 would give 50
        // and are cut to 26.
        for (int rack = 0; rack < std::clamp(bottleCount / bottlesPerRack, leastRacks, mostRacks); ++rack)
            addRack(cellar, QString("Casier %1").arg(QChar('A' + rack)));
        m_supplier = add("Fournisseur", {{"Company_name", "Les Caves du Marché"},
                                         {"Company_address", "12 place des Halles"},
                                         {"Company_zip", "21000"},
                                         {"Company_city", "Dijon"},
                                         {"Country_desc", "France"},
                                         {"Country_sDesc", "FR"}});

        const QList<CatalogueWine> catalogue = shuffledCatalogue();
        QVariantMap bottle;
        for (int number = 0; number < bottleCount; ++number) {
            // Bottles 0 to 9 share the first purchase, 10 to 19 the second. When the catalogue is
            // used up it starts again, but the wine's number goes on, so the same model gets
            // another estate. The catalogue must hold at least one wine, as its size is the
            // divisor.
            if (number % bottlesPerWine == 0) {
                const int wine = number / bottlesPerWine;
                bottle = purchase(catalogue[wine % catalogue.size()], wine);
            }
            // This picks bottles 19, 39, 59 and so on, each the last of its purchase.
            if (number % oneConsumedIn == oneConsumedIn - 1)
                addConsumed(bottle);
            else
                add("Bouteille", bottle);
        }
        return cellar;
    }

private:
    // The row is taken by value, so the stamp and the owner added here do not get into the bottle
    // that fill() uses again.
    Id add(const QString &table, QVariantMap row)
    {
        row[table + "_ddm"] = m_stamp;
        row["SystemUser_id"] = m_user;
        return m_database.insert(table, row);
    }

    void addRack(Id cellar, const QString &name)
    {
        const Id rack = add(
            "ElementDeRangement",
            {{"ElementDeRangement_desc", name}, {"ElementDeRangement_ref", m_elements.first()}, {"Cave_id", cellar}});
        m_elements << rack;
        // Each rack gets 4 by 6, so 24 cells, numbered from 1; ElementCase_x counts the rows and
        // ElementCase_y the columns.
        for (int row = 1; row <= rackRows; ++row) {
            for (int column = 1; column <= rackColumns; ++column)
                add("ElementCase",
                    {{"ElementDeRangement_id", rack}, {"ElementCase_x", row}, {"ElementCase_y", column}});
        }
    }

    // A wine's country is the one whose name begins Provenance_fullName, up to a ">". COALESCE is
    // null only if all four references are, which leaves wines without estate, locality, producer
    // or cru.
    QList<CatalogueWine> shuffledCatalogue()
    {
        // Only the wines that the portal started with, so that what users add changes nothing.
        Statement rows = m_database.select(
            "SELECT Appellation_id, Couleur_id, Country_id, Vin_gardeMin, Vin_gardeMax FROM WineSheet"
            " JOIN Country ON Provenance_fullName LIKE Country.Country_desc || '>%'"
            " WHERE Cepage_list NOT NULL AND COALESCE(DomaineChateau_id, LieuDit_id, Producteur_id, Cru_id) IS NULL"
            " ORDER BY Vin_id");
        QList<CatalogueWine> wines;
        while (rows.next()) {
            // The upper bound is excluded, so the + 1 allows a place after the last wine as well.
            // The ORDER BY of the query gives the shuffle the same input each time.
            wines.insert(m_random.bounded(int(wines.size()) + 1),
                         {rows.number(0), rows.number(1), rows.number(2), int(rows.number(3)), int(rows.number(4))});
        }
        return wines;
    }

    // Company, producer and estate are looked up before they are added, so a name that comes round
    // again uses the existing row. A company is matched by name and country together.
    Id addWine(const CatalogueWine &model, int number)
    {
        const Id company =
            m_database.findOrInsert("Company", {{"Company_name", producerName(number)}, {"Country_id", model.country}});
        const Id estate = m_database.findOrInsert("DomaineChateau", {{"DomaineChateau_name", estateName(number)}});
        return findOrAddWine(m_database,
                             {{"Appellation_id", model.appellation},
                              {"Couleur_id", model.colour},
                              {"DomaineChateau_id", estate},
                              {"Producteur_id", m_database.findOrInsert("Producteur", {{"Company_id", company}})},
                              {"LieuDit_id", {}},
                              {"Cru_id", {}}},
                             model.keepingMin, model.keepingMax);
    }

    /// The values that the bottles of one wine share.
    QVariantMap purchase(const CatalogueWine &model, int number)
    {
        constexpr int daysOfPurchases = 900;
        // Gives 2 to 901 days. The least is 2 because addConsumed() needs a whole day between the
        // purchase and today.
        m_daysKept = 2 + m_random.bounded(daysOfPurchases);
        // The age at purchase is at least 1, so the vintage is earlier than the year of purchase,
        // and at most one year beyond keepingMax.
        const int age = 1 + m_random.bounded(model.keepingMax + 1);
        // A keepingMin of 3 gives 18 plus 0 to 19.5 in steps of a half.
        const double price = 6 + model.keepingMin * 4 + m_random.bounded(40) / 2.0;
        // The purchases go round the root and the racks: with three racks, wine 0 lies in the
        // root, wine 1 in Casier A and wine 4 in the root again. Every third wine has the
        // supplier, and wines 5, 17 and 29 are magnums.
        return {{"Vin_id", addWine(model, number)},
                {"Vin_millesime", m_today.addDays(-m_daysKept).year() - age},
                {"ElementDeRangement_id", m_elements[number % m_elements.size()]},
                {"Fournisseur_id", number % 3 == 0 ? QVariant(m_supplier) : QVariant()},
                {"Contenance_id", number % 12 == 5 ? magnumCapacity : bottleCapacity},
                {"Bouteille_dEntree", daysAgo(m_daysKept)},
                {"Bouteille_prix", price},
                {"Bouteille_gardeMin", model.keepingMin},
                {"Bouteille_gardeMax", model.keepingMax}};
    }

    // Must follow the purchase() that made this bottle, because m_daysKept still holds its age in
    // the cellar. The bottle leaves between 1 and m_daysKept - 1 days ago, so after it came in and
    // before today.
    void addConsumed(QVariantMap bottle)
    {
        bottle["Bouteille_dSortie"] = daysAgo(m_random.bounded(1, m_daysKept));
        const Note &note = notes[m_random.bounded(int(std::size(notes)))];
        // The bottle is added first, as the argument of the outer call, and its id goes into the
        // note.
        add("Appreciation", {{"Bouteille_id", add("Bouteille", bottle)},
                             {"Appreciation_commentaire", note.comment},
                             {"Appreciation_note", note.rating}});
    }

    QString daysAgo(int days) const { return m_today.addDays(-days).toString(Qt::ISODate) + " 18:00:00"; }

    Connection &m_database;
    Id m_user;
    QString m_stamp;
    QDate m_today = QDate::currentDate();
    QRandomGenerator m_random{1};
    QList<Id> m_elements;
    Id m_supplier = 0;
    int m_daysKept = 0;
};

} // namespace

Id addSampleCellar(Connection &database, Id user, int bottleCount)
{
    Change change(database);
    const Id cellar = SampleCellar(database, user, change.stamp()).fill(bottleCount);
    change.commit();
    return cellar;
}

} // namespace portal

/*
 * Fills a new database from two embedded files. The SQL script runs first, because the appellation
 * list then looks up categories and colours by name. Each line of that list is handled according
 * to its first character, and a group line sets the category and origin for the lines after it, so
 * the order of lines matters. Store calls this within a Change, which rolls back if loading
 * throws.
 */
#include "referencedata.h"

#include "portalstore.h"

namespace portal {
namespace {

QStringList trimmedItems(const QString &text, QChar separator)
{
    QStringList items = text.split(separator);
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

/// Reads "appellations.txt", whose head describes its lines.
class AppellationList
{
public:
    explicit AppellationList(Connection &database) : m_database(database) {}

    void addLine(const QString &line)
    {
        // The first and last characters are cut off as the brackets, so nothing may follow the
        // closing one: "[A>B|C]" gives the items "A>B" and "C".
        if (line.startsWith('['))
            openGroup(trimmedItems(line.sliced(1).chopped(1), '|'));
        else if (line.startsWith('+'))
            addLocality(trimmedItems(line.sliced(1), '|'));
        else if (!line.startsWith('#'))
            addWines(trimmedItems(line, '|'));
    }

private:
    void openGroup(const QStringList &items)
    {
        m_category = m_database.find("Categorie", {{"Categorie_desc", items.at(1)}});
        m_origin.clear();
        QStringList path;
        // Each level becomes the parent of the next. For "A>B", A is stored without a parent, then
        // B with A's id and the full name "A>B", and m_origin ends up at B. Levels are not
        // trimmed, so blanks around ">" would become part of the names.
        for (const QString &level : items.at(0).split('>')) {
            path << level;
            m_origin = m_database.findOrInsert(
                "Provenance",
                {{"Provenance_ref", m_origin}, {"Provenance_name", level}, {"Provenance_fullName", path.join('>')}});
        }
    }

    Id appellation(const QString &name)
    {
        return m_database.findOrInsert(
            "Appellation", {{"Appellation_name", name}, {"Categorie_id", m_category}, {"Provenance_id", m_origin}});
    }

    void addLocality(const QStringList &items)
    {
        m_database.insert("LieuDit", {{"LieuDit_name", items.at(0)}, {"Appellation_id", appellation(items.at(1))}});
    }

    // Adds one wine for each appellation in the first item: "A, B | C | 5-10 | X, Y" gives two
    // wines that share the colour C, the limits 5 and 10 and the grapes. All four items and the
    // "-" must be present, since at() requires a valid index.
    void addWines(const QStringList &items)
    {
        const QStringList keeping = items.at(2).split('-');
        QVariantMap wine{{"Couleur_id", m_database.find("Couleur", {{"Couleur_name", items.at(1)}})},
                         {"Vin_gardeMin", keeping.at(0).toInt()},
                         {"Vin_gardeMax", keeping.at(1).toInt()},
                         {"Cepage_list", grapeList(trimmedItems(items.at(3), ','))}};
        for (const QString &name : trimmedItems(items.at(0), ',')) {
            wine["Appellation_id"] = appellation(name);
            m_database.insert("Vin", wine);
        }
    }

    // Packs ids and names into one text: grapes X and Y with ids 3 and 8 give "3@@@X£££8@@@Y". The
    // names are copied, so a later change to Cepage does not reach the wines.
    QString grapeList(const QStringList &names)
    {
        QStringList entries;
        for (const QString &name : names)
            entries << QString::number(m_database.findOrInsert("Cepage", {{"Cepage_name", name}})) + "@@@" + name;
        return entries.join("£££");
    }

    Connection &m_database;
    QVariant m_origin;
    Id m_category = 0;
};

} // namespace

void addReferenceData(Connection &database)
{
    database.runScript(resource("reference-data.sql"));
    AppellationList list(database);
    for (const QString &line : QString::fromUtf8(resource("appellations.txt")).split('\n', Qt::SkipEmptyParts))
        list.addLine(line);
}

} // namespace portal

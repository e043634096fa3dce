/*
 * Looks a wine up by all its references and adds it when none matches.
 */
#include "winecatalogue.h"

namespace portal {

Id findOrAddWine(Connection &database, const QVariantMap &references, Id keepingMin, Id keepingMax)
{
    if (const Id known = database.find("Vin", references); known != 0)
        return known;

    QVariantMap wine = references;
    wine["Vin_gardeMin"] = keepingMin;
    wine["Vin_gardeMax"] = keepingMax;
    // value() reads only the first row, so the list comes from the matching wine with the lowest
    // Vin_id, and is NULL when there is none.
    wine["Cepage_list"] =
        database.value("SELECT Cepage_list FROM Vin WHERE Appellation_id = ? AND Couleur_id = ? ORDER BY Vin_id",
                       {references["Appellation_id"], references["Couleur_id"]});
    return database.insert("Vin", wine);
}

} // namespace portal

#pragma once

#include "sqliteconnection.h"

namespace portal {

/// Gives a new database its colours, capacities, crus, countries, appellations and catalogue wines.
void addReferenceData(Connection &database);

} // namespace portal

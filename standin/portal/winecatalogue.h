#pragma once

#include "sqliteconnection.h"

namespace portal {

/// The id of the wine with these six references (column name to id or NULL), which is added when it is new.
Id findOrAddWine(Connection &database, const QVariantMap &references, Id keepingMin, Id keepingMax);

} // namespace portal

#pragma once

#include "sqliteconnection.h"

namespace portal {

/// Gives a user a new cellar of exactly that many bottles, the same on every call, and returns its id.
/// Its estates, producers and supplier are invented; its dates count back from today.
Id addSampleCellar(Connection &database, Id user, int bottleCount);

} // namespace portal

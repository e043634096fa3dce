#pragma once

#include "bottle.h"

/// The ten numbers by which the portal finds a bottle's wine.
QList<quint64> wineKeys(const Bottle &bottle);

/// Asks the portal for the wine of these keys and copies its description into the bottle; a reply without a wine
/// clears the description and leaves vinId at 0. False, with the bottle untouched, when the request fails.
bool fillBottleFromPortal(const QList<quint64> &keys, Bottle *bottle);

/// The columns of a bottle row that describe its wine, ready to be bound.
QVariantMap wineColumns(const Bottle &bottle);

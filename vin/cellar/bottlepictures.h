#pragma once

#include <QString>

class Bottle;

// The resource paths of the small pictures that describe a bottle.

/// Consumed, or its keeping state.
QString stateIconPath(const Bottle &bottle);
/// A glass of the wine's colour.
QString glassIconPath(const Bottle &bottle);
/// The stars of a rating from 0 to 10.
QString ratingIconPath(int rank);

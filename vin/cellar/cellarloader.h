#pragma once

#include "bottle.h"

#include <QSqlDatabase>

#include <deque>
#include <functional>

/// Reads the bottles of a cellar, with their tasting notes and storage paths. A bottle that left under an order is no
/// longer part of it, unless the cellarman cancelled the withdrawal and kept it. `progress` is called a few times a
/// second. Throws SqlException.
std::deque<Bottle> readCellarBottles(const QSqlDatabase &database, quint64 caveId,
                                     const std::function<void()> &progress = {});

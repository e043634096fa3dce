#pragma once

#include "bottle.h"

#include <QSqlDatabase>

/// Stores identical new bottles, all or none, and returns their ids. They are present, and have neither tag nor
/// notes, whatever the model has. Throws SqlException.
QList<quint64> insertBottleRows(const QSqlDatabase &database, uint count, const Bottle &model);

#pragma once

#include <QSqlDatabase>

inline constexpr char localConnectionName[] = "tavernol";

/// The GUI thread's connection to the local database, for the layers below Application, which registers it.
/// It is opened when it is closed; throws SqlException when that fails.
QSqlDatabase localConnection();

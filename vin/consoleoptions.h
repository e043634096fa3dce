#pragma once

#include <optional>

/// Carries out the version, reset and send options, none of which needs a display.
/// Returns the exit status when the program must end, and nothing when it goes on to open its window.
std::optional<int> runConsoleOptions(int &argc, char **argv);

/// Deletes the local database file. A file that does not exist counts as deleted.
bool resetDatabase();

/// Uploads the local database file to the portal, and tells on standard error how that went.
bool sendDatabase();

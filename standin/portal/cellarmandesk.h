#pragma once

#include "sqliteconnection.h"

#include <optional>

// What a cellarman would do on the portal.
namespace portal {

enum class Progress { ToProcess = 1, Processing, Processed, Cancelled };

/// Gives a user a cellarman and the cellar he keeps. Returns the cellarman's id. A user who already has a cellarman
/// of that name is refused (Refusal).
Id addCellarman(Connection &database, Id user, const QString &name);

/// Sets the progress of an order and its lines, or of the line of one bottle. A line he cancelled keeps that state
/// when the whole order moves on; the order follows a line moved alone. The bottle of a processed deposit line appears
/// in the cellarman's cellar, from where it can be withdrawn; once it is there, its line can no longer be cancelled.
/// A line whose bottle another processed order of the same kind already moved cannot be processed, nor a deposit line
/// whose bottle came back to the user from a cancelled deposit (Refusal).
void setOrderProgress(Connection &database, Id order, Progress progress, std::optional<Id> bottle);

} // namespace portal

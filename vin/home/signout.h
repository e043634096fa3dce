#pragma once

#include <QString>

class RemoteData;

/// What signing out does to the user's files, apart from the final synchronisation.
namespace SignOut {

enum class RecoveryOutcome { CannotRead, NotSent, Sent };

/// Sends a copy of the database file to the portal after a failed synchronisation. The file itself stays: it holds
/// the rows that did not go up, and the next sign-in of the account sends them.
RecoveryOutcome sendRecoveryCopy(RemoteData &remote);

/// Removes the stored profile, then the user's two log files, and signs the client out. When the profile stays
/// stored, the user is still signed in, with their files, and this returns why in the user's words; a database file
/// that is gone holds no profile.
QString forgetUser(RemoteData &remote);

} // namespace SignOut

#pragma once

#include <QString>

class RemoteData;

/// What signing out does to the user's files, apart from the final synchronisation.
namespace SignOut {

enum class RecoveryOutcome { CannotRead, NotSent, Sent };

/// Sends a copy of the database file to the portal after a failed synchronisation. The file itself stays: it holds
/// the rows that did not go up, and the next sign-in of the account sends them.
RecoveryOutcome sendRecoveryCopy(RemoteData &remote);

/// Removes the user's two log files and the stored profile, and signs the client out. Returns the reason when the
/// profile is still stored, so that the next start would sign in again; a database file that is gone holds none.
QString forgetUser(RemoteData &remote);

} // namespace SignOut

#pragma once

#include <QSqlDatabase>

class RemoteData;

/// What signing out does to the user's files, apart from the final synchronisation.
namespace SignOut {

enum class RecoveryOutcome { CannotRead, NotSent, Sent };

/// Sends the database file to the portal after a failed synchronisation, so that nothing is lost; once the portal has
/// it, the connection is closed and the file removed.
RecoveryOutcome sendRecoveryCopy(RemoteData &remote, QSqlDatabase &database);

/// Removes the user's two log files and the stored profile, and signs the client out. Returns the reason when the
/// profile is still stored, so that the next start would sign in again; a database file that is gone holds none.
QString forgetUser(RemoteData &remote);

} // namespace SignOut

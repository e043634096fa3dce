#pragma once

#include <QStringList>

#include <optional>

/// What the portal says of the newest version of the program, and the release notes that it brings.
namespace VersionCheck {

/// Compares dotted versions number by number, a missing number counting as 0: negative, 0 or positive.
/// A version that is not made of numbers is older than any other.
int compareVersions(const QString &left, const QString &right);

struct NewVersion
{
    QString version;
    QString address;
    QString notes;
};

/// The newer version announced by a reply of getLastVersion: the version, its address and its notes.
std::optional<NewVersion> newerVersion(const QStringList &reply, const QString &current = TAVERNOL_VERSION);

/// The announcement, with the address shown literally.
QString announcement(const QString &address);

/// Keeps the notes, in UTF-8, until takeReleaseNotes(). False when the file cannot be written.
bool storeReleaseNotes(const QString &notes);
/// The kept notes, which are then forgotten; nothing when there are none.
std::optional<QString> takeReleaseNotes();

} // namespace VersionCheck

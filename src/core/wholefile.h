#pragma once

#include "storagefailure.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Why a file could not be written: ReadOnly or Full as for the database file, or None with only the system's reason.
struct FileWriteFailure
{
    QString path;
    StorageFailure kind = StorageFailure::None;
    QString reason;
};

/// Writes the bytes in place of the file at that path, whole or not at all: they go to a file beside it, which takes
/// its place only once complete, so that the file of before stays as it was when the disk refuses the rest. Nothing,
/// once the file is complete.
///
/// QSaveFile alone takes a short write for a whole one, and misses a refusal met while it empties its buffer.
std::optional<FileWriteFailure> writeWholeFile(const QString &path, const QByteArray &bytes);

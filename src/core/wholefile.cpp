#include "wholefile.h"

#include <QSaveFile>

namespace {

FileWriteFailure failureOf(const QSaveFile &file, StorageFailure kind)
{
    return {file.fileName(), file.error() == QFileDevice::ResourceError ? StorageFailure::Full : kind,
            file.errorString()};
}

} // namespace

std::optional<FileWriteFailure> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Where the file of before could only be written over in place, a refused write would cut it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file, storageWritable(path) ? StorageFailure::None : StorageFailure::ReadOnly);

    // A write that the disk cuts short says so only when the rest is tried; then the file beside goes unused.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return failureOf(file, StorageFailure::Full);
        done += written;
    }
    if (!file.flush())
        return failureOf(file, StorageFailure::Full);
    if (!file.commit())
        return failureOf(file, StorageFailure::None);
    return std::nullopt;
}

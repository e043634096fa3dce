#pragma once

#include "logger.h"

#include <QFile>
#include <QMutex>

/// Appends each line of an entry to a file, optionally through an encoder. Any thread may log to it.
class FileLogger : public Logger
{
public:
    /// Encodes a line that will be written at the given offset of the file.
    using Encoder = QByteArray (*)(const QByteArray &line, int offset);

    explicit FileLogger(const QString &path);

    void setEncoder(Encoder encoder);
    void setPath(const QString &path);
    void log(const LogEntry &entry) override;

private:
    QFile m_file;
    QMutex m_mutex;
    Encoder m_encoder = nullptr;
};

/// XORs a line with the setting "log/key", repeated from the first byte of the file. It is its own inverse.
QByteArray scrambleLine(const QByteArray &line, int offset);

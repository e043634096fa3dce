#pragma once

#include "consolelogger.h"
#include "filelogger.h"

#include <memory>

/// The portal client's logger: Info and above go to the console and, when one is set, to a scrambled file.
class RemoteDataLogger : public Logger
{
public:
    /// An empty path means no file. It may be changed while other threads log.
    void setFilePath(const QString &path);
    void log(const LogEntry &entry) override;

private:
    ConsoleLogger m_console;
    std::unique_ptr<FileLogger> m_file;
    QMutex m_mutex;
};

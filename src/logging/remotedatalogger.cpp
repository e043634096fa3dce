#include "remotedatalogger.h"

void RemoteDataLogger::setFilePath(const QString &path)
{
    const QMutexLocker lock(&m_mutex);
    m_file.reset();
    if (path.isEmpty())
        return;
    m_file = std::make_unique<FileLogger>(path);
    m_file->setEncoder(scrambleLine);
}

void RemoteDataLogger::log(const LogEntry &entry)
{
    if (entry.level < Info)
        return;
    m_console.log(entry);
    const QMutexLocker lock(&m_mutex);
    if (m_file)
        m_file->log(entry);
}

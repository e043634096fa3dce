/*
 * Changes the creation mask or the file size limit of the process for the life of an object, and
 * finds files whose mode gives the group or others any right. The watch repeats that search on its
 * own thread and gathers the results under a lock until stop() joins it.
 */
#include "filemodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

FileCreationMask::FileCreationMask(mode_t mask) : m_usual(::umask(mask)) {}

FileCreationMask::~FileCreationMask()
{
    ::umask(m_usual);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) : m_usualHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &m_usual);
    // Only the soft limit drops; an unprivileged process could not raise the hard one again.
    const rlimit limited{bytes, m_usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit goes back first, so no write can meet it once the signal has its usual handler
    // again.
    setrlimit(RLIMIT_FSIZE, &m_usual);
    std::signal(SIGXFSZ, m_usualHandler);
}

QStringList openToOthers(const QString &folder, const QStringList &patterns)
{
    const QDir root(folder);
    QStringList open;
    QDirIterator entries(folder, patterns, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // Read here, not from a cache: the file may have changed since the folder was read, or be gone.
        struct stat status
        {
        };
        // Mode 0640 is listed for its group bit, 0600 is not. Symbolic links are left out, as
        // their own mode protects nothing.
        if (::lstat(QFile::encodeName(path), &status) == 0 && !S_ISLNK(status.st_mode)
            && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            open << QString("%1 %2").arg(root.relativeFilePath(path)).arg(status.st_mode & 07777, 4, 8, QChar('0'));
    }
    return open;
}

OpenFileWatch::OpenFileWatch(const QString &folder, const QStringList &patterns)
    : m_folder(folder), m_patterns(patterns), m_thread([this] {
          while (m_watching) {
              const QStringList open = openToOthers(m_folder, m_patterns);
              ++m_looks;
              const std::lock_guard lock(m_lock);
              for (const QString &entry : open) {
                  if (!m_seen.contains(entry))
                      m_seen << entry;
              }
          }
      })
{}

OpenFileWatch::~OpenFileWatch()
{
    stop();
}

QStringList OpenFileWatch::stop()
{
    m_watching = false;
    // A second call, such as the destructor's after stop(), finds nothing to join.
    if (m_thread.joinable())
        m_thread.join();
    const std::lock_guard lock(m_lock);
    return m_seen;
}

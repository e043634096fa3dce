#pragma once

#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

#include <csignal>

#include <sys/resource.h>
#include <sys/types.h>

/// Gives the process, and the programs it starts, this file creation mask while it lives.
class FileCreationMask
{
public:
    explicit FileCreationMask(mode_t mask);
    ~FileCreationMask();
    FileCreationMask(const FileCreationMask &) = delete;
    FileCreationMask &operator=(const FileCreationMask &) = delete;

private:
    mode_t m_usual;
};

/// Files of this process cannot grow beyond that many bytes while it lives: a write past it fails as on a full disk
/// (EFBIG) instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_usual{};
    void (*m_usualHandler)(int) = nullptr;
};

/// The files and folders below a folder, whose names match one of the patterns, that other users may open, each as
/// its path relative to the folder and its mode in octal.
QStringList openToOthers(const QString &folder, const QStringList &patterns = {});

/// Looks at the folder again and again on a thread of its own, so that a file that is open to others for a moment only,
/// before it is closed, is seen too.
class OpenFileWatch
{
public:
    explicit OpenFileWatch(const QString &folder, const QStringList &patterns = {});
    ~OpenFileWatch();
    OpenFileWatch(const OpenFileWatch &) = delete;
    OpenFileWatch &operator=(const OpenFileWatch &) = delete;

    /// Ends the watch. Returns what was seen open to others, each once, and how many looks were taken.
    QStringList stop();
    int looks() const { return m_looks; }

private:
    const QString m_folder;
    const QStringList m_patterns;
    std::atomic<bool> m_watching = true;
    std::atomic<int> m_looks = 0;
    std::mutex m_lock;
    QStringList m_seen;
    std::thread m_thread;
};

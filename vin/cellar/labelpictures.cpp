/*
 * Keeps label pictures as files and downloads those that are absent, each in its own thread. A
 * request passes through the queue to a thread, which writes the file; finishDownload() then looks
 * whether the file exists, announces it or notes the failure, and starts the next. The queue and
 * the maps are touched only by LabelPictures, not by the threads.
 */
#include "labelpictures.h"

#include "application.h"
#include "logger.h"
#include "paths.h"
#include "remotedata.h"
#include "wholefile.h"

#include <QFile>

namespace {

constexpr size_t simultaneousDownloads = 4;
constexpr int quitRetryMs = 10;

QString pathOf(LabelKey key)
{
    return labelPixmapPath(key.first, key.second);
}

void reportDownloadError(const QString &reason)
{
    qCritical("Error while retrieving remote image: %s", qPrintable(reason));
}

} // namespace

HttpPixmapThread::~HttpPixmapThread()
{
    // The flag makes run() return before it stores anything. Destroying a QThread that still runs
    // would abort the program, hence the wait.
    requestInterruption();
    // A thread that is only just starting misses the first quit().
    do
        quit();
    while (!wait(quitRetryMs));
}

void HttpPixmapThread::run()
{
    RemoteData *portal = Application::instance()->remoteData();
    const QByteArray picture = portal->getEtiquette(m_key.first, m_key.second);
    if (isInterruptionRequested())
        return;
    if (portal->hasError()) {
        reportDownloadError(portal->errorMessage());
        return;
    }
    // Data that is no picture is not stored, so finishDownload() counts it as a failure.
    if (QImage::fromData(picture).isNull())
        return;

    // A picture cut short by a full disk would stay blank for good: it is stored whole or not at all.
    if (const std::optional<FileWriteFailure> failure = writeWholeFile(pathOf(m_key), picture))
        reportDownloadError(failure->path + ": " + failure->reason);
}

std::shared_ptr<LabelPictures> LabelPictures::shared()
{
    // A weak pointer finds the store without keeping it alive; once the last holder lets go, the
    // next call makes a new one.
    static std::weak_ptr<LabelPictures> current;
    std::shared_ptr<LabelPictures> store = current.lock();
    if (!store)
        current = store = std::make_shared<LabelPictures>();
    return store;
}

QImage LabelPictures::cached(LabelKey key)
{
    const QString path = pathOf(key);
    if (key.first == 0 || !QFile::exists(path))
        return {};

    QImage picture(path);
    if (picture.isNull()) {
        LogSite(__FILE__, __LINE__, defaultLogger()).error("HttpPixmap: The pixmap `%s`is invalid", qPrintable(path));
        // startDownloads() skips a picture whose file exists, so a broken file must go before it
        // can be fetched again.
        QFile::remove(path);
    }
    return picture;
}

void LabelPictures::request(LabelKey key, QObject *asker)
{
    if (key.first == 0)
        return;
    // Several askers may queue the same key; startDownloads() drops the repeats, and changed()
    // serves them all.
    m_queue.append({key, asker});
    startDownloads();
}

PortalFailure LabelPictures::upload(LabelKey key, const QByteArray &jpeg)
{
    RemoteData *portal = Application::instance()->remoteData();
    PortalFailure failure = failureOfReply(portal->setVinPicture(static_cast<uint>(key.first), key.second, jpeg));
    if (!failure) {
        // The old file and the noted failure would each stop a new download, so both go before the
        // labels hear of the change and ask again.
        QFile::remove(pathOf(key));
        m_failed.remove(key);
        emit changed(key);
    }
    return failure;
}

void LabelPictures::startDownloads()
{
    while (m_downloads.size() < simultaneousDownloads && !m_queue.isEmpty()) {
        const auto [wanted, asker] = m_queue.takeFirst();
        if (!asker || m_failed.contains(wanted) || m_downloads.contains(wanted) || QFile::exists(pathOf(wanted)))
            continue;
        const auto &thread = m_downloads[wanted] = std::make_unique<HttpPixmapThread>(wanted);
        connect(thread.get(), &QThread::finished, this, [this, key = wanted] { finishDownload(key); });
        thread->start();
    }
}

void LabelPictures::finishDownload(LabelKey key)
{
    // Frees the place for the next download; the destructor waits until the thread has really
    // ended.
    m_downloads.erase(key);
    if (QFile::exists(pathOf(key)))
        emit changed(key);
    else
        m_failed.insert(key);

    startDownloads();
    // Checked after the restart, so idle() comes only when nothing more was started. With five
    // pictures wanted, four load at once and the fifth starts when one of them ends.
    if (m_downloads.empty())
        emit idle();
}

#pragma once

#include "portaldeletion.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <map>
#include <memory>

/// A wine id and a vintage.
using LabelKey = QPair<quint64, uint>;

/// Downloads one label picture into the picture folder.
class HttpPixmapThread : public QThread
{
public:
    explicit HttpPixmapThread(LabelKey key) : m_key(key) {}
    /// Abandons a download that is under way, and waits for the thread.
    ~HttpPixmapThread() override;

protected:
    void run() override;

private:
    LabelKey m_key;
};

/// The label pictures of the wines: kept on disk, and fetched from the portal a few at a time.
class LabelPictures : public QObject
{
    Q_OBJECT

public:
    /// The one store of the process. It lives, and its downloads go on, while somebody holds it.
    static std::shared_ptr<LabelPictures> shared();

    /// The picture on disk, or a null one.
    static QImage cached(LabelKey key);

    /// Queues a download, which is dropped if the asker is gone before its turn.
    void request(LabelKey key, QObject *asker);
    /// A picture that the portal did not give is not asked for again until this call.
    void forgetFailures() { m_failed.clear(); }

    /// Sends a new JPEG picture to the portal; on success the labels that show this wine fetch it again.
    [[nodiscard]] PortalFailure upload(LabelKey key, const QByteArray &jpeg);

signals:
    /// The file of a picture has arrived or has been dropped.
    void changed(LabelKey key);
    void idle();

private:
    void startDownloads();
    void finishDownload(LabelKey key);

    QList<QPair<LabelKey, QPointer<QObject>>> m_queue;
    QSet<LabelKey> m_failed;
    std::map<LabelKey, std::unique_ptr<HttpPixmapThread>> m_downloads;
};

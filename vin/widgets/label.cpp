/*
 * Fetches a picture and paints a spinner over the label until it arrives. setUrl() queues
 * setPixmapDelayed(), which answers from the cache or starts a request; pixmapReceived() then
 * stores and shows the result. One reply at most is held in m_reply, and abortDownload() lets go
 * of it before another fetch and on destruction.
 */
#include "label.h"

#include "widgethelpers.h"

#include <QCache>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

Label::Label(QWidget *parent) : QLabel(parent)
{
    connect(&m_spinner, &Spinner::changed, this, qOverload<>(&QWidget::update));
}

Label::~Label()
{
    abortDownload();
}

void Label::setUrl(const QUrl &url)
{
    m_url = url;
    // Several calls in one turn of the event loop lead to one fetch, for the last address.
    if (!std::exchange(m_fetchPending, true))
        QMetaObject::invokeMethod(this, &Label::setPixmapDelayed, Qt::QueuedConnection);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    m_spinner.paint(painter, rect());
}

void Label::setPixmapDelayed()
{
    m_fetchPending = false;
    abortDownload();

    const QImage *cached = downloadedPictures().object(m_url);
    setLoading(m_url.isValid() && !cached);
    if (!m_spinner.isRunning()) {
        setPixmap(cached ? QPixmap::fromImage(*cached) : QPixmap());
        emit pixmapSet();
        return;
    }

    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    m_reply = m_manager->get(QNetworkRequest(m_url));
    connect(m_reply, &QNetworkReply::finished, this, [this] { pixmapReceived(std::exchange(m_reply, nullptr)); });
}

void Label::pixmapReceived(QNetworkReply *reply)
{
    reply->deleteLater();
    setLoading(false);

    // Taken from the reply, since m_url may already name the next picture.
    const QUrl url = reply->request().url();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("Failed to dowload %s: %s", qPrintable(url.toString()), qPrintable(reply->errorString()));
    } else {
        const QImage picture = QImage::fromData(reply->readAll());
        if (picture.isNull())
            qWarning("Unable to render the image from %s", qPrintable(url.toString()));
        downloadedPictures().insert(url, new QImage(picture));
        setPixmap(QPixmap::fromImage(picture));
    }
    emit pixmapSet();
}

void Label::abortDownload()
{
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        // abort() emits finished, and the handler would then pass the null m_reply on to
        // pixmapReceived().
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void Label::setLoading(bool loading)
{
    // When one download replaces another the spinner is already running, and the size saved for
    // the first is kept.
    if (loading == m_spinner.isRunning())
        return;
    m_spinner.setRunning(loading);
    if (loading) {
        const QSize roomy = size().expandedTo({Spinner::side, Spinner::side});
        // An invalid saved size marks a label that had room for the spinner, so nothing is resized
        // back.
        m_savedSize = roomy == size() ? QSize() : size();
        resize(roomy);
    } else if (m_savedSize.isValid()) {
        resize(m_savedSize);
    }
}

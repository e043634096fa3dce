#include "synchttp.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QUrlQuery>

#include <utility>

namespace {

constexpr int defaultTimeoutMs = 60000;

int httpStatus(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isRedirection(const QNetworkReply &reply)
{
    return httpStatus(reply) / 100 == 3;
}

} // namespace

SyncHttp::SyncHttp()
{
    init();
}

SyncHttp::~SyncHttp()
{
    releaseReply();
}

void SyncHttp::init()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultTimeoutMs);
    connect(&m_manager, &QNetworkAccessManager::finished, this, &SyncHttp::requestFinished);
    connect(&m_timer, &QTimer::timeout, this, &SyncHttp::timerTimedOut);
    connect(&m_manager, &QNetworkAccessManager::sslErrors, this, &SyncHttp::sslErrorsSlot);
}

QByteArray SyncHttp::request(const QUrl &url, const ParameterMap &fields, const ParameterMap &cookies, bool ssl,
                             int timeout)
{
    const auto release = qScopeGuard([this] { releaseReply(); });
    m_timedOut = false;
    m_answerBegun = false;
    m_tooLarge = false;
    m_timer.start(timeout == DefaultTimeout ? defaultTimeoutMs : timeout);
    send(url, fields, cookies, ssl);
    m_loop.exec();

    // The loop also ends when the thread or the application is told to quit.
    if (m_reply->isRunning())
        m_reply->abort();
    // The last bytes may come with the end of the reply.
    checkReceivedSize();
    if (m_tooLarge) {
        qCritical("Network error: the reply is larger than %lld bytes", maxReplySize);
        throw NetworkException(__FILE__, __LINE__, QNetworkReply::OperationCanceledError, failure());
    }

    if (m_reply->error() != QNetworkReply::NoError) {
        qCritical("Network error: %s", qPrintable(m_reply->errorString()));
        throw NetworkException(__FILE__, __LINE__, m_reply->error(), failure());
    }
    // The empty body of a redirection, from a hotel's network for one, would pass for an acknowledgement.
    if (isRedirection(*m_reply))
        throw NetworkException(__FILE__, __LINE__, QNetworkReply::ProtocolFailure, failure());
    return m_reply->readAll();
}

NetworkFailure SyncHttp::failure() const
{
    if (m_tooLarge)
        return {.sizeLimit = maxReplySize};
    if (m_timedOut)
        return {.timeoutMs = m_timer.interval(), .answerBegun = m_answerBegun};
    const int status = httpStatus(*m_reply);
    return {.httpStatus = status >= 300 ? status : 0};
}

void SyncHttp::send(const QUrl &url, const ParameterMap &fields, const ParameterMap &cookies, bool ssl)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, ssl);
    if (ssl)
        request.setSslConfiguration(QSslConfiguration::defaultConfiguration());

    for (const auto &[name, value] : cookies.asKeyValueRange())
        m_manager.cookieJar()->setCookiesFromUrl({QNetworkCookie(name.toLatin1(), value)}, url);

    if (fields.isEmpty()) {
        m_reply = m_manager.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        m_reply = m_manager.post(request, encodeFormBody(fields));
    }
    // Refused as it comes, before it fills the memory: by its announced length, or by what has arrived.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &SyncHttp::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &SyncHttp::checkReceivedSize);
    // A time-out after the first bytes is an answer that did not come whole, not a portal that did not answer.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { m_answerBegun = true; });
}

void SyncHttp::checkAnnouncedSize()
{
    if (m_reply && m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxReplySize)
        refuseAsTooLarge();
}

void SyncHttp::checkReceivedSize()
{
    // Nothing is read before the end, so what is available is what has arrived; the progress signal comes too late.
    if (m_reply && m_reply->bytesAvailable() > maxReplySize)
        refuseAsTooLarge();
}

void SyncHttp::refuseAsTooLarge()
{
    m_tooLarge = true;
    m_reply->abort();
}

void SyncHttp::releaseReply()
{
    m_timer.stop();
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
}

QByteArray SyncHttp::encodeFormBody(const ParameterMap &fields)
{
    QByteArrayList entries;
    for (const auto &[name, value] : fields.asKeyValueRange())
        entries << name.toLatin1() + '=' + value;
    return entries.join('&');
}

void SyncHttp::addQueryItems(QUrl &url, const ParameterMap &items)
{
    QUrlQuery query(url);
    for (const auto &[name, value] : items.asKeyValueRange())
        query.addQueryItem(name, QString::fromLatin1(value));
    url.setQuery(query);
}

void SyncHttp::requestFinished(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    m_timer.stop();
    m_loop.quit();
}

void SyncHttp::timerTimedOut()
{
    m_timedOut = true;
    if (m_reply)
        m_reply->abort();
    m_loop.quit();
}

void SyncHttp::sslErrorsSlot(QNetworkReply *, const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qWarning("SSL error: %s", qPrintable(error.errorString()));
}

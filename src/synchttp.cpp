#include "synchttp.h"

#include "exceptions.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QUrlQuery>

#include <utility>

namespace {

constexpr int defaultTimeoutMs = 60000;

bool isRedirection(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 3;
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
    m_timer.start(timeout == DefaultTimeout ? defaultTimeoutMs : timeout);
    send(url, fields, cookies, ssl);
    m_loop.exec();

    // The loop also ends when the thread or the application is told to quit.
    if (m_reply->isRunning())
        m_reply->abort();

    if (m_reply->error() != QNetworkReply::NoError) {
        qCritical("Network error: %s", qPrintable(m_reply->errorString()));
        throw NetworkException(__FILE__, __LINE__, m_reply->error());
    }
    // The empty body of a redirection, from a hotel's network for one, would pass for an acknowledgement.
    if (isRedirection(*m_reply))
        throw NetworkException(__FILE__, __LINE__, QNetworkReply::ProtocolFailure);
    return m_reply->readAll();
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
    if (m_reply)
        m_reply->abort();
    m_loop.quit();
}

void SyncHttp::sslErrorsSlot(QNetworkReply *, const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qWarning("SSL error: %s", qPrintable(error.errorString()));
}

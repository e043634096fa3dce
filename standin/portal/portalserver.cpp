/*
 * Listens on the loopback address and splits requests by method: the body and session cookie of a
 * POST go to the service, and anything else gets a label picture or the fixed page. A POST is
 * handled alike on whatever path it comes.
 */
#include "portalserver.h"

#include "refusal.h"

namespace portal {
namespace {

QString sessionCookie(const QHttpServerRequest &request)
{
    const QByteArray prefix = "PHPSESSID=";
    // "a=1; PHPSESSID=xyz" splits into "a=1" and " PHPSESSID=xyz", hence the trimming. The first
    // match wins; without one the session is empty.
    for (const QByteArray &cookie : request.value("Cookie").split(';')) {
        if (cookie.trimmed().startsWith(prefix))
            return QString::fromLatin1(cookie.trimmed().sliced(prefix.size()));
    }
    return {};
}

} // namespace

Server::Server(Store &store, quint16 port) : m_store(store), m_service(store)
{
    m_http.route("/", [this](const QHttpServerRequest &request) { return respond(request); });
    // A QUrl argument takes the rest of the path, slashes included.
    m_http.route("/<arg>", [this](const QUrl &, const QHttpServerRequest &request) { return respond(request); });
    // listen() returns the port it bound, so after a request for 0 address() shows the real one.
    m_port = m_http.listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        throw Refusal(Refusal::StorageFailure, QString("Cannot listen on port %1").arg(port));
}

QString Server::address() const
{
    return QString("http://127.0.0.1:%1").arg(m_port);
}

QHttpServerResponse Server::respond(const QHttpServerRequest &request)
{
    if (request.method() != QHttpServerRequest::Method::Post)
        return webPage(request.url().path());
    return {"text/plain", m_service.answer(request.body(), sessionCookie(request), address())};
}

QHttpServerResponse Server::webPage(const QString &path)
{
    const QString labels = "/label/";
    try {
        if (!path.startsWith(labels))
            return {"text/html; charset=utf-8", resource("local-page.html")};
        // "/label/abc" looks up the token "abc"; no row means 404.
        const QVariant picture = m_store.value("SELECT Etiquette_picture FROM Etiquette WHERE Etiquette_token = ?",
                                               {path.sliced(labels.size())});
        if (picture.isValid())
            return {"image/jpeg", picture.toByteArray()};
        return QHttpServerResponse::StatusCode::NotFound;
    } catch (const Refusal &) {
        return QHttpServerResponse::StatusCode::InternalServerError;
    }
}

} // namespace portal

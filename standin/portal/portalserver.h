#pragma once

#include "portalservice.h"

#include <QHttpServer>

namespace portal {

/// The portal's HTTP side: every POST goes to the service, and every GET gives a label picture or the one web page.
class Server
{
public:
    /// Listens on the loopback address; port 0 picks a free one. Throws Refusal.
    Server(Store &store, quint16 port);
    Q_DISABLE_COPY_MOVE(Server)

    QString address() const;

private:
    QHttpServerResponse respond(const QHttpServerRequest &request);
    QHttpServerResponse webPage(const QString &path);

    Store &m_store;
    Service m_service;
    QHttpServer m_http;
    quint16 m_port = 0;
};

} // namespace portal

#pragma once

#include "synchttp.h"

#include <QByteArray>

#include <optional>

class QTcpSocket;

// What the servers of the tests that script the portal's answers need of HTTP and of the portal's encoding.

/// A request that a scripted server received: its head, its body and the parameters the body carries.
struct ScriptedRequest
{
    QByteArray head;
    QByteArray body;
    ParameterMap values;
};

/// Takes the whole request waiting on the socket, or nothing while part of it is still to come.
std::optional<ScriptedRequest> takeScriptedRequest(QTcpSocket *socket);

/// The HTTP answer that carries the text as the portal encodes it.
QByteArray scriptedReply(const QByteArray &text);

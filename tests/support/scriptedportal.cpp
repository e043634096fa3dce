/*
 * Takes whole HTTP requests off a socket and builds the replies to them, with parameter values and
 * reply texts in URL-safe Base64.
 */
#include "scriptedportal.h"

#include <QRegularExpression>
#include <QTcpSocket>

std::optional<ScriptedRequest> takeScriptedRequest(QTcpSocket *socket)
{
    static const QRegularExpression length("content-length: (\\d+)", QRegularExpression::CaseInsensitiveOption);
    // Peeking leaves a partial request in the socket, so a later call reads it again from its
    // start.
    const QByteArray data = socket->peek(socket->bytesAvailable());
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    // The 4 skips the blank line that ends the head. Without a Content-Length the number is 0 and
    // the head alone completes the request.
    if (headEnd < 0 || data.size() - headEnd - 4 < length.match(data).captured(1).toInt())
        return std::nullopt;
    socket->readAll();

    ScriptedRequest request{data.left(headEnd), data.mid(headEnd + 4), {}};
    for (const QByteArray &field : request.body.split('&')) {
        const qsizetype equals = field.indexOf('=');
        request.values[field.left(equals)] =
            QByteArray::fromBase64(field.mid(equals + 1), QByteArray::Base64UrlEncoding);
    }
    return request;
}

QByteArray scriptedReply(const QByteArray &text)
{
    const QByteArray body = text.toBase64(QByteArray::Base64UrlEncoding);
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

/*
 * Accepts HTTP requests on a local port, notes each one and either passes it to the portal or
 * spoils it as the first matching rule says. The listener thread takes the connections and gives
 * each a thread of its own, where serve() reads one request after another and replyTo() chooses
 * the reply. The rules, the noted requests and the wait for a release share one mutex. The waiting
 * loops also watch m_closing, which lets the destructor join their threads.
 */
#include "faultproxy.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpSocket>

namespace {

constexpr int pollMs = 20;
constexpr QByteArrayView headerEnd = "\r\n\r\n";

QByteArray header(const QByteArray &message, const QString &name)
{
    // The leading line break keeps the request or status line from matching. An absent header
    // gives an empty value.
    const QRegularExpression line("\r\n" + name + ": *([^\r]*)", QRegularExpression::CaseInsensitiveOption);
    return line.match(QString::fromLatin1(message.left(message.indexOf(headerEnd)))).captured(1).toLatin1();
}

qsizetype bodyStart(const QByteArray &message)
{
    return message.indexOf(headerEnd) + headerEnd.size();
}

SeenRequest decode(const QByteArray &message)
{
    SeenRequest request;
    for (const QByteArray &entry : message.mid(bodyStart(message)).split('&')) {
        // Only the first equals sign splits, so Base64 padding stays in the value:
        // function=Zm9v&id=MQ== gives the name foo and the parameter id with the value 1.
        const qsizetype equals = entry.indexOf('=');
        request.parameters[entry.left(equals)] =
            QByteArray::fromBase64(entry.mid(equals + 1), QByteArray::Base64UrlEncoding);
    }
    request.name = request.parameters.take("function");
    request.cookie = header(message, "Cookie");
    return request;
}

QByteArray httpReply(const QByteArray &text)
{
    const QByteArray body = text.toBase64(QByteArray::Base64UrlEncoding);
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Qt silently sends a request again when the connection closes before the first byte of the reply, but not after it.
QByteArray brokenReply()
{
    // Promises 100 bytes and delivers four, so the close that follows cuts the body short.
    return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nAAAA";
}

} // namespace

Fault Fault::error(const QByteArray &message, const QByteArray &code)
{
    return answer("KVX_ERROR[nr]" + code + "[nr]" + message);
}

FaultProxy::FaultProxy()
{
    // Listening and reading the port come before the move, while the server still belongs to this
    // thread. m_owner stays behind and marks the thread that made the proxy.
    if (!listen(QHostAddress::LocalHost))
        qFatal("The proxy cannot listen: %s", qPrintable(errorString()));
    m_port = serverPort();
    moveToThread(&m_listener);
    m_listener.start();
}

FaultProxy::~FaultProxy()
{
    // The server lives in the listener thread, so it must be closed there, and only that thread
    // can hand it back. Once this has run, no connection can be added, and the list below can be
    // walked without a lock.
    const auto stopListening = [this] {
        close();
        moveToThread(m_owner.thread());
    };
    QMetaObject::invokeMethod(this, stopListening, Qt::BlockingQueuedConnection);
    m_listener.quit();
    m_listener.wait();

    // The flag is set before release() takes the mutex, so a waiting thread either sees it or is
    // woken.
    m_closing = true;
    release();
    for (const auto &connection : m_connections)
        connection->wait();
}

void FaultProxy::inject(const QString &name, Fault fault, int times, int skip)
{
    const QMutexLocker lock(&m_mutex);
    m_rules << Rule{name, std::move(fault), times, skip};
}

void FaultProxy::clearFaults()
{
    {
        // The inner block gives the mutex back, because release() locks it again and it is not
        // recursive.
        const QMutexLocker lock(&m_mutex);
        m_rules.clear();
    }
    release();
}

void FaultProxy::release()
{
    const QMutexLocker lock(&m_mutex);
    // Waiters compare this count with the one they started from, so a release frees those already
    // waiting while later requests wait for the next one.
    ++m_releases;
    m_released.wakeAll();
}

QList<SeenRequest> FaultProxy::requests(const QString &name) const
{
    const QMutexLocker lock(&m_mutex);
    QList<SeenRequest> found = m_requests;
    found.removeIf([&](const SeenRequest &request) { return !name.isEmpty() && request.name != name; });
    return found;
}

QStringList FaultProxy::requestNames() const
{
    QStringList names;
    for (const SeenRequest &request : requests())
        names << request.name;
    return names;
}

void FaultProxy::clearRequests()
{
    const QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

void FaultProxy::incomingConnection(qintptr descriptor)
{
    // Joins and drops the threads that have ended, without waiting for the others. Until the
    // destructor has stopped the listener, the list is touched in its thread only.
    std::erase_if(m_connections, [](const auto &connection) { return connection->wait(0UL); });
    m_connections.emplace_back(QThread::create([this, descriptor] {
        QTcpSocket client;
        client.setSocketDescriptor(descriptor);
        serve(client);
    }));
    m_connections.back()->start();
}

void FaultProxy::serve(QTcpSocket &client)
{
    for (QByteArray request; !(request = readMessage(client)).isEmpty();) {
        bool closes = false;
        bool stalls = false;
        qsizetype floodSize = 0;
        // Read before the reply goes out: the test may call release() as soon as the client has
        // the bytes, before this thread starts to wait.
        const int releases = m_releases;
        const QByteArray reply = replyTo(request, closes, stalls, floodSize);
        if (floodSize > 0)
            return flood(client, floodSize);
        send(client, reply.isEmpty() ? brokenReply() : reply);
        if (stalls)
            return waitForRelease(releases);
        if (reply.isEmpty() || closes)
            return;
    }
}

bool FaultProxy::send(QTcpSocket &client, const QByteArray &bytes) const
{
    client.write(bytes);
    // write() only fills a buffer, and no event loop runs here to empty it. The short waits let
    // the loop notice m_closing.
    while (client.bytesToWrite() > 0 && client.state() == QAbstractSocket::ConnectedState && !m_closing)
        client.waitForBytesWritten(pollMs);
    return client.state() == QAbstractSocket::ConnectedState && client.bytesToWrite() == 0;
}

void FaultProxy::flood(QTcpSocket &client, qsizetype size) const
{
    // Base64 letters, which a client that reads it all decodes into a long row.
    const QByteArray chunk(1 << 20, 'A');
    if (!send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"))
        return;
    // For 2.5 MiB this sends two full chunks and then half of one.
    for (qsizetype sent = 0; sent < size; sent += chunk.size()) {
        if (!send(client, chunk.left(size - sent)))
            return;
    }
}

QByteArray FaultProxy::replyTo(const QByteArray &request, bool &closes, bool &stalls, qsizetype &floodSize)
{
    // Read before note(), since the test can see the noted request and release it before the wait
    // below begins.
    const int releases = m_releases;
    const std::optional<Fault> fault = note(decode(request));
    if (!fault)
        return askPortal(request);

    switch (fault->kind) {
    case Fault::DropRequest:
        return {};
    case Fault::DropReply:
        askPortal(request);
        return {};
    case Fault::Answer:
        return httpReply(fault->text);
    case Fault::Raw:
        closes = true;
        return fault->text;
    case Fault::Stall:
        stalls = true;
        return fault->text;
    case Fault::Flood:
        floodSize = fault->size;
        return {};
    case Fault::HoldReply: {
        QByteArray reply = askPortal(request);
        waitForRelease(releases);
        return reply;
    }
    case Fault::Delay:
        // A release ends the delay early.
        waitForRelease(releases, QDeadlineTimer(fault->milliseconds));
        break;
    case Fault::Hold:
        waitForRelease(releases);
        break;
    case Fault::Action:
        runInOwnerThread(fault->action);
        break;
    }
    return askPortal(request);
}

QByteArray FaultProxy::askPortal(const QByteArray &request)
{
    QTcpSocket portal;
    portal.connectToHost(QHostAddress::LocalHost, m_portalPort);
    if (!portal.waitForConnected())
        return {};
    portal.write(request);
    return readMessage(portal);
}

QByteArray FaultProxy::readMessage(QTcpSocket &socket) const
{
    QByteArray message;
    std::optional<qsizetype> size;
    while (!m_closing) {
        message += socket.readAll();
        if (!size && message.contains(headerEnd))
            size = bodyStart(message) + header(message, "Content-Length").toLongLong();
        // Without a Content-Length the size ends at the blank line. With 60 bytes of header and a
        // length of 10, the message is complete at 60 + 4 + 10 = 74 bytes.
        if (size && message.size() >= *size)
            return message;
        // Checked after reading, so bytes that came just before the close still count. An
        // incomplete message is given up as empty.
        if (socket.state() != QAbstractSocket::ConnectedState)
            break;
        socket.waitForReadyRead(pollMs);
    }
    return {};
}

std::optional<Fault> FaultProxy::note(const SeenRequest &request)
{
    const QMutexLocker lock(&m_mutex);
    m_requests << request;
    for (Rule &rule : m_rules) {
        // The order matters: skip is counted down only by requests the rule would otherwise spoil.
        // With times 2 and skip 1, the first request passes on to the later rules, the second and
        // third are spoiled, and the fourth finds times at 0.
        if (rule.times == 0 || (!rule.name.isEmpty() && rule.name != request.name) || rule.skip-- > 0)
            continue;
        if (rule.times != always)
            --rule.times;
        return rule.fault;
    }
    return {};
}

void FaultProxy::waitForRelease(int releases, QDeadlineTimer deadline)
{
    const QMutexLocker lock(&m_mutex);
    ++m_held;
    while (m_releases == releases && !m_closing && !deadline.hasExpired())
        m_released.wait(&m_mutex, deadline);
    --m_held;
}

void FaultProxy::runInOwnerThread(const std::function<void()> &action)
{
    // Shared with the queued call, which may outlive this wait when the proxy closes. The wait is
    // cut into short tries because the destructor may be holding up the very thread that should
    // run the action.
    const auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(&m_owner, [action, done] {
        action();
        done->release();
    });
    while (!m_closing && !done->tryAcquire(1, pollMs)) {
    }
}

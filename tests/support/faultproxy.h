#pragma once

#include <QMap>
#include <QMutex>
#include <QTcpServer>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

/// What happens to a request on its way to the portal, or to its reply.
struct Fault
{
    enum Kind { DropRequest, DropReply, Answer, Raw, Stall, Flood, Delay, Hold, HoldReply, Action };

    /// The connection breaks before the portal sees the request.
    static Fault dropRequest() { return {DropRequest}; }
    /// The portal acts, then the connection breaks.
    static Fault dropReply() { return {DropReply}; }
    /// The client gets this error, and the portal sees nothing.
    static Fault error(const QByteArray &message = "Refused for the test", const QByteArray &code = "-99");
    /// The client gets this text, and the portal sees nothing.
    static Fault answer(const QByteArray &text) { return {Answer, text}; }
    /// The client gets these bytes as they stand, in place of an HTTP reply, and then the connection closes.
    static Fault raw(const QByteArray &bytes) { return {Raw, bytes}; }
    /// The client gets these bytes, the start of a reply, and then nothing more until release().
    static Fault stall(const QByteArray &bytes) { return {Stall, bytes}; }
    /// The client gets a reply of that many bytes, which does not say how long it is, and then the connection closes.
    /// The bytes are written as the client takes them, so the proxy holds few of them.
    static Fault flood(qsizetype bytes) { return {Flood, {}, 0, {}, bytes}; }
    static Fault delay(int milliseconds) { return {Delay, {}, milliseconds}; }
    /// The request waits until release().
    static Fault hold() { return {Hold}; }
    /// The portal acts, and its reply waits until release().
    static Fault holdReply() { return {HoldReply}; }
    /// Runs a function in the thread that made the proxy, then lets the request go on.
    static Fault before(std::function<void()> action) { return {Action, {}, 0, std::move(action)}; }

    Kind kind;
    QByteArray text = {};
    int milliseconds = 0;
    std::function<void()> action = {};
    qsizetype size = 0;
};

/// A request as a client sent it, decoded.
struct SeenRequest
{
    QString name;
    QMap<QString, QByteArray> parameters;
    QByteArray cookie;
};

/// Stands between the client and the portal, notes every request and spoils the chosen ones.
/// It has threads of its own, so it answers whatever the test is waiting for.
class FaultProxy : private QTcpServer
{
public:
    static constexpr int always = -1;

    FaultProxy();
    ~FaultProxy() override;

    quint16 port() const { return m_port; }
    /// With no portal on that port, every connection breaks.
    void setPortalPort(quint16 port) { m_portalPort = port; }

    /// Spoils the next `times` requests of that name (any name when it is empty), after letting `skip` of them pass.
    void inject(const QString &name, Fault fault, int times = 1, int skip = 0);
    /// Forgets the faults that have not happened and releases what is held.
    void clearFaults();
    /// How many requests and replies wait for release().
    int held() const { return m_held; }
    void release();

    /// The requests seen so far, or those of one name.
    QList<SeenRequest> requests(const QString &name = {}) const;
    QStringList requestNames() const;
    void clearRequests();

private:
    struct Rule
    {
        QString name;
        Fault fault;
        int times;
        int skip;
    };

    void incomingConnection(qintptr descriptor) override;
    void serve(QTcpSocket &client);
    /// Writes the bytes, or stops when the client has gone; false then.
    bool send(QTcpSocket &client, const QByteArray &bytes) const;
    void flood(QTcpSocket &client, qsizetype size) const;
    /// Sets `closes` when the connection must close after the reply, and `flood` to the size of a flood to send.
    QByteArray replyTo(const QByteArray &request, bool &closes, bool &stalls, qsizetype &flood);
    QByteArray askPortal(const QByteArray &request);
    QByteArray readMessage(QTcpSocket &socket) const;
    std::optional<Fault> note(const SeenRequest &request);
    void waitForRelease(int releases, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    void runInOwnerThread(const std::function<void()> &action);

    QObject m_owner;
    QThread m_listener;
    std::vector<std::unique_ptr<QThread>> m_connections;
    quint16 m_port = 0;
    std::atomic<quint16> m_portalPort = 0;
    std::atomic<bool> m_closing = false;
    std::atomic<int> m_held = 0;
    std::atomic<int> m_releases = 0;

    mutable QMutex m_mutex;
    QWaitCondition m_released;
    QList<Rule> m_rules;
    QList<SeenRequest> m_requests;
};

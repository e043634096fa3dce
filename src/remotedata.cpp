#include "remotedata.h"

#include "exceptions.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>

using namespace std::chrono_literals;

namespace {

constexpr char sessionCookie[] = "PHPSESSID";
constexpr char sessionRefusedCode[] = "-31";
constexpr auto livenessLifetime = 60s;

/// The last answer to "is the portal there?", and how long it may be reused.
struct Liveness
{
    QMutex mutex;
    QDeadlineTimer validity;
    bool alive = false;
};

Liveness &liveness()
{
    static Liveness memory;
    return memory;
}

/// The pending errors of the calling thread, by client.
QHash<quint64, FluxError> &threadErrors()
{
    thread_local QHash<quint64, FluxError> errors;
    return errors;
}

/// The clients whose pending error on the calling thread is a reply that could not be read.
QSet<quint64> &threadUnreadableReplies()
{
    thread_local QSet<quint64> clients;
    return clients;
}

} // namespace

QList<QStringList> splitRows(const QByteArray &reply)
{
    QList<QStringList> rows;
    if (reply.isEmpty())
        return rows;

    const QString columnSeparator = Flux::columnSeparator;
    for (const QString &row : Flux::toText(reply).split(Flux::rowSeparator))
        rows << row.split(columnSeparator);
    return rows;
}

QString buildWhereClause(const QStringList &conditions)
{
    QStringList terms;
    for (const QString &condition : conditions) {
        if (!Flux::isBlankTerm(condition))
            terms << '(' + condition + ')';
    }
    return terms.join(" AND ");
}

RemoteData::RemoteData(const UserProfile &user)
{
    setAccount(user, {});
    getSession();
}

RemoteData::RemoteData(const RemoteData &other)
{
    *this = other;
}

RemoteData &RemoteData::operator=(const RemoteData &other)
{
    if (this != &other) {
        const Account copy = other.account();
        setAccount(copy.user, copy.sessionId);
        setError(other.lastError());
        if (threadUnreadableReplies().contains(other.m_instanceId))
            threadUnreadableReplies().insert(m_instanceId);
    }
    return *this;
}

RemoteData::~RemoteData()
{
    setError({});
}

quint64 RemoteData::nextInstanceId()
{
    static std::atomic<quint64> last = 0;
    return ++last;
}

RemoteData::Account RemoteData::account() const
{
    const QMutexLocker lock(&m_mutex);
    return m_account;
}

void RemoteData::setAccount(const UserProfile &user, const QString &sessionId)
{
    const QMutexLocker lock(&m_mutex);
    m_account.user = user;
    m_account.sessionId = sessionId;
    updateLogFile();
}

void RemoteData::updateLogFile()
{
    const QString &login = m_account.user.login;
    m_logger.setFilePath(login.isEmpty() ? QString() : logFilePath(login));
}

UserProfile RemoteData::user() const
{
    return account().user;
}

bool RemoteData::setUser(const UserProfile &user)
{
    const UserProfile previous = this->user();
    if (previous.id != user.id || previous.login != user.login)
        clearFluxCache();
    setAccount(user, {});
    return !hasError();
}

FluxError RemoteData::lastError() const
{
    return threadErrors().value(m_instanceId);
}

QString RemoteData::errorMessage() const
{
    const QString message = lastError().second;
    return threadUnreadableReplies().contains(m_instanceId) ? unreadableReplyText(message) : message;
}

QString RemoteData::unreadableReplyText(const QString &detail)
{
    return QCoreApplication::translate("RemoteData", "The portal's answer could not be read. Detail: %1").arg(detail);
}

void RemoteData::setError(const FluxError &error)
{
    threadUnreadableReplies().remove(m_instanceId);
    if (error.first.isEmpty())
        threadErrors().remove(m_instanceId);
    else
        threadErrors().insert(m_instanceId, error);
}

void RemoteData::setClientError(const QString &message)
{
    setError({Flux::clientErrorCode, message});
}

void RemoteData::setUnreadableReplyError(const QString &message)
{
    setClientError(message);
    threadUnreadableReplies().insert(m_instanceId);
}

ParameterMap RemoteData::withSeparators(ParameterMap parameters)
{
    parameters.insert("rowSeparator", Flux::rowSeparator);
    parameters.insert("columnSeparator", Flux::columnSeparator);
    return parameters;
}

QByteArray RemoteData::exchange(const QString &name, const ParameterMap &parameters, const ParameterMap &cookies,
                                int timeout, bool useCache)
{
    FluxError error;
    QByteArray reply;
    try {
        reply = fluxRequest(&m_logger, &error, name, parameters, cookies, false, timeout, useCache);
    } catch (const NetworkException &failure) {
        error = {QString::number(failure.error()), failure.userText()};
        // An answer too large says nothing of the portal; any other failure is what isAlive() would have met.
        if (failure.failure().sizeLimit == 0)
            rememberNotAlive();
    }
    setError(error);
    return reply;
}

QByteArray RemoteData::request(const QString &name, const ParameterMap &parameters, bool useCache)
{
    return exchange(name, withSeparators(parameters), {}, SyncHttp::DefaultTimeout, useCache);
}

QByteArray RemoteData::request(const QString &name, bool useCache)
{
    return request(name, ParameterMap(), useCache);
}

QByteArray RemoteData::sessionRequest(const QString &name, const ParameterMap &parameters, bool useCache)
{
    const auto send = [&] {
        const ParameterMap cookies{{sessionCookie, account().sessionId.toLatin1()}};
        return exchange(name, withSeparators(parameters), cookies, SyncHttp::DefaultTimeout, useCache);
    };

    if (account().sessionId.isEmpty() && !getSession())
        return {};
    QByteArray reply = send();
    if (lastError().first == sessionRefusedCode && getSession())
        reply = send();
    return reply;
}

QByteArray RemoteData::sessionRequest(const QString &name, bool useCache)
{
    return sessionRequest(name, ParameterMap(), useCache);
}

bool RemoteData::getSession()
{
    const UserProfile signingIn = user();
    if (signingIn.login.isEmpty()) {
        setClientError("Not logged in");
        return false;
    }

    const QByteArray reply = request("getSession", {{"version", TAVERNOL_VERSION},
                                                    {"login", signingIn.login.toLatin1()},
                                                    {"password", signingIn.password.toLatin1()}});

    const QMutexLocker lock(&m_mutex);
    // The session of a user who has signed out meanwhile must not serve the next one.
    if (m_account.user.login != signingIn.login) {
        setClientError("Not logged in");
        return false;
    }
    m_account.sessionId = Flux::toText(reply);
    return !hasError();
}

bool RemoteData::isAlive(int timeout)
{
    Liveness &memory = liveness();
    QMutexLocker lock(&memory.mutex);
    if (!memory.validity.hasExpired())
        return memory.alive;
    lock.unlock();

    // Remembered only once it is known: whoever asks during the wait must not be told an outdated answer.
    const QDeadlineTimer validity(livenessLifetime);
    const bool alive = exchange("isAlive", {}, {}, timeout, false) == "OK";

    lock.relock();
    memory.validity = validity;
    memory.alive = alive;
    return alive;
}

void RemoteData::rememberNotAlive()
{
    const QMutexLocker lock(&liveness().mutex);
    liveness().validity = QDeadlineTimer(livenessLifetime);
    liveness().alive = false;
}

void RemoteData::forgetLiveness()
{
    const QMutexLocker lock(&liveness().mutex);
    liveness().validity = {};
}

/// Callers read these rows by position, so a short one fails the whole reply.
RemoteData::Rows RemoteData::splitRowsOfWidth(const QByteArray &reply, qsizetype columns)
{
    Rows rows = splitRows(reply);
    for (const QStringList &row : std::as_const(rows)) {
        if (row.size() < columns) {
            setTooFewColumnsError(columns, row.size());
            return {};
        }
    }
    return rows;
}

void RemoteData::setTooFewColumnsError(qsizetype required, qsizetype given)
{
    setUnreadableReplyError(
        QString("The client required at least %1 columns but %2 was given.").arg(required).arg(given));
}

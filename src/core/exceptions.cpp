/*
 * Builds the exceptions of the program, logs each one as it is constructed, and words SQL and
 * network errors for the log and for the user. The constructors all lead to the one of
 * GenericException that takes a plain C string, which writes the log line. SqlException and
 * NetworkException also keep the details behind their message, so that a handler need not parse
 * it. Each class has a forward() of its own, because *this has the type of the class whose code
 * names it, and throwForwarded() would otherwise be given a GenericException.
 */
#include "exceptions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString errorText(const QSqlError &error)
{
    return error.isValid() ? error.text() : QStringLiteral("No reason");
}

// The driver gives its code as text, and toInt() returns 0 for text that is no number, hence the
// flag: "13" gives 13, while an empty code or an invalid error gives -1.
int errorNumber(const QSqlError &error)
{
    bool numeric = false;
    const int number = error.nativeErrorCode().toInt(&numeric);
    return error.isValid() && numeric ? number : -1;
}

} // namespace

GenericException::GenericException(const char *file, int line, const char *message)
    : m_file(file), m_line(line), m_message(message)
{
    qCritical("Exception thrown in %s(%d): %s", file, line, message);
}

GenericException::GenericException(const char *file, int line, const std::string &message)
    : GenericException(file, line, message.c_str())
{}

GenericException::GenericException(const char *file, int line, const QString &message)
    : GenericException(file, line, message.toStdString())
{}

void GenericException::forward(const char *file, int line)
{
    throwForwarded(*this, file, line);
}

// Reads lastError() at once, so throw before anything else runs on the same connection and
// replaces the error.
SqlException::SqlException(const char *file, int line, const QSqlDatabase &database)
    : SqlException(file, line, database.lastError())
{}

SqlException::SqlException(const char *file, int line, const QSqlQuery &query)
    : SqlException(file, line, query.lastError())
{}

// An error text of "disk full" with code "13" gives the message "SQL failure: disk full (13)",
// while m_text keeps "disk full" alone. Both arguments go into one arg() call, so a "%2" inside
// the error text is not taken for a placeholder.
SqlException::SqlException(const char *file, int line, const QSqlError &error)
    : GenericException(
        file, line, QStringLiteral("SQL failure: %1 (%2)").arg(errorText(error), QString::number(errorNumber(error)))),
      m_text(errorText(error).toLocal8Bit()), m_number(errorNumber(error))
{}

void SqlException::forward(const char *file, int line)
{
    throwForwarded(*this, file, line);
}

// The message for the log comes from the code alone; the failure is kept for userText().
NetworkException::NetworkException(const char *file, int line, QNetworkReply::NetworkError code,
                                   const NetworkFailure &failure)
    : GenericException(file, line, networkErrorText(code)), m_code(code), m_failure(failure)
{}

QString NetworkException::errorString() const
{
    return QString::fromLatin1(networkErrorText(m_code));
}

// Goes from the most telling cause to the least: a size limit, a time-out, an HTTP status, then
// the bare network code. A field of 0 means that its cause does not apply, so the order decides
// only when several are set.
QString NetworkException::userText() const
{
    // The limit is in bytes, and the shift divides by 1,048,576 and rounds down: 8,388,608 shows
    // as 8 MB, and a limit below one such unit would show as 0.
    if (m_failure.sizeLimit > 0) {
        return tr("The portal's answer is larger than this program accepts (more than %1 MB)")
            .arg(m_failure.sizeLimit >> 20);
    }
    if (m_failure.timeoutMs > 0) {
        // Rounded up: a time-out of 500 ms did not wait "0 seconds".
        const int seconds = (m_failure.timeoutMs + 999) / 1000;
        // Tells a portal that began to answer but did not finish from one that stayed silent. The
        // number passed to tr() fills %n and picks the plural form.
        if (m_failure.answerBegun)
            return tr("The portal's answer did not arrive whole within %n second(s)", "", seconds);
        return tr("The portal did not answer within %n second(s)", "", seconds);
    }
    if (m_failure.httpStatus > 0)
        return tr("The portal answered with an error (HTTP status %1)").arg(m_failure.httpStatus);

    // Codes without a sentence of their own show Qt's number, so SslHandshakeFailedError ends as
    // "network error 6".
    switch (m_code) {
    case QNetworkReply::RemoteHostClosedError:
        return tr("The portal closed the connection");
    case QNetworkReply::ConnectionRefusedError:
        return tr("The portal refused the connection");
    case QNetworkReply::HostNotFoundError:
        return tr("The portal's host was not found");
    default:
        return tr("The exchange with the portal failed (network error %1)").arg(int(m_code));
    }
}

void NetworkException::forward(const char *file, int line)
{
    throwForwarded(*this, file, line);
}

// Returns string literals, which live as long as the program, so callers may keep the pointer and
// must not free it. A code missing from the table gets the last text, never a null pointer.
const char *networkErrorText(QNetworkReply::NetworkError code)
{
    static constexpr std::pair<QNetworkReply::NetworkError, const char *> texts[] = {
        {QNetworkReply::NoError, "No error"},
        {QNetworkReply::ConnectionRefusedError, "Connection refused error"},
        {QNetworkReply::RemoteHostClosedError, "Remote host closed error"},
        {QNetworkReply::HostNotFoundError, "Host not found error"},
        {QNetworkReply::TimeoutError, "Timeout error"},
        {QNetworkReply::OperationCanceledError, "Operation canceled error"},
        {QNetworkReply::SslHandshakeFailedError, "SSL handshake failed error"},
        {QNetworkReply::UnknownNetworkError, "Unknown network error"},
        {QNetworkReply::ProxyConnectionRefusedError, "Proxy connection refused error"},
        {QNetworkReply::ProxyConnectionClosedError, "Proxy connection closed error"},
        {QNetworkReply::ProxyNotFoundError, "Proxy not found error"},
        {QNetworkReply::ProxyTimeoutError, "Proxy timeout error"},
        {QNetworkReply::ProxyAuthenticationRequiredError, "Proxy authentication required error"},
        {QNetworkReply::UnknownProxyError, "Unknown proxy error"},
        {QNetworkReply::ContentAccessDenied, "Content access denied"},
        {QNetworkReply::ContentOperationNotPermittedError, "Content operation not permitted error"},
        {QNetworkReply::ContentNotFoundError, "Content not found error"},
        {QNetworkReply::AuthenticationRequiredError, "Authentication required error"},
        {QNetworkReply::ContentReSendError, "Content re send error"},
        {QNetworkReply::UnknownContentError, "Unknown content error"},
        {QNetworkReply::ProtocolUnknownError, "Protocol unkown error"},
        {QNetworkReply::ProtocolInvalidOperationError, "Protocol invalid operation error"},
        {QNetworkReply::ProtocolFailure, "Protocol failure"},
    };
    for (const auto &[known, text] : texts) {
        if (known == code)
            return text;
    }
    return "Unsupported network error";
}

void forwardException(const char *file, int line, GenericException &exception)
{
    // This call has to leave by throwing. A forward() that returned would run into
    // Q_UNREACHABLE(), which is undefined behaviour.
    exception.forward(file, line);
    Q_UNREACHABLE();
}

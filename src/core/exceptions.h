#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QString>

#include <exception>
#include <string>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

/// Base of the program's exceptions: a message and the place that threw it. Building one writes a diagnostic line.
class GenericException : public std::exception
{
public:
    GenericException(const char *file, int line, const char *message);
    GenericException(const char *file, int line, const std::string &message);
    GenericException(const char *file, int line, const QString &message);

    const char *file() const { return m_file; }
    int line() const { return m_line; }
    const char *what() const noexcept override { return m_message.c_str(); }

    /// Throws a copy of the same type whose message starts with the forwarding site.
    [[noreturn]] virtual void forward(const char *file, int line);

protected:
    template <typename Exception>
    [[noreturn]] static void throwForwarded(Exception copy, const char *file, int line)
    {
        copy.m_message.insert(0, std::string("Forwarded from ") + file + '(' + std::to_string(line) + ")\n");
        throw copy;
    }

private:
    const char *m_file;
    int m_line;
    std::string m_message;
};

/// A database failure, built from the last error of a connection or a query.
class SqlException : public GenericException
{
public:
    SqlException(const char *file, int line, const QSqlDatabase &database);
    SqlException(const char *file, int line, const QSqlQuery &query);

    int number() const { return m_number; }
    const char *text() const { return m_text.constData(); }

    [[noreturn]] void forward(const char *file, int line) override;

private:
    SqlException(const char *file, int line, const QSqlError &error);

    QByteArray m_text;
    int m_number;
};

/// What the transport knows of a failure beyond its code.
struct NetworkFailure
{
    /// The HTTP status of a reply that the portal gave with an error status, 0 for none.
    int httpStatus = 0;
    /// The time-out that expired before the reply came, 0 when none did.
    int timeoutMs = 0;
    /// Whether the portal had begun to answer when the time-out expired.
    bool answerBegun = false;
    /// The limit that the reply went past, 0 when it did not.
    qint64 sizeLimit = 0;
};

/// A failed network reply.
class NetworkException : public GenericException
{
    Q_DECLARE_TR_FUNCTIONS(NetworkException)

public:
    NetworkException(const char *file, int line, QNetworkReply::NetworkError code, const NetworkFailure &failure = {});

    QNetworkReply::NetworkError error() const { return m_code; }
    const NetworkFailure &failure() const { return m_failure; }
    /// The code's fixed text, for the logs.
    QString errorString() const;
    /// What happened, in the user's language.
    QString userText() const;

    [[noreturn]] void forward(const char *file, int line) override;

private:
    QNetworkReply::NetworkError m_code;
    NetworkFailure m_failure;
};

const char *networkErrorText(QNetworkReply::NetworkError code);

/// Passes a caught exception on with the catching site noted.
[[noreturn]] void forwardException(const char *file, int line, GenericException &exception);

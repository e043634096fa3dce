#pragma once

#include <QByteArray>

#include <cstdarg>

struct LogEntry;

/// A destination of log entries.
class Logger
{
public:
    enum Level { Trace, Debug, Info, Warning, Error, Critical, Fatal };

    virtual ~Logger() = default;
    virtual void log(const LogEntry &entry) = 0;
};

const char *toString(Logger::Level level);

/// One message with its origin and time.
struct LogEntry
{
    qint64 elapsed; ///< Microseconds since the first entry of the process.
    const char *file;
    int line;
    Logger::Level level;
    QByteArray message;

    /// "seconds file:line: level: ", with which every logger starts its lines.
    QByteArray prefix() const;
};

/// Discards its entries.
class NullLogger : public Logger
{
public:
    void log(const LogEntry &) override {}
};

/// The logger handed to application code.
Logger *defaultLogger();

/// The formatted text, or an empty array when it takes 1 MiB or more or the format is wrong.
QByteArray formatLogMessage(const char *format, va_list arguments);

/// One log call: its place and its logger, with a printf-style method per level.
class LogSite
{
public:
    LogSite(const char *file, int line, Logger *logger) : m_file(file), m_line(line), m_logger(logger) {}

    void trace(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void debug(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void info(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void warning(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void error(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    void critical(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    /// Only logs: the program goes on.
    void fatal(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

    void trace(const char *format, va_list arguments) const { log(Logger::Trace, format, arguments); }
    void debug(const char *format, va_list arguments) const { log(Logger::Debug, format, arguments); }
    void info(const char *format, va_list arguments) const { log(Logger::Info, format, arguments); }
    void warning(const char *format, va_list arguments) const { log(Logger::Warning, format, arguments); }
    void error(const char *format, va_list arguments) const { log(Logger::Error, format, arguments); }
    void critical(const char *format, va_list arguments) const { log(Logger::Critical, format, arguments); }
    void fatal(const char *format, va_list arguments) const { log(Logger::Fatal, format, arguments); }

private:
    void log(Logger::Level level, const char *format, va_list arguments) const;

    const char *m_file;
    int m_line;
    Logger *m_logger;
};

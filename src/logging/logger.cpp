#include "logger.h"

#include <chrono>
#include <cstdio>

namespace {

qint64 microsecondsSinceFirstEntry()
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    static const auto origin = now;
    return qMax<qint64>(0, duration_cast<microseconds>(now - origin).count());
}

} // namespace

const char *toString(Logger::Level level)
{
    static constexpr const char *texts[] = {"trace", "debug", "info", "warning", "error", "critical", "fatal"};
    return texts[level];
}

QByteArray LogEntry::prefix() const
{
    return QByteArray::number(double(elapsed) / 1e6, 'f', 6) + ' ' + file + ':' + QByteArray::number(line) + ": "
           + toString(level) + ": ";
}

Logger *defaultLogger()
{
    static NullLogger logger;
    return &logger;
}

QByteArray formatLogMessage(const char *format, va_list arguments)
{
    constexpr int sizeLimit = 1048576;

    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    if (length <= 0 || length >= sizeLimit)
        return {};

    QByteArray text(length, '\0');
    std::vsnprintf(text.data(), size_t(length) + 1, format, arguments);
    return text;
}

void LogSite::log(Logger::Level level, const char *format, va_list arguments) const
{
    m_logger->log({microsecondsSinceFirstEntry(), m_file, m_line, level,
                   format ? formatLogMessage(format, arguments) : QByteArray()});
}

// A function cannot pass its variable arguments on, so each level needs a body of its own.
#define DEFINE_LEVEL(method, level)                                                                                    \
    void LogSite::method(const char *format, ...) const                                                                \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        log(level, format, arguments);                                                                                 \
        va_end(arguments);                                                                                             \
    }

DEFINE_LEVEL(trace, Logger::Trace)
DEFINE_LEVEL(debug, Logger::Debug)
DEFINE_LEVEL(info, Logger::Info)
DEFINE_LEVEL(warning, Logger::Warning)
DEFINE_LEVEL(error, Logger::Error)
DEFINE_LEVEL(critical, Logger::Critical)
DEFINE_LEVEL(fatal, Logger::Fatal)

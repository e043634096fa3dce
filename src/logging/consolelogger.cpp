#include "consolelogger.h"

#include <cstdio>

void ConsoleLogger::log(const LogEntry &entry)
{
    FILE *stream = entry.level < Warning ? stdout : stderr;
    std::fprintf(stream, "%s%s\n", entry.prefix().constData(), entry.message.constData());
    std::fflush(stream);
}

#pragma once

#include "logger.h"

/// Prints entries below Warning to standard output and the others to standard error.
class ConsoleLogger : public Logger
{
public:
    void log(const LogEntry &entry) override;
};

#pragma once

#include <QString>

#include <stdexcept>

namespace portal {

/// Why a request or a command was not carried out. It becomes the error reply.
class Refusal : public std::runtime_error
{
public:
    enum Code { Malformed = -10, Forbidden = -20, BadLogin = -30, UnknownSession = -31, StorageFailure = -40 };

    Refusal(Code code, const QString &message) : std::runtime_error(message.toStdString()), m_code(code) {}

    Code code() const { return m_code; }

private:
    Code m_code;
};

} // namespace portal

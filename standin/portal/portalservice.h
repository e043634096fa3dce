#pragma once

#include "accounts.h"
#include "guardedreader.h"
#include "portalstore.h"

namespace portal {

class Request;

/// The web service without its HTTP: it decodes a request, checks who is asking and has it answered.
class Service
{
public:
    explicit Service(Store &store);

    /// The body of the reply to a form body. Whatever goes wrong becomes an error reply.
    QByteArray answer(const QByteArray &formBody, const QString &session, const QString &webRoot);

private:
    QByteArray dispatch(const Request &request, const QString &session, const QString &webRoot);

    Store &m_store;
    Accounts m_accounts;
    GuardedReader m_reader;
};

} // namespace portal

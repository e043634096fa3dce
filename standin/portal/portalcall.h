#pragma once

#include "portalstore.h"
#include "portalwire.h"

namespace portal {

class Accounts;
class GuardedReader;

/// One request, who makes it, and what is needed to answer it.
struct Call
{
    const Request &request;
    Id user;         ///< 0 without a session
    QString webRoot; ///< where the links that the portal gives out begin
    Store &store;
    Accounts &accounts;
    GuardedReader &reader;

    Rows rows(Rows::Nulls nulls = Rows::NullAsWord) const { return Rows(request.separators(), nulls); }
};

} // namespace portal

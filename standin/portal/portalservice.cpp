/*
 * Turns one encoded form body into one encoded reply. answer() checks the size, parses the body
 * into a Request and passes it to dispatch(), which resolves the session to a user, finds the
 * handler by function name and calls it with a Call that carries the shared store, accounts and
 * reader. Handlers report failure by throwing, and answer() turns a Refusal or another standard
 * exception into an error reply.
 */
#include "portalservice.h"

#include "refusal.h"
#include "requesthandlers.h"

namespace portal {
namespace {

constexpr qsizetype maxRequestBytes = qsizetype(128) << 20;

using Handler = QByteArray (*)(const Call &);

// Gives a known request an empty reply, where a name in neither table is refused as malformed.
QByteArray noRows(const Call &)
{
    return {};
}

const QHash<QString, Handler> &openRequests()
{
    static const QHash<QString, Handler> handlers{
        {"isAlive", isAlive},
        {"getEncryptedPassword", getEncryptedPassword},
        {"getSession", getSession},
        {"getLastVersion", getLastVersion},
        {"sendLocalData", sendLocalData},
    };
    return handlers;
}

const QHash<QString, Handler> &sessionRequests()
{
    static const QHash<QString, Handler> handlers{
        {"getBddFromVersion", getBddFromVersion},
        {"getUpdatedBddFromVersionArch", getUpdatedBddFromVersionArch},
        {"insertRecords", insertRecords},
        {"updateRecords", updateRecords},
        {"deleteRecords", deleteRecords},
        {"countUserRecords", countUserRecords},
        {"getFournisseur", getFournisseur},
        {"getBouteille", getBouteille},
        {"getBouteilleTransaction", getBouteilleTransaction},
        {"getCaviste", getCaviste},
        {"getTransaction", getTransaction},
        {"getMaxFieldFromTable", getMaxFieldFromTable},
        {"getVin", getVin},
        {"globalWineSearch", globalWineSearch},
        {"wineSearch", wineSearch},
        {"quickSearch", quickSearch},
        {"getFieldsFromTable", getFieldsFromTable},
        {"getSameRecords", getSameRecords},
        {"generalize", generalize},
        {"getFlag", getFlag},
        {"getEtiquette", getEtiquette},
        {"setVinPicture", setVinPicture},
        {"getLinkVin", getLinkVin},
        {"getLinkHome", getLinkHome},
        {"getLinkFAQ", getLinkFAQ},
        {"getDashBoard", getDashBoard},
        {"getAppreciations", noRows},
        {"getCalendar", noRows},
        {"getCompanyList", noRows},
        {"getInfosVins", noRows},
        {"getLastCode", noRows},
        {"getLoginList", noRows},
        {"getTagCategoryList", noRows},
        {"getUnitCategoryList", noRows},
        {"getUnitList", noRows},
        {"superLite", noRows},
    };
    return handlers;
}

} // namespace

// The store is kept by reference, so it must outlive the service.
Service::Service(Store &store) : m_store(store), m_accounts(store), m_reader(store.databasePath()) {}

QByteArray Service::answer(const QByteArray &formBody, const QString &session, const QString &webRoot)
{
    // Declared outside the try block because the catch clauses need it. Until the body has been
    // parsed it holds the default markers, so a body that cannot be parsed is refused with those.
    Separators separators;
    try {
        if (formBody.size() > maxRequestBytes)
            throw Refusal(Refusal::Malformed, "The request is too large");
        const Request request(formBody);
        separators = request.separators();
        return encodeReply(dispatch(request, session, webRoot));
    } catch (const Refusal &refusal) {
        return encodeReply(errorText(refusal, separators));
    } catch (const std::exception &failure) {
        return encodeReply(errorText({Refusal::StorageFailure, failure.what()}, separators));
    }
}

QByteArray Service::dispatch(const Request &request, const QString &session, const QString &webRoot)
{
    const Call call{request, m_accounts.sessionUser(session), webRoot, m_store, m_accounts, m_reader};
    // value() yields a null pointer for a name that is not in the table. The result is kept apart
    // from the final handler because the session check below depends on which table matched.
    const Handler open = openRequests().value(request.name());
    const Handler handler = open ? open : sessionRequests().value(request.name());
    if (!handler)
        throw Refusal(Refusal::Malformed, "There is no request " + request.name().left(40));
    // User 0 stands for nobody. An open request may come from nobody only if it carries no session
    // at all: isAlive with an empty session is answered, but with a session that resolves to no
    // user it gets code -31.
    if (call.user == 0 && (!open || !session.isEmpty()))
        throw Refusal(Refusal::UnknownSession, "The session is not open");
    return handler(call);
}

} // namespace portal

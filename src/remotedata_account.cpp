/*
 * Signs the user in and asks the portal for its version, code and link texts.
 * getEncryptedPassword() calls fluxRequest() directly and reports through the caller's error pair,
 * which signInErrorText() can later turn into a message. The other methods go through request() or
 * sessionRequest() and return the reply as text, split into columns where they return a list.
 */
#include "remotedata.h"

namespace {

constexpr char misformedAnswer[] = "Misformed or empty response";

} // namespace

UserProfile RemoteData::getEncryptedPassword(const QString &login, const QString &password, const QString &arch,
                                             FluxError &error)
{
    const ParameterMap parameters =
        withSeparators({{"param0", login.toLatin1()}, {"param1", password.toLatin1()}, {"arch", arch.toLatin1()}});
    const QByteArray reply =
        fluxRequest(nullptr, &error, "getEncryptedPassword", parameters, {}, true, SyncHttp::DefaultTimeout, false);
    if (!error.first.isEmpty())
        return {};

    // The reply has to be exactly three rows: id, password and language. An empty reply splits
    // into one empty item, so it fails the size test as well.
    const QStringList items = Flux::toText(reply).split(Flux::rowSeparator);
    if (items.size() != 3) {
        error = {Flux::clientErrorCode, misformedAnswer};
        qCritical("%s", qPrintable(error.second));
        return {};
    }
    return {.id = static_cast<quint64>(items.at(0).toInt()),
            .login = login,
            .password = items.at(1),
            .language = items.at(2)};
}

QString RemoteData::signInErrorText(const FluxError &error)
{
    // The pair is compared as a whole, so a message with another code or text passes through
    // unchanged.
    return error == FluxError(Flux::clientErrorCode, misformedAnswer) ? unreadableReplyText(error.second)
                                                                      : error.second;
}

QStringList RemoteData::getLastVersion(const QString &arch, const QString &version)
{
    const QByteArray reply = request("getLastVersion", {{"param0", arch.toLatin1()}, {"param1", version.toLatin1()}});
    // An empty reply gives a list of one empty string here, not an empty list.
    return Flux::toText(reply).split(Flux::columnSeparator);
}

QStringList RemoteData::getLastCode()
{
    return Flux::toText(sessionRequest("getLastCode")).split(Flux::columnSeparator);
}

QString RemoteData::getLinkHome()
{
    return Flux::toText(sessionRequest("getLinkHome"));
}

QString RemoteData::getLinkFAQ()
{
    return Flux::toText(sessionRequest("getLinkFAQ"));
}

QString RemoteData::superLite()
{
    return Flux::toText(sessionRequest("superLite"));
}

/*
 * Turns a login into a session in two steps. admitDevice() exchanges login and password for a
 * random device token, and openSession() exchanges that token for a session, which sessionUser()
 * maps back to the account's id. Accounts and token hashes are stored in the database, while
 * sessions live only in memory and end with this object.
 */
#include "accounts.h"

#include "portalstore.h"
#include "refusal.h"

#include <sodium.h>

namespace portal {
namespace {

// Each session is inserted at the cache's default cost of 1, so this is their number. Beyond it
// the least recently used ones are dropped, and those devices must open a new session.
constexpr int maxSessions = 10000;

QByteArray passwordHash(const QString &password)
{
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The resulting text holds its own random salt and cost parameters. Two hashes of one password
    // therefore differ, and only matchesHash() can compare them.
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Refusal(Refusal::StorageFailure, "Not enough memory to hash the password");
    return hash;
}

bool matchesHash(const QString &password, const QByteArray &hash)
{
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}

// A token is random, so a fast hash protects it as well as a slow one would.
QByteArray tokenHash(const QString &token)
{
    const QByteArray bytes = token.toUtf8();
    // No salt or key goes in, so a token always gives the same hash; openSession() relies on this
    // to find it with a plain SQL comparison.
    QByteArray hash(crypto_generichash_BYTES, 0);
    crypto_generichash(reinterpret_cast<uchar *>(hash.data()), hash.size(),
                       reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), nullptr, 0);
    return hash;
}

void requireTypeable(const QString &text, const QString &what)
{
    // Characters outside Latin-1 do not survive the round trip: "é" comes back equal, but "€" does
    // not and is refused.
    if (text.isEmpty() || QString::fromLatin1(text.toLatin1()) != text)
        throw Refusal(Refusal::Malformed, QString("The %1 must be one or more Latin-1 characters").arg(what));
}

[[noreturn]] void refuseLogin()
{
    throw Refusal(Refusal::BadLogin, "Wrong login or password");
}

} // namespace

Accounts::Accounts(Connection &database) : m_database(database), m_sessions(maxSessions) {}

Id Accounts::add(const QString &login, const QString &password)
{
    requireTypeable(login, "login");
    requireTypeable(password, "password");
    if (m_database.find("SystemUser", {{"SystemUser_login", login}}) != 0)
        throw Refusal(Refusal::Forbidden, QString("The account %1 already exists").arg(login));
    return m_database.insert("SystemUser", {{"SystemUser_login", login},
                                            {"SystemUser_passwordHash", QString::fromLatin1(passwordHash(password))},
                                            {"SystemUser_key", randomToken()}});
}

Id Accounts::userId(const QString &login)
{
    const Id user = m_database.find("SystemUser", {{"SystemUser_login", login}});
    if (user == 0)
        throw Refusal(Refusal::BadLogin, "There is no account " + login);
    return user;
}

Accounts::Device Accounts::admitDevice(const QString &login, const QString &password)
{
    // An unknown login yields an empty value here, not an exception.
    const QByteArray hash =
        m_database.value("SELECT SystemUser_passwordHash FROM SystemUser WHERE SystemUser_login = ?", {login})
            .toByteArray();
    if (hash.isEmpty()) {
        passwordHash(password); // takes as long as for a known login, so the delay does not tell which ones exist
        refuseLogin();
    }
    if (!matchesHash(password, hash))
        refuseLogin();

    // The caller gets the token itself, and the table gets only its hash, so the token cannot be
    // read back later.
    Device device{userId(login), randomToken()};
    m_database.insert("DeviceToken", {{"DeviceToken_hash", tokenHash(device.token)}, {"SystemUser_id", device.user}});
    return device;
}

QString Accounts::openSession(const QString &login, const QString &token)
{
    // Both must match the same account, so a token presented with another account's login is
    // refused.
    const QVariant user = m_database.value("SELECT SystemUser_id FROM DeviceToken JOIN SystemUser USING (SystemUser_id)"
                                           " WHERE SystemUser_login = ? AND DeviceToken_hash = ?",
                                           {login, tokenHash(token)});
    if (!user.isValid())
        refuseLogin();
    QString session = randomToken();
    m_sessions.insert(session, new Id(user.toLongLong()));
    return session;
}

Id Accounts::sessionUser(const QString &session) const
{
    const Id *user = m_sessions.object(session);
    // 0 stands for no user, whether the session never existed or was dropped from the cache.
    return user ? *user : 0;
}

} // namespace portal

/*
 * Answers the requests for signing in, versions, links and uploaded data. Sign-in is left to the
 * Accounts of the call, versions are compared with the one built into the program, and links are
 * put together from the web root. sendLocalData() alone writes a file, and reports success only
 * once its folders are flushed too.
 */
#include "requesthandlers.h"

#include "accounts.h"
#include "refusal.h"

#include <QDateTime>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace portal {
namespace {

void requireCurrentVersion(const QString &version)
{
    if (version != TAVERNOL_VERSION)
        throw Refusal(Refusal::Malformed, "This portal has no database script for version " + version.left(40));
}

bool flushFolder(const QString &path)
{
    // A file's name is an entry in its folder, so flushing the file alone need not preserve the
    // name after a crash. The folder itself has to be opened and synced.
    const int folder = ::open(QFile::encodeName(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool flushed = ::fsync(folder) == 0;
    ::close(folder);
    return flushed;
}

} // namespace

QByteArray isAlive(const Call &)
{
    return "OK";
}

QByteArray getEncryptedPassword(const Call &call)
{
    const Accounts::Device device = call.accounts.admitDevice(call.request.text("param0"), call.request.text("param1"));
    return call.rows().add({QString::number(device.user)}).add({device.token}).add({"English"}).text();
}

QByteArray getSession(const Call &call)
{
    return call.accounts.openSession(call.request.text("login"), call.request.text("password")).toLatin1();
}

QByteArray getLastVersion(const Call &call)
{
    // This is one row of three columns, the last one empty, whereas getEncryptedPassword() answers
    // with three rows of one column.
    return call.rows().add({TAVERNOL_VERSION, call.webRoot + "/downloads", ""}).text();
}

QByteArray getBddFromVersion(const Call &call)
{
    requireCurrentVersion(call.request.text("param0"));
    return resource("local-schema.sql");
}

QByteArray getUpdatedBddFromVersionArch(const Call &call)
{
    // There has been only one version of the local database so far.
    requireCurrentVersion(call.request.text("fromVersion"));
    requireCurrentVersion(call.request.text("toVersion"));
    return {};
}

QByteArray getLinkHome(const Call &call)
{
    return call.webRoot.toLatin1() + "/cellar";
}

QByteArray getLinkFAQ(const Call &call)
{
    return call.webRoot.toLatin1() + "/help";
}

QByteArray getLinkVin(const Call &call)
{
    const Id wine = call.request.number("param0");
    // Checked before the link is made, so a number without a wine is refused instead of turned
    // into a link.
    requireVisible(call, "Vin", wine);
    return call.webRoot.toLatin1() + QString("/wine/%1/%2").arg(wine).arg(call.request.number("param1")).toLatin1();
}

QByteArray sendLocalData(const Call &call)
{
    const QByteArray data = call.request.bytes("data");
    const QString folder = call.store.directory().filePath("recovery");
    const QString sender = call.user != 0 ? QString("user%1").arg(call.user) : "anonymous";
    const QString time = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss");
    // QSaveFile writes under a temporary name and renames on commit(), so an upload that fails
    // earlier leaves no partial file under the final name. The time counts whole seconds; the
    // eight random digits keep uploads of the same second apart.
    QSaveFile file(folder + QString("/%1-%2-%3.db").arg(time, sender, randomToken().left(8)));

    // The sender deletes its copy on this answer, so the file and its name must both be on disk.
    const bool stored = makePrivateFolder(folder) && file.open(QIODevice::WriteOnly)
                        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && file.write(data) == data.size()
                        && file.commit() && flushFolder(folder) && flushFolder(call.store.directory().path());
    // The chain stops at its first failure. Permissions are narrowed before any data is written,
    // and the data folder is flushed last because "recovery" may be new in it. If only a flush
    // fails, the file may exist although the sender is told otherwise, and a repeated upload gets
    // a new name.
    if (!stored)
        throw Refusal(Refusal::StorageFailure, "The portal could not store the file");
    return {};
}

} // namespace portal

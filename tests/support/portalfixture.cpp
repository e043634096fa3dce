/*
 * Runs the portal as a child process on temporary data and points the client's configuration at
 * the proxy in front of it. start() learns the portal's address from its first line of output and
 * gives the port to the proxy. The helpers change the data through further runs of the same
 * program on the same directory, and read it back through a direct SQLite connection.
 */
#include "portalfixture.h"

#include "application.h"
#include "checkedsql.h"
#include "testing.h"

#include <csignal>

#include <sys/prctl.h>

PortalFixture::PortalFixture()
{
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before the portal's program does, so the kernel kills the portal even when
    // a crash skips the destructor.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    clearFluxCache();
    start();
    // The directory serves as the connection's name too, which keeps several fixtures apart.
    QSqlDatabase::addDatabase("QSQLITE", dataDirectory()).setDatabaseName(m_data.filePath("portal.db"));
}

PortalFixture::~PortalFixture()
{
    stop();
    QSqlDatabase::removeDatabase(dataDirectory());
}

void PortalFixture::start()
{
    // Port 0 lets the system choose a free port, so the real one is known only from the line the
    // portal prints.
    m_server.start(programPath("tavernol-portal"), {"--data", dataDirectory(), "serve", "--port", "0"});
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(patienceMs))
            qFatal("The portal did not start: %s", qPrintable(m_server.errorString()));
    }
    const QUrl address(QString::fromLatin1(m_server.readLine().trimmed()));
    m_serverHost = address.authority();
    setPortalPort(address.port());
    setConfigValue("network/host", QString("127.0.0.1:%1").arg(port()));
    RemoteData::forgetLiveness();
}

void PortalFixture::stop()
{
    kill();
    RemoteData::forgetLiveness();
}

void PortalFixture::kill()
{
    setPortalPort(0);
    m_server.kill();
    m_server.waitForFinished(patienceMs);
}

void PortalFixture::bypassProxy()
{
    setConfigValue("network/host", m_serverHost);
}

quint64 PortalFixture::addUser(const QString &login) const
{
    // The password goes in through standard input, not among the arguments.
    return checkedCommand({"add-user", login}, password);
}

quint64 PortalFixture::fill(const QString &login, int bottles) const
{
    return checkedCommand({"fill", login, QString::number(bottles)});
}

quint64 PortalFixture::addCellarman(const QString &login, const QString &name) const
{
    return checkedCommand({"add-cellarman", login, name});
}

void PortalFixture::setOrder(quint64 order, int status, quint64 bottle) const
{
    // The cellarman works a second after whatever came before, as he would: the portal's stamps count seconds, and
    // the devices tell what came first by them.
    runSql(database(), "UPDATE Clock SET Clock_now = datetime(MAX(Clock_now, datetime('now')), '+1 second')");
    QStringList arguments{"set-order", QString::number(order), QString::number(status)};
    // A bottle of 0 means none, and the option is left out.
    if (bottle != 0)
        arguments << "--bottle" << QString::number(bottle);
    checkedCommand(arguments);
}

std::optional<QByteArray> PortalFixture::command(const QStringList &arguments, const QByteArray &input) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(programPath("tavernol-portal"), QStringList{"--data", dataDirectory()} + arguments);
    process.write(input);
    // Marks the end of the input, without which a command that reads all of it would wait until
    // the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(patienceMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAll();
}

QString PortalFixture::refusal(const QStringList &arguments) const
{
    QProcess process;
    // The error channel is not forwarded here as in command(), because its text is the result.
    process.start(programPath("tavernol-portal"), QStringList{"--data", dataDirectory()} + arguments);
    if (!process.waitForFinished(patienceMs) || process.exitStatus() != QProcess::NormalExit)
        qFatal("The portal did not end");
    const QString printed = QString::fromUtf8(process.readAllStandardError()).trimmed();
    switch (process.exitCode()) {
    case 0:
        return {};
    case 1:
        return printed;
    default:
        // Status 2 with the text "bad" gives "status 2: bad", so it cannot pass for a plain
        // refusal.
        return QString("status %1: %2").arg(process.exitCode()).arg(printed);
    }
}

quint64 PortalFixture::checkedCommand(const QStringList &arguments, const QByteArray &input) const
{
    const std::optional<QByteArray> output = command(arguments, input);
    if (!output)
        qFatal("The portal refused: %s", qPrintable(arguments.join(' ')));
    // Output that is not a number gives 0, which setOrder() ignores.
    return output->trimmed().toULongLong();
}

UserProfile PortalFixture::profile(const QString &login) const
{
    FluxError error;
    UserProfile user = RemoteData::getEncryptedPassword(login, password, portalArchitecture, error);
    if (user.id == 0)
        qFatal("%s cannot sign in: %s", qPrintable(login), qPrintable(error.second));
    return user;
}

quint64 PortalFixture::signInHere(const QString &login) const
{
    const quint64 id = addUser(login);
    // The account must exist by now: profile() ends the whole test when the sign-in fails.
    return Application::instance()->remoteData()->setUser(profile(login)) ? id : 0;
}

QSqlDatabase PortalFixture::database() const
{
    return QSqlDatabase::database(dataDirectory());
}

QVariant PortalFixture::value(const QString &statement, const QVariantList &values) const
{
    return sqlValue(database(), statement, values);
}

int PortalFixture::count(const QString &table, const QString &condition) const
{
    // The default condition, 1, holds for each row and so counts the whole table.
    return value(QString("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table, condition)).toInt();
}

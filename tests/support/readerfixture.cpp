/*
 * Runs a simulated tag reader as a child process and makes its device the configured one. Each
 * command is a line on its standard input and waits for the answer "ok", so the reader has taken
 * it in before the test goes on. The tags are files, which record() reads directly.
 */
#include "readerfixture.h"

#include "cartethread.h"
#include "testing.h"

#include <QtEndian>

#include <sys/prctl.h>

#include <csignal>

ReaderFixture::ReaderFixture()
{
    // The simulator's key file and the client's configuration must hold the same key.
    const QByteArray key = "key-of-the-tests";
    writeFile(m_folder.filePath("key"), key);
    setConfigValue("reader/key", key);
    setConfigValue("reader/device", devicePath());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); }); // should the test crash
    plugIn();
}

ReaderFixture::~ReaderFixture()
{
    // The reader thread stops first, while the device it uses is still there.
    readerThread.stop_reader();
    unplug();
}

void ReaderFixture::plugIn()
{
    m_process.start(programPath("tavernol-reader"), {"--link", devicePath(), "--tags", m_folder.filePath("tags"),
                                                     "--key-file", m_folder.filePath("key")});
    expectLine("ready");
}

void ReaderFixture::unplug()
{
    m_process.terminate();
    m_process.waitForFinished(patienceMs);
}

void ReaderFixture::present(quint64 serial)
{
    command("present " + QString::number(serial));
}

void ReaderFixture::presentForeign(quint64 serial)
{
    command("foreign " + QString::number(serial));
}

void ReaderFixture::remove()
{
    command("remove");
}

void ReaderFixture::failAt(Step step)
{
    switch (step) {
    case Step::ReadRecord:
        return command("fail read 12 27");
    case Step::WriteRecord:
        return command("fail write 12 27");
    case Step::WriteHeader:
        return command("fail write 0 0");
    }
}

void ReaderFixture::heal()
{
    command("heal");
}

void ReaderFixture::command(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
    expectLine("ok");
}

TagBottleRecord ReaderFixture::record(quint64 serial) const
{
    constexpr qsizetype blockSize = 4;
    constexpr qsizetype currentCopyAt = 3;
    const QByteArray memory = readFile(m_folder.filePath(QString("tags/%1.tag").arg(serial)));
    // Byte 3 tells which of two copies is current: 0 picks block 12, at byte 48, and another value
    // block 20, at byte 80. The record is two big-endian 32-bit numbers, here at bytes 48 and 52.
    const QByteArray copy = memory.sliced((memory.at(currentCopyAt) == 0 ? 12 : 20) * blockSize);
    return {qFromBigEndian<quint32>(copy.constData()), qFromBigEndian<quint32>(copy.constData() + blockSize)};
}

void ReaderFixture::expectLine(const QByteArray &line)
{
    // Ends on a timeout or when the process is gone; the line read is then empty and fails the
    // comparison below.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(patienceMs)) {
    }
    const QByteArray answer = m_process.readLine().trimmed();
    if (answer != line)
        qFatal("The simulated reader said '%s' instead of '%s'", answer.constData(), line.constData());
}

#include "filelogger.h"

#include "paths.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

QByteArray scramblerKey()
{
    static constexpr char defaultKey[] = "7c1e9b52-d40a-4f6e-8a37-c5b2e0f91d68";
    const QByteArray key = configValue("log/key").toUtf8();
    return key.isEmpty() ? QByteArray(defaultKey) : key;
}

} // namespace

FileLogger::FileLogger(const QString &path)
{
    setPath(path);
}

void FileLogger::setEncoder(Encoder encoder)
{
    const QMutexLocker lock(&m_mutex);
    m_encoder = encoder;
}

void FileLogger::setPath(const QString &path)
{
    const QString absolutePath = QFileInfo(QDir::cleanPath(path)).absoluteFilePath();
    const QMutexLocker lock(&m_mutex);
    if (absolutePath == m_file.fileName())
        return;
    m_file.close();
    m_file.setFileName(absolutePath);
    m_file.open(QIODevice::Append | QIODevice::Text);
}

void FileLogger::log(const LogEntry &entry)
{
    const QByteArray prefix = entry.prefix();
    QByteArrayList lines = entry.message.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();

    const QMutexLocker lock(&m_mutex);
    for (QByteArray &line : lines) {
        while (line.endsWith('\r'))
            line.chop(1);
        QByteArray bytes = prefix + line + '\n';
        if (m_encoder)
            bytes = m_encoder(bytes, int(m_file.size()));
        if (!m_file.isOpen() || m_file.write(bytes) != bytes.size() || !m_file.flush()) {
            std::fputs("Failed to write a message to the log file.\n", stderr);
            return;
        }
    }
}

QByteArray scrambleLine(const QByteArray &line, int offset)
{
    const QByteArray key = scramblerKey();
    QByteArray scrambled = line;
    for (qsizetype index = 0; index < line.size(); ++index)
        scrambled[index] = char(line[index] ^ key[(qsizetype(uint(offset)) + index) % key.size()]);
    return scrambled;
}

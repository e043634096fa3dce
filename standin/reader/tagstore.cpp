/*
 * Keeps each simulated tag as a file of 28 blocks of 4 bytes, 112 in all, named after the decimal
 * UID. manufacture() lays down a header, an authentication code over the UID and zeros; read() and
 * write() open the file anew on each call, so the files hold all the state and a tag keeps its
 * content between runs.
 */
#include "tagstore.h"

#include <QFile>
#include <QtEndian>

#include <sodium.h>

#include <array>

namespace {

QByteArray authenticationCode(quint64 uid, const QByteArray &keyText)
{
    // The key text is hashed to the fixed key size first, as in tagreader_set_key(); if the two
    // differed, tag_check() would reject genuine tags.
    std::array<uchar, crypto_auth_KEYBYTES> key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const uchar *>(keyText.constData()), keyText.size(),
                       nullptr, 0);
    std::array<uchar, sizeof uid> message{};
    qToBigEndian(uid, message.data());
    QByteArray code(crypto_auth_BYTES, '\0');
    crypto_auth(reinterpret_cast<uchar *>(code.data()), message.data(), message.size(), key.data());
    return code;
}

} // namespace

TagStore::TagStore(const QString &folder, QByteArray key) : m_folder(folder), m_key(std::move(key)) {}

bool TagStore::manufacture(quint64 uid, Maker maker) const
{
    QFile file(filePath(uid));
    if (file.exists())
        return true;
    // The explicit size keeps the trailing zero byte. Header and code take 4 + 32 = 36 bytes,
    // which are blocks 0 to 8.
    const QByteArray header("TV\1\0", blockSize);
    const QByteArray code = authenticationCode(uid, maker == Maker::Genuine ? m_key : "not " + m_key);
    const QByteArray memory = (header + code).leftJustified(blockCount * blockSize, '\0');
    return m_folder.mkpath(".") && file.open(QIODevice::WriteOnly) && file.write(memory) == memory.size();
}

QByteArray TagStore::read(quint64 uid, int block) const
{
    QFile file(filePath(uid));
    return file.open(QIODevice::ReadOnly) && file.seek(block * blockSize) ? file.read(blockSize) : QByteArray();
}

bool TagStore::write(quint64 uid, int block, const QByteArray &bytes) const
{
    QFile file(filePath(uid));
    return block < blockCount && file.open(QIODevice::ReadWrite) && file.seek(block * blockSize)
           && file.write(bytes) == bytes.size() && file.flush();
}

QString TagStore::filePath(quint64 uid) const
{
    return m_folder.filePath(QString::number(uid) + ".tag");
}

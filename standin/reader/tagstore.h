#pragma once

#include <QByteArray>
#include <QDir>

/// The memories of the simulated tags, one file per serial.
class TagStore
{
public:
    static constexpr qsizetype blockSize = 4;
    static constexpr qsizetype blockCount = 28;

    enum class Maker { Genuine, Foreign };

    TagStore(const QString &folder, QByteArray key);

    /// Gives a tag never seen the memory it leaves the factory with; a known tag keeps its own.
    bool manufacture(quint64 uid, Maker maker) const;

    /// Empty when the block cannot be read.
    QByteArray read(quint64 uid, int block) const;
    bool write(quint64 uid, int block, const QByteArray &bytes) const;

private:
    QString filePath(quint64 uid) const;

    QDir m_folder;
    QByteArray m_key;
};

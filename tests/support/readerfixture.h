#pragma once

#include "tagreader.h"

#include <QProcess>
#include <QTemporaryDir>

/// Plugs in the simulated reader and makes it the application's. The main window, or else the test, starts
/// readerThread; the fixture stops it at its end.
class ReaderFixture
{
public:
    /// The steps of linking a tag to a bottle.
    enum class Step { ReadRecord, WriteRecord, WriteHeader };

    ReaderFixture();
    ~ReaderFixture();
    Q_DISABLE_COPY_MOVE(ReaderFixture)

    void plugIn();
    void unplug();
    QString devicePath() const { return m_folder.filePath("device"); }

    /// Puts a tag on the reader in place of the last one. Wait for its effect before presenting the next.
    void present(quint64 serial);
    void presentForeign(quint64 serial);
    void remove();

    /// Makes a step fail until heal().
    void failAt(Step step);
    void heal();

    /// Any command of tavernol-reader. Returns once it is carried out.
    void command(const QString &line);

    /// The current record of a tag, as the simulated reader stores it.
    TagBottleRecord record(quint64 serial) const;

private:
    void expectLine(const QByteArray &line);

    QTemporaryDir m_folder;
    QProcess m_process;
};

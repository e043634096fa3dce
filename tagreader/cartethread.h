#pragma once

#include "cartereader.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <optional>

/// Watches the tag reader: one run opens it if need be and ends after reporting one newly presented tag.
class CarteThread : public QThread
{
    Q_OBJECT

public:
    CarteThread() = default;
    ~CarteThread() override;

    const CarteReader &reader() const { return m_reader; }

    /// Whether a run is polling the reader. The tag functions are for the times when none is.
    bool isDetecting() const { return m_detecting; }

public slots:
    /// Starts the next run unless one is watching. Unlike start(), it works while the last run is still returning.
    void restart();
    /// Opens the reader when it is closed, and emits connected() or disconnected().
    void start_reader();
    /// Ends the run, which then reports nothing, and closes the reader.
    void stop_reader();

signals:
    void connected();
    void disconnected();
    /// The end of a run: `res` is 0 and `serial` the tag's UID in decimal, or `res` tells why there is no tag.
    void detected(const QString &serial, int res);

protected:
    void run() override;

private slots:
    void detect_tag();

private:
    friend class ReaderRestartGuard;

    int waitForNewTag();
    bool pause(int milliseconds);

    CarteReader m_reader;
    std::optional<quint64> m_tagOnReader;
    QSemaphore m_stopRequest;
    std::atomic_bool m_detecting = false;
    std::atomic_bool m_returning = false;
    int m_guards = 0;
};

/// The one reader thread of the process.
extern CarteThread readerThread;

/// Held by whoever handles a presented tag: restarts wait until the outermost guard ends, which restarts the reader.
class ReaderRestartGuard
{
public:
    ReaderRestartGuard();
    ~ReaderRestartGuard();
    Q_DISABLE_COPY_MOVE(ReaderRestartGuard)
};

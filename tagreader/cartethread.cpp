#include "cartethread.h"

namespace {

constexpr int pollIntervalMs = 10;
constexpr int retryDelayMs = 1000;
/// So many failed searches in a row and the reader counts as lost.
constexpr int maxFailedSearches = 3;

} // namespace

CarteThread readerThread;

CarteThread::~CarteThread()
{
    blockSignals(true);
    stop_reader();
}

void CarteThread::restart()
{
    if (m_guards > 0)
        return;
    // Not a plain wait(): a run just begun by start() clears the flag, and then goes on until a tag comes.
    while (m_returning && !wait(1)) {
    }
    start();
}

void CarteThread::start_reader()
{
    if (m_reader.is_open())
        return;
    if (m_reader.open())
        emit connected();
    else
        emit disconnected();
}

void CarteThread::stop_reader()
{
    m_stopRequest.release();
    wait();
    m_stopRequest.acquire();

    if (m_reader.is_open()) {
        m_reader.close();
        emit disconnected();
    }
}

void CarteThread::run()
{
    m_returning = false;
    start_reader();
    detect_tag();
}

void CarteThread::detect_tag()
{
    m_detecting = m_reader.is_open();
    const int status = m_detecting ? waitForNewTag() : TAG_NO_READER;
    m_detecting = false;

    if (status != TAG_OK && status != TAG_ABSENT && m_reader.is_open()) {
        m_reader.close();
        emit disconnected();
    }
    // A run without a tag is restarted at once, so the delay between two attempts is spent here.
    if (!pause(status == TAG_OK ? 0 : retryDelayMs))
        return;
    m_returning = true;
    emit detected(status == TAG_OK ? QString::number(*m_tagOnReader) : QString(), status);
}

/// Returns TAG_ABSENT when it is stopped.
int CarteThread::waitForNewTag()
{
    int failures = 0;
    while (pause(pollIntervalMs)) {
        uint64_t uid = 0;
        const int status = tag_search(m_reader.handle(), &uid);
        if (status == TAG_OK && m_tagOnReader != uid) {
            m_tagOnReader = uid;
            return TAG_OK;
        }
        if (status == TAG_ABSENT)
            m_tagOnReader.reset();

        failures = status == TAG_OK || status == TAG_ABSENT ? 0 : failures + 1;
        if (status == TAG_PORT_LOST || failures == maxFailedSearches)
            return status;
    }
    return TAG_ABSENT;
}

/// Sleeps, and returns false as soon as stop_reader() wants the run to end.
bool CarteThread::pause(int milliseconds)
{
    if (!m_stopRequest.tryAcquire(1, milliseconds))
        return true;
    m_stopRequest.release();
    return false;
}

ReaderRestartGuard::ReaderRestartGuard()
{
    ++readerThread.m_guards;
}

ReaderRestartGuard::~ReaderRestartGuard()
{
    --readerThread.m_guards;
    readerThread.restart();
}

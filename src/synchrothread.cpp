/*
 * Runs CSynchro on a worker thread and relays its progress to the thread where this object lives.
 * The user and versions must be set before the start, as the run reads them without a lock; its
 * results stay in members until the next run clears them.
 */
#include "synchrothread.h"

#include "exceptions.h"
#include "paths.h"
#include "remotedata.h"
#include "scopedconnection.h"
#include "synchro.h"

SynchroThread::SynchroThread(RemoteData *remote, QObject *parent) : QThread(parent), m_remote(remote) {}

SynchroThread::~SynchroThread()
{
    // Destroying a QThread that still runs aborts the program, and the run uses this object's
    // members.
    wait();
}

void SynchroThread::setUser(const UserProfile &user)
{
    m_remote->setUser(user);
}

void SynchroThread::setVersions(const QString &from, const QString &to)
{
    m_fromVersion = from;
    m_toVersion = to;
}

void SynchroThread::run()
{
    if (synchronize())
        emit finishedTh();
    else
        emit cancelled();
    emit killme();
}

bool SynchroThread::synchronize()
{
    m_storageFailure.clear();
    m_recordsTooLarge = false;
    try {
        // Opened here, as a Qt SQL connection belongs to the thread that opens it, and declared
        // before synchro so that it closes after synchro is gone.
        const ScopedConnection connection(databaseFilePath());
        CSynchro synchro(connection.database());
        // The signals come from the worker thread, so these slots are queued to the thread that
        // owns this object.
        connect(&synchro, &CSynchro::message, this, &SynchroThread::forwardMessage);
        connect(&synchro, &CSynchro::setNbEtapes, this, &SynchroThread::forwardSetNbEtapes);
        connect(&synchro, &CSynchro::nextEtape, this, &SynchroThread::forwardNextEtape);
        const bool done = synchro.synchronize(m_remote, m_fromVersion, m_toVersion);
        m_storageFailure = storageFailureText(synchro.storageFailure(), databaseFilePath());
        m_recordsTooLarge = synchro.tooLargeRows() > 0;
        return done;
    } catch (const SqlException &failure) {
        m_storageFailure = storageFailureText(storageFailureOf(failure), databaseFilePath());
        const QString reason = m_storageFailure.isEmpty() ? QString::fromUtf8(failure.what()) : m_storageFailure;
        const QString text = tr("The local database cannot be opened: %1").arg(reason);
        // Queued as well, hence the copy of text: this handler may have returned before it is
        // shown.
        QMetaObject::invokeMethod(this, [this, text] { forwardMessage(text); });
        return false;
    } catch (const std::exception &failure) {
        const QString text = tr("The local database cannot be opened: %1").arg(QString::fromUtf8(failure.what()));
        QMetaObject::invokeMethod(this, [this, text] { forwardMessage(text); });
        return false;
    }
}

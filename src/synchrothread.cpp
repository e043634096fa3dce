#include "synchrothread.h"

#include "paths.h"
#include "remotedata.h"
#include "scopedconnection.h"
#include "synchro.h"

SynchroThread::SynchroThread(RemoteData *remote, QObject *parent) : QThread(parent), m_remote(remote) {}

SynchroThread::~SynchroThread()
{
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
    try {
        const ScopedConnection connection(databaseFilePath());
        CSynchro synchro(connection.database());
        connect(&synchro, &CSynchro::message, this, &SynchroThread::forwardMessage);
        connect(&synchro, &CSynchro::setNbEtapes, this, &SynchroThread::forwardSetNbEtapes);
        connect(&synchro, &CSynchro::nextEtape, this, &SynchroThread::forwardNextEtape);
        return synchro.synchronize(m_remote, m_fromVersion, m_toVersion);
    } catch (const std::exception &failure) {
        const QString text = tr("The local database cannot be opened: %1").arg(QString::fromUtf8(failure.what()));
        QMetaObject::invokeMethod(this, [this, text] { forwardMessage(text); });
        return false;
    }
}

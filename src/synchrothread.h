#pragma once

#include <QThread>

class RemoteData;
struct UserProfile;

/// Runs one synchronisation of the user's database file, on a connection of its own.
///
/// A run ends with either finishedTh() or cancelled(), and then killme(). By then its connection is closed.
class SynchroThread : public QThread
{
    Q_OBJECT

public:
    explicit SynchroThread(RemoteData *remote, QObject *parent = nullptr);
    /// Waits for the run to return.
    ~SynchroThread() override;

    void setUser(const UserProfile &user);
    /// The version of the local schema and the program's. Both start as the program's.
    void setVersions(const QString &from, const QString &to);

    /// Once the run has ended, why the database file failed it, in a sentence for the user; empty when it did not.
    QString storageFailure() const { return m_storageFailure; }
    /// Once the run has ended, whether it left records behind that are too large for the portal, and that no later
    /// run sends until their text is shortened.
    bool leftRecordsTooLarge() const { return m_recordsTooLarge; }

signals:
    void message(const QString &text);
    void setNbEtapes(int count);
    void nextEtape();
    void finishedTh();
    void cancelled();
    void killme();

protected:
    void run() override;

private slots:
    void forwardMessage(const QString &text) { emit message(text); }
    void forwardSetNbEtapes(int count) { emit setNbEtapes(count); }
    void forwardNextEtape() { emit nextEtape(); }

private:
    bool synchronize();

    RemoteData *m_remote;
    QString m_fromVersion = TAVERNOL_VERSION;
    QString m_toVersion = TAVERNOL_VERSION;
    QString m_storageFailure;
    bool m_recordsTooLarge = false;
};

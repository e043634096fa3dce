#pragma once

#include "cave.h"
#include "remotedata.h"

#include <QApplication>
#include <QSqlDatabase>

/// The application object: owns what every screen shares, and reports the exceptions that escape event handlers.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance() { return static_cast<Application *>(QCoreApplication::instance()); }

    /// The connection to the local database, opened at its first use. Throws SqlException when it cannot be opened.
    QSqlDatabase &database();
    /// Has the connection record which columns each statement changes, for the synchronisation to send only those.
    /// Called when it opens and after each synchronisation, which may have made or changed the tables.
    void recordChanges();

    /// The one portal client, shared by all threads.
    RemoteData *remoteData() { return &m_remoteData; }

    /// The cellars in memory, by id. Never copy the map: a copied cellar loses its connections.
    QMap<quint64, Cave> &caves() { return m_caves; }
    /// Throws GenericException, and inserts nothing, when there is no such cellar.
    Cave &cave(quint64 id) { return m_caves[id]; }

    /// Installs the embedded texts for a locale such as "fr_FR". A locale without any keeps the English ones, whose
    /// counts then say "1 bottle" and "2 bottles".
    void installTranslations(const QString &localeName);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Shows, in a box that waits for the user, why the local database file cannot be used: a text of
    /// storageFailureText(). Over that widget's window while it is shown, or else over the active one.
    static void showStorageFailure(const QString &text, QWidget *parent = nullptr);
    /// Shows a failure that the user must know of, in the same box with a title of its own.
    static void showFailure(const QString &title, const QString &text, QWidget *parent = nullptr);

    /// Ends the program with a failure status once the event loop is back, where the program ends with its windows.
    static void exitWithFailure();

private:
    void reportCurrentException();
    void reportFailure(const QString &title, const std::exception &exception);

    QSqlDatabase m_connection;
    RemoteData m_remoteData;
    QMap<quint64, Cave> m_caves;
};

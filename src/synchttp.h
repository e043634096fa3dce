#pragma once

#include "exceptions.h"

#include <QByteArray>
#include <QEventLoop>
#include <QMap>
#include <QNetworkAccessManager>
#include <QSslError>
#include <QString>
#include <QTimer>

/// Form fields or cookies, by name.
using ParameterMap = QMap<QString, QByteArray>;

/// Sends one HTTP request and waits for its reply while the events of the calling thread go on.
class SyncHttp : public QObject
{
    Q_OBJECT

public:
    /// The timeout argument that asks for the default of one minute.
    static constexpr int DefaultTimeout = -1;
    /// The largest reply taken, as it travels: four times the largest that a cellar of 100,000 bottles receives.
    static constexpr qint64 maxReplySize = qint64(256) << 20;

    SyncHttp();
    ~SyncHttp() override;

    /// POSTs the fields (or GETs, when there are none) and returns the reply's body.
    /// Throws NetworkException on any failure; a timeout and a reply past maxReplySize show as a cancelled operation,
    /// with what happened in the exception's failure().
    QByteArray request(const QUrl &url, const ParameterMap &fields, const ParameterMap &cookies, bool ssl, int timeout);

    /// Joins the fields as they are: the values must need no percent-encoding.
    static QByteArray encodeFormBody(const ParameterMap &fields);
    static void addQueryItems(QUrl &url, const ParameterMap &items);

private slots:
    void requestFinished(QNetworkReply *reply);
    void timerTimedOut();
    void sslErrorsSlot(QNetworkReply *reply, const QList<QSslError> &errors);
    void checkAnnouncedSize();
    void checkReceivedSize();

private:
    void init();
    void send(const QUrl &url, const ParameterMap &fields, const ParameterMap &cookies, bool ssl);
    void releaseReply();
    void refuseAsTooLarge();
    NetworkFailure failure() const;

    QTimer m_timer;
    QEventLoop m_loop;
    QNetworkAccessManager m_manager;
    QNetworkReply *m_reply = nullptr;
    bool m_timedOut = false;
    bool m_answerBegun = false;
    bool m_tooLarge = false;
};

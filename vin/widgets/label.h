#pragma once

#include "spinner.h"

#include <QLabel>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

/// A label that downloads its picture, with a spinner meanwhile. Pictures are cached by address for the whole process.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);
    ~Label() override;

    /// The fetch begins at the next turn of the event loop, and replaces one that is running.
    void setUrl(const QUrl &url);

signals:
    /// A fetch has ended, with or without a picture.
    void pixmapSet();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void setPixmapDelayed();
    void pixmapReceived(QNetworkReply *reply);

private:
    void abortDownload();
    void setLoading(bool loading);

    QUrl m_url;
    bool m_fetchPending = false;
    QSize m_savedSize;
    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    Spinner m_spinner;
};

#pragma once

#include <QObject>
#include <QPointer>

class Message;
class QUrl;
class QWidget;

/// Opens the local files that the program hands to the desktop (the printed pages) with the desktop's launcher, and
/// tells the user where a file is when no program opened it: Qt alone only starts the launcher, which may then find
/// no program, unseen. While it lives it takes the "file" addresses of QDesktopServices::openUrl.
class FileOpener : public QObject
{
    Q_OBJECT

public:
    FileOpener();
    ~FileOpener() override;

public slots:
    void openUrl(const QUrl &url);

signals:
    /// The launcher has ended, or there was none; `opened` tells whether it said that it opened the file.
    void handled(const QUrl &url, bool opened);

private:
    /// After a failure of the launcher that a browser it started may have caused: whether there was one to fail.
    void askForBrowser(const QUrl &url, const QPointer<QWidget> &window);
    void finish(const QUrl &url, bool opened, const QPointer<QWidget> &window);

    QPointer<Message> m_notice;
};

#pragma once

#include <QUrl>
#include <QWidget>

class Label;

/// One event of the portal's dashboard: its picture, its title (a link to its page when it has one) and its period.
class EventLine : public QWidget
{
    Q_OBJECT

public:
    EventLine(const QDateTime &from, const QDateTime &to, const QString &title, const QUrl &link, const QUrl &picture,
              QWidget *parent = nullptr);

private slots:
    void openLink();
    void openLinkSlot(const QString &url);

private:
    Label *pictureLabel = nullptr;
    QUrl link;
};

#pragma once

#include "dashboardrecords.h"

#include <QObject>

class Message;
class QLabel;
class QWidget;

/// The six title labels and containers of the home page's news panel. Each container has a vertical box layout.
struct DashboardSections
{
    QLabel *postItTitle, *newsTitle, *eventsTitle, *runningSalesTitle, *incomingSalesTitle, *commentsTitle;
    QWidget *postIts, *news, *events, *runningSales, *incomingSales, *comments;
};

/// Fetches the portal's dashboard and shows it in the sections of the news panel. A section and its title are shown
/// only while the last dashboard read gave it items.
class DashboardPanel : public QObject
{
    Q_OBJECT

public:
    DashboardPanel(const DashboardSections &sections, Message *infoMessage, QObject *parent);

    /// Asks whether the portal answers, reads the dashboard and fills the six sections, or reports the error and
    /// leaves them as they were. A call made while a fetch waits for the portal makes that fetch run once more.
    void fetch();

private:
    /// False when the panel was deleted while the portal was asked.
    bool fetchOnce();

    void showPostIts(const DashboardPostIts &postIts);
    void showEvents(const QList<DashboardEvent> &events);
    void showNews(const QList<DashboardNews> &news);
    void showRunningSales(const QList<DashboardSale> &sales, const QUrl &termsUrl);
    void showIncomingSales(const QList<DashboardSale> &sales, const QUrl &termsUrl);
    void showComments(const QList<DashboardComment> &comments);
    void showSales(QLabel *title, QWidget *container, const QList<DashboardSale> &sales, const QUrl &termsUrl);

    DashboardSections m_sections;
    Message *m_infoMessage;
    bool m_fetching = false;
    bool m_fetchAgain = false;
};

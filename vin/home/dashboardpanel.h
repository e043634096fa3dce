#pragma once

#include <QObject>

class QLabel;
class QWidget;
class Message;

struct DashboardSections
{ // the six title labels and containers of the home page form
    QLabel *postItTitle, *newsTitle, *eventsTitle, *runningSalesTitle, *incomingSalesTitle, *commentsTitle;
    QWidget *postIts, *news, *events, *runningSales, *incomingSales, *comments;
};

/// The news panel of the home page, filled from the portal's dashboard.
class DashboardPanel : public QObject
{
    Q_OBJECT

public:
    DashboardPanel(const DashboardSections &sections, Message *infoMessage, QObject *parent);
    /// Fetches the dashboard when the portal answers, and fills the sections, or reports why it cannot.
    void fetch();

private:
    DashboardSections m_sections;
    Message *m_infoMessage;
};

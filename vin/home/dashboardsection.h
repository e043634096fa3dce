#pragma once

#include <QList>
#include <QString>

class QUrl;
class QWidget;

/// Adds the items to the section's layout in order, with a thin green line between two neighbours.
void fillDashboardSection(QWidget *section, const QList<QWidget *> &items);

/// The green link of the dashboard items. Both the address and the text are shown literally.
QString dashboardLink(const QUrl &link, const QString &text);

#pragma once

#include "recaptally.h"
#include "wholefile.h"

#include <QList>
#include <QString>

/// One chart of the statistics page: its place on the page, its title, the names of its two columns and its rows.
struct StatisticsChart
{
    enum Kind { Pie, Line };

    int number = 0;
    Kind kind = Pie;
    QString title;
    QString labelHeader;
    QString valueHeader;
    /// A pie's labels get their count after them; a line's do not.
    QList<ChartRow> rows;
};

/// The file that the page's script line names, written beside the page.
inline constexpr char chartScriptName[] = "tavernol-charts.js";

/// The page of a cellar's charts, drawn by the script of chartScript().
QString statisticsPage(const QString &cellarName, const QList<StatisticsChart> &charts);

/// The script that draws the charts, without any network.
QString chartScript();

/// The rows of the chart's array: a header, then one row per label, each value safe inside a script.
QString chartDataRows(const StatisticsChart &chart);

/// Writes the page and its script into the picture folder. Returns the page's path; `failure` tells why a file could
/// not be written whole.
QString writeStatisticsPage(const QString &page, std::optional<FileWriteFailure> &failure);

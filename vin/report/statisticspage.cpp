/*
 * Builds an HTML page of charts by filling placeholders in templates held as resources, then
 * writes it to disk. Every chart yields one script function and one drawing area, both gathered in
 * lists and joined into the page template.
 */
#include "statisticspage.h"

#include "pagetext.h"
#include "paths.h"
#include "texthelpers.h"

namespace {

/// A fragment of the page, without the line break that ends its file.
QString fragment(const QString &name)
{
    QString text = resourceText(":/report/" + name);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString quoted(const QString &text)
{
    return u'\'' + scriptString(text) + u'\'';
}

} // namespace

QString chartDataRows(const StatisticsChart &chart)
{
    QStringList rows = {u'[' + quoted(chart.labelHeader) + ", " + quoted(chart.valueHeader) + u']'};
    for (const auto &[label, count] : chart.rows) {
        // A pie slice carries its count in its label: Rouge with 12 bottles gives ['Rouge (12)',
        // 12], while a line gives ['Rouge', 12].
        const QString shown =
            chart.kind == StatisticsChart::Pie ? QStringLiteral("%1 (%2)").arg(label).arg(count) : label;
        rows << u'[' + quoted(shown) + ", " + QString::number(count) + u']';
    }
    return rows.join(u',');
}

QString statisticsPage(const QString &cellarName, const QList<StatisticsChart> &charts)
{
    const QString pieFunction = fragment("statistics-pie.js");
    const QString lineFunction = fragment("statistics-line.js");
    const QString area = fragment("statistics-area.html");

    QStringList functions;
    QStringList areas;
    for (const StatisticsChart &chart : charts) {
        // The same number goes into the function and into the area, which is what ties the two
        // together on the page.
        const QString number = QString::number(chart.number);
        functions << fillPlaceholders(
            chart.kind == StatisticsChart::Pie ? pieFunction : lineFunction,
            {{"@NUMGRAPH@", number}, {"@NAMEGRAPH@", scriptString(chart.title)}, {"@DATA@", chartDataRows(chart)}});
        areas << fillPlaceholders(area, {{"@NUMGRAPH@", number}});
    }
    return fillPlaceholders(
        resourceText(":/report/statistics.html"),
        {{"@TITLE@", html(cellarName)}, {"@FUNC@", functions.join(u'\n')}, {"@DRAW@", areas.join(u'\n')}});
}

QString chartScript()
{
    return resourceText(":/report/tavernol-charts.js");
}

QString writeStatisticsPage(const QString &page, std::optional<FileWriteFailure> &failure)
{
    // The script goes first and the page is written only if that succeeded. The path comes back
    // either way, so the caller must look at the failure.
    failure = writePageFile(pixmapFilePath(chartScriptName), chartScript());
    QString path = pixmapFilePath("piechart.html");
    if (!failure)
        failure = writePageFile(path, page);
    return path;
}

/*
 * Fetches the whole dashboard in one request and spreads it over the caller's output arguments.
 * The reply is split into arrays, the arrays into rows and most rows into columns, and a row must
 * have the exact width its converter expects before it is converted. The outputs are filled one
 * after another: an error halfway leaves the earlier ones new, the current one partly filled and
 * the later ones as they were.
 */
#include "remotedata.h"

#include <functional>

namespace {

// The values are the positions of the arrays in the reply, so their order has to match what the
// portal sends. ArrayCount must stay last, because getDashBoard() compares the number of arrays
// with it.
enum Array { PostIts, Events, News, Sales, Comments, Terms, ArrayCount };

QString toText(const QString &column)
{
    return column == Flux::null ? QString() : column;
}

QUrl toUrl(const QString &column)
{
    return QUrl(toText(column));
}

// Text in another format gives an invalid date, not an error.
QDate toDate(const QString &column)
{
    return QDate::fromString(column, u"yyyy-MM-dd");
}

QStringList linesOf(const QString &array)
{
    // Splitting an empty string would give one empty row, which readRows() would reject for its
    // width. An array without entries has to give no rows at all.
    return array.isEmpty() ? QStringList() : array.split(Flux::rowSeparator);
}

// Like the converters below, this one indexes the row without a check and relies on readRows() for
// the width: 5 columns here, 2 for toNews(), 13 for toSale() and 5 for toComment(). A new column
// needs a change both in the converter and in the width passed to readRows().
DashboardEvent toEvent(const QStringList &row)
{
    // Both bounds fall at the start of their day in local time, so .end marks the beginning of the
    // last day and not its close.
    return {.begin = toDate(row[0]).startOfDay(),
            .end = toDate(row[1]).startOfDay(),
            .link = toUrl(row[2]),
            .title = toText(row[3]),
            .picture = toUrl(row[4])};
}

DashboardNews toNews(const QStringList &row)
{
    return {.date = toDate(row[0]), .text = toText(row[1])};
}

DashboardSale toSale(const QStringList &row)
{
    return {.begin = Flux::parseDateTime(row[0]),
            .end = Flux::parseDateTime(row[1]),
            .price = row[2].toFloat(),
            .picture = toUrl(row[3]),
            .link = toUrl(row[4]),
            .number = row[5].toInt(),
            .title = toText(row[6]),
            .line2 = toText(row[7]),
            .line3 = toText(row[8]),
            .count = row[9].toInt(),
            .colourCode = toText(row[10]),
            .colourName = toText(row[11]),
            .description = toText(row[12])};
}

DashboardComment toComment(const QStringList &row)
{
    return {.author = toText(row[0]),
            .title = toText(row[1]),
            .comment = toText(row[2]),
            .rating = row[3].toInt(),
            .picture = toUrl(row[4])};
}

} // namespace

void RemoteData::getDashBoard(DashboardPostIts &postIts, QList<DashboardEvent> &events, QList<DashboardNews> &news,
                              QList<DashboardSale> &runningSales, QList<DashboardSale> &incomingSales,
                              QList<DashboardComment> &comments, QUrl &termsUrl)
{
    const QByteArray reply = sessionRequest("getDashBoard", {{"arraySeparator", Flux::arraySeparator}});
    if (hasError())
        return;
    const QStringList arrays = Flux::toText(reply).split(Flux::arraySeparator);
    // An empty reply ends here too, since it splits into one array.
    if (arrays.size() != ArrayCount) {
        setUnreadableReplyError(QString("getDashBoard(): 6 array expected but %1 given").arg(arrays.size()));
        return;
    }

    // Hands over the rows of an array, up to the first one of the wrong width.
    const auto readRows = [&](Array array, int width, const char *kind,
                              const std::function<void(const QStringList &)> &take) {
        for (const QString &line : linesOf(arrays.at(array))) {
            const QStringList row = line.split(Flux::columnSeparator);
            if (row.size() != width) {
                setUnreadableReplyError(QString("getDashBoard(): %1 fields per %2 expected but %3 given")
                                            .arg(width)
                                            .arg(kind)
                                            .arg(row.size()));
                return false;
            }
            take(row);
        }
        return true;
    };
    // The current time is captured once, when the lambda is made, so the sales of one reply are
    // compared with the same instant.
    const auto takeSale = [&, now = QDateTime::currentDateTime()](const QStringList &row) {
        const DashboardSale sale = toSale(row);
        // A sale without two valid dates is left out and reading goes on. The comparison is
        // strict: a sale that begins exactly now is already a running one.
        if (sale.begin.isValid() && sale.end.isValid())
            (now < sale.begin ? incomingSales : runningSales) << sale;
    };

    // Post-its are plain lines without columns, so they need no width check and no converter.
    postIts = linesOf(arrays.at(PostIts));

    events.clear();
    if (!readRows(Events, 5, "event", [&](const QStringList &row) { events << toEvent(row); }))
        return;

    news.clear();
    if (!readRows(News, 2, "news", [&](const QStringList &row) { news << toNews(row); }))
        return;

    // Both lists are cleared before the one pass over the sales, because takeSale() may append to
    // either of them.
    runningSales.clear();
    incomingSales.clear();
    if (!readRows(Sales, 13, "sale", takeSale))
        return;

    comments.clear();
    if (!readRows(Comments, 5, "comment", [&](const QStringList &row) { comments << toComment(row); }))
        return;

    termsUrl = toUrl(arrays.at(Terms));
}

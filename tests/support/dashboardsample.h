#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

// What the local portal publishes as its dashboard, in the form of its "dashboard.json".

/// A time some days from now, as the portal writes the times of its sales.
inline QString dashboardSaleTime(int days)
{
    return QDateTime::currentDateTime().addDays(days).toString("yyyy-MM-dd hh:mm:ss");
}

/// A sale of ten days, beginning some days from now.
inline QJsonObject dashboardSale(const QString &title, int beginDays)
{
    return {{"begin", dashboardSaleTime(beginDays)},
            {"end", dashboardSaleTime(beginDays + 10)},
            {"price", 12.5},
            {"link", "/sale/" + title},
            {"number", 1},
            {"title", title},
            {"line2", "Bourgogne"},
            {"line3", "2015"},
            {"count", 6},
            {"colourCode", "A10000"},
            {"colourName", " Red "},
            {"description", "A long description of the wine on sale"}};
}

/// Some of everything: two post-its, an event, two news, a running sale, two sales to come, one that lacks its time
/// of day, and a comment.
inline QJsonObject fullDashboard()
{
    return {
        {"postIts", QJsonArray{"First <a href=\"/news\">note</a>", "Second note"}},
        {"events", QJsonArray{QJsonObject{
                       {"begin", "2027-03-01"}, {"end", "2027-03-03"}, {"link", "/fair"}, {"title", "Wine fair"}}}},
        {"news", QJsonArray{QJsonObject{{"date", "2027-01-15"}, {"text", "The portal has a new look."}},
                            QJsonObject{{"date", "2027-01-02"}, {"text", "Happy new year."}}}},
        {"sales",
         QJsonArray{dashboardSale("Running", -1), dashboardSale("Incoming", 1), dashboardSale("Later", 3),
                    QJsonObject{{"begin", "2027-01-01"}, {"end", dashboardSaleTime(1)}, {"title", "Undated"}}}},
        {"comments",
         QJsonArray{QJsonObject{{"author", "Bob"}, {"title", "Fine"}, {"comment", "Round and long."}, {"rating", 7}}}},
        {"terms", "/terms"},
    };
}

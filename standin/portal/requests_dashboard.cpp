#include "requesthandlers.h"

#include "refusal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The dashboard is what the optional file "dashboard.json" of the data folder holds; without it, it is empty. The
// file is read at every request, so it can be edited while the portal runs:
//
//     {
//       "postIts":  ["A line, which may hold <a href=\"/news\">links</a>", ...],
//       "events":   [{"begin": "2027-03-01", "end": "2027-03-03", "link": "/fair", "title": "...",
//                     "picture": "/label/TOKEN"}, ...],
//       "news":     [{"date": "2027-01-15", "text": "..."}, ...],
//       "sales":    [{"begin": "2027-01-01 08:00:00", "end": "2027-02-01 20:00:00", "price": 12.5,
//                     "picture": "...", "link": "/sale/1", "number": 1, "title": "...", "line2": "...",
//                     "line3": "...", "count": 6, "colourCode": "A10000", "colourName": "Red",
//                     "description": "..."}, ...],
//       "comments": [{"author": "...", "title": "...", "comment": "...", "rating": 7, "picture": "..."}, ...],
//       "terms":    "/terms"
//     }
//
// Every key may be left out; a missing value or null is sent as "NULL". Dates are as the application reads them:
// events and news "yyyy-MM-dd", sales "yyyy-MM-dd hh:mm:ss" (a sale without both dates is not shown). An address that
// begins with "/" is one of this portal's, which answers every page with its local page and "/label/TOKEN" with a
// label picture.

namespace portal {
namespace {

const QStringList addressKeys{"link", "picture"};

QJsonObject readDashboard(const QDir &directory)
{
    QFile file(directory.filePath("dashboard.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        throw Refusal(Refusal::StorageFailure, "The portal's dashboard.json is not a JSON object");
    return document.object();
}

QString valueText(const QJsonValue &value)
{
    return value.isString() || value.isDouble() ? value.toVariant().toString() : "NULL";
}

QString addressText(const Call &call, const QJsonValue &value)
{
    const QString text = valueText(value);
    return text.startsWith('/') ? call.webRoot + text : text;
}

QByteArray records(const Call &call, const QJsonValue &list, const QStringList &keys)
{
    Rows rows = call.rows();
    for (const QJsonValue record : list.toArray()) {
        QStringList values;
        for (const QString &key : keys)
            values << (addressKeys.contains(key) ? addressText(call, record[key]) : valueText(record[key]));
        rows.add(values);
    }
    return rows.text();
}

} // namespace

QByteArray getDashBoard(const Call &call)
{
    const QJsonObject dashboard = readDashboard(call.store.directory());
    Rows postIts = call.rows();
    for (const QJsonValue line : dashboard["postIts"].toArray())
        postIts.add({QString(valueText(line)).replace("href=\"/", "href=\"" + call.webRoot + '/')});

    const QByteArrayList arrays{
        postIts.text(),
        records(call, dashboard["events"], {"begin", "end", "link", "title", "picture"}),
        records(call, dashboard["news"], {"date", "text"}),
        records(call, dashboard["sales"],
                {"begin", "end", "price", "picture", "link", "number", "title", "line2", "line3", "count", "colourCode",
                 "colourName", "description"}),
        records(call, dashboard["comments"], {"author", "title", "comment", "rating", "picture"}),
        call.rows().add({addressText(call, dashboard["terms"])}).text(),
    };
    return arrays.join(call.request.separators().array);
}

} // namespace portal

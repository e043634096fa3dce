#include "requesthandlers.h"

#include "refusal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace portal {
namespace {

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

QByteArray records(const Call &call, const QJsonValue &list, const QStringList &keys)
{
    Rows rows = call.rows();
    for (const QJsonValue record : list.toArray()) {
        QStringList values;
        for (const QString &key : keys)
            values << valueText(record[key]);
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
        postIts.add({valueText(line)});

    const QByteArrayList arrays{
        postIts.text(),
        records(call, dashboard["events"], {"begin", "end", "link", "title", "picture"}),
        records(call, dashboard["news"], {"date", "text"}),
        records(call, dashboard["sales"],
                {"begin", "end", "price", "picture", "link", "number", "title", "line2", "line3", "count", "colourCode",
                 "colourName", "description"}),
        records(call, dashboard["comments"], {"author", "title", "comment", "rating", "picture"}),
        call.rows().add({valueText(dashboard["terms"])}).text(),
    };
    return arrays.join(call.request.separators().array);
}

} // namespace portal

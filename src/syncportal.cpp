#include "syncportal.h"

#include "exceptions.h"

#include <QRegularExpression>

QString SyncPortal::creationScript(const QString &version)
{
    QString script = m_remote.getBddFromVersion(version);
    requireSuccess();
    return script;
}

QStringList SyncPortal::migrationScripts(const QString &from, const QString &to)
{
    QStringList scripts = m_remote.getUpdatedBddFromVersionArch(from, to);
    requireSuccess();
    return scripts;
}

QString SyncPortal::accountKey()
{
    static const QRegularExpression wellFormed(QRegularExpression::anchoredPattern("[0-9a-f]{32}"));
    QString key = accountRow({"Account_key"}).first();
    requireComplete(wellFormed.match(key).hasMatch());
    return key;
}

SyncPortal::Receipt SyncPortal::insert(const SyncTable &table, const QStringList &fields,
                                       const QList<QVariantHash> &rows)
{
    const auto [stamp, ids] = m_remote.insertRecords(table.name, fields, rows);
    requireSuccess();
    const QSet<quint64> distinct(ids.begin(), ids.end());
    requireComplete(ids.size() == rows.size() && distinct.size() == ids.size()
                    && std::ranges::all_of(ids, [](quint64 id) { return qint64(id) > 0; }));
    return {stamp, ids};
}

QDateTime SyncPortal::update(const SyncTable &table, const QStringList &fields, const QList<QVariantHash> &rows)
{
    QDateTime stamp = m_remote.updateRecords(table.name, fields, rows);
    requireSuccess();
    return stamp;
}

SyncPortal::Changes SyncPortal::changesSince(const QDateTime &since)
{
    QStringList fields;
    for (const SyncTable &table : syncTables())
        fields << QString("(SELECT COUNT(*) FROM `%1` WHERE %2)").arg(table.name, table.changedSince(since));
    QStringList row = accountRow(fields << "Account_now");

    Changes changes{Flux::parseDateTime(row.last()), {}};
    requireComplete(changes.clock.isValid());
    for (const SyncTable &table : syncTables())
        changes.counts[table.name] = int(number(row.takeFirst()));
    return changes;
}

RemoteData::Rows SyncPortal::download(const SyncTable &table, const QDateTime &since, int expectedCount)
{
    RemoteData::Rows rows = table.download(m_remote, table, since);
    requireSuccess();
    requireComplete(rows.size() >= expectedCount);
    for (const QStringList &row : std::as_const(rows))
        requireComplete(row.size() == table.columns.size() && row.first().toLongLong() > 0);
    return rows;
}

RemoteData::Rows SyncPortal::downloadRows(const SyncTable &table, const QList<quint64> &ids)
{
    const QSet<quint64> wanted(ids.begin(), ids.end());
    RemoteData::Rows rows =
        table.select(m_remote, table, {QString("%1 IN (%2)").arg(table.idColumn(), sqlIdList(ids))});
    requireSuccess();
    QSet<quint64> found;
    for (const QStringList &row : std::as_const(rows)) {
        requireComplete(row.size() == table.columns.size());
        found << row.first().toULongLong();
    }
    requireComplete(found == wanted);
    return rows;
}

QHash<QString, int> SyncPortal::rowCounts()
{
    QSet<QString> names;
    for (const SyncTable &table : syncTables())
        names << table.name;
    QHash<QString, int> counts = m_remote.countUserRecords(names);
    requireSuccess();
    requireComplete(counts.size() == names.size());
    return counts;
}

IdsByTable SyncPortal::listIds()
{
    // Rows are removed on this answer. Each list is followed by its length, so one that was cut short shows.
    QStringList fields;
    for (const SyncTable &table : syncTables()) {
        fields << QString("(SELECT IFNULL(group_concat(%1_id), '') FROM `%1`)").arg(table.name)
               << QString("(SELECT COUNT(*) FROM `%1`)").arg(table.name);
    }
    QStringList row = accountRow(fields);

    IdsByTable listed;
    for (const SyncTable &table : syncTables()) {
        QSet<quint64> &ids = listed[table.name];
        for (const QString &id : row.takeFirst().split(',', Qt::SkipEmptyParts))
            ids << number(id);
        requireComplete(quint64(ids.size()) == number(row.takeFirst()));
    }
    return listed;
}

QStringList SyncPortal::accountRow(const QStringList &fields)
{
    const RemoteData::Rows rows = m_remote.getFieldsFromTable("Account", fields);
    requireSuccess();
    requireComplete(rows.size() == 1 && rows.first().size() == fields.size());
    return rows.first();
}

void SyncPortal::requireSuccess() const
{
    if (m_remote.hasError())
        throw GenericException(__FILE__, __LINE__, m_remote.errorMessage());
}

void SyncPortal::requireComplete(bool complete)
{
    if (!complete)
        throw GenericException(__FILE__, __LINE__, tr("The portal's answer is incomplete or malformed"));
}

quint64 SyncPortal::number(const QString &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    requireComplete(ok);
    return value;
}

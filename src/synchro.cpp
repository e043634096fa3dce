#include "synchro.h"

#include "checkedsql.h"
#include "exceptions.h"
#include "syncchanges.h"
#include "syncdownload.h"
#include "syncorders.h"
#include "syncorphans.h"
#include "syncowner.h"
#include "syncschema.h"
#include "syncupload.h"

#include <QLocale>
#include <QSqlError>

namespace {

constexpr int phaseCount = 4;

QString stateIsNot(SyncState::Value state)
{
    return QString("syncState <> %1").arg(state);
}

QString megabytes(qsizetype bytes)
{
    return QLocale().toString(double(bytes) / (1 << 20), 'f', 1);
}

} // namespace

CSynchro::CSynchro(const QSqlDatabase &database) : m_database(database) {}

bool CSynchro::loadProfile(RemoteData *remote)
{
    // Not checked: before the first synchronisation there is no table, and that is no failure to report.
    QSqlQuery row(m_database);
    const bool found =
        row.exec("SELECT SystemUser_id, SystemUser_login, SystemUser_pwd FROM SystemUser LIMIT 1") && row.next();
    m_error = row.lastError().text().trimmed();
    if (found) {
        remote->setUser({row.value(0).toULongLong(), row.value(1).toString(), row.value(2).toString(),
                         QLocale::languageToString(QLocale::system().language())});
    }
    return found;
}

bool CSynchro::synchronize(RemoteData *remote, const QString &fromVersion, const QString &toVersion)
{
    m_error.clear();
    m_tableAtWork.clear();
    m_storageFailure = StorageFailure::None;
    m_tooLargeRows = 0;
    emit setNbEtapes(1 + phaseCount * int(syncTables().size()));
    // Said at once: the first answer of the portal may be long in coming.
    emit message(tr("Connecting to the portal"));
    try {
        // What the run writes is never the user's change, also on a connection that records those.
        const SyncChanges::Pause quiet(m_database);
        const UserProfile user = remote->user();
        SyncPortal portal(*remote);
        prepareDatabase(portal, fromVersion, toVersion);
        upload(portal, user.id);
        download(portal);
        removeDeprecated(portal, user.id);
        settleOrders(portal);
        storeProfile(user);
        if (m_tooLargeRows > 0) {
            m_error = tr("One or more records are too large for the portal and stay on this computer: shorten their "
                         "text, then synchronise again");
            emit message(tr("The synchronisation failed: %1").arg(m_error));
            return false;
        }
        return true;
    } catch (const std::exception &failure) {
        m_error = QString::fromUtf8(failure.what());
        if (const auto *sql = dynamic_cast<const SqlException *>(&failure))
            m_storageFailure = storageFailureOf(*sql);
        QString reason = m_storageFailure == StorageFailure::None
                             ? m_error
                             : storageFailureText(m_storageFailure, m_database.databaseName());
        // Which table it was in; a row that the portal refuses is named in its answer.
        if (!m_tableAtWork.isEmpty()) {
            m_error = tr("%1: %2").arg(m_tableAtWork, m_error);
            reason = tr("%1: %2").arg(m_tableAtWork, reason);
        }
        emit message(tr("The synchronisation failed: %1").arg(reason));
        return false;
    }
}

void CSynchro::prepareDatabase(SyncPortal &portal, const QString &fromVersion, const QString &toVersion)
{
    SyncSchema schema(m_database, portal);
    if (schema.isEmpty()) {
        emit message(tr("Creating the local database"));
        schema.create(toVersion);
    } else if (fromVersion != toVersion) {
        emit message(tr("Updating the local database"));
        schema.migrate(fromVersion, toVersion);
    }
    SyncChanges::prepare(m_database);
    SyncOwner(m_database, portal).claim();
    emit nextEtape();
}

void CSynchro::upload(SyncPortal &portal, quint64 userId)
{
    const bool hasChanges = std::ranges::any_of(syncTables(), [this](const SyncTable &table) {
        return countRows(table, stateIsNot(SyncState::Synchronised)) > 0;
    });
    std::optional<SyncOrphans> orphans;
    if (hasChanges) {
        SyncChanges::forgetSettled(m_database);
        orphans.emplace(m_database, portal.listIds(), userId);
        orphans->rescue();
    }

    // A row that the portal cannot take stays behind alone, and so do its children; the rest goes on.
    const auto send = [&](const SyncTable &table, const std::function<int(SyncUpload &)> &rows) {
        if (!hasChanges || table.sentColumns.isEmpty())
            return 0;
        SyncUpload upload(m_database, portal, table);
        const int count = rows(upload);
        for (const qsizetype size : upload.tooLarge()) {
            emit message("    "
                         + tr("%1: a record of %2 MB is more than the portal takes (%3 MB); it stays on this computer")
                               .arg(table.title(), megabytes(size), megabytes(RemoteData::MaxValueBytes)));
        }
        m_tooLargeRows += int(upload.tooLarge().size());
        return count;
    };
    runPhase(tr("Sending new records"),
             [&](const SyncTable &table) { return send(table, [](SyncUpload &upload) { return upload.sendNew(); }); });
    runPhase(tr("Sending updated records"), [&](const SyncTable &table) {
        return send(table, [&](SyncUpload &upload) { return upload.sendUpdated(orphans->gone(table)); });
    });
}

void CSynchro::download(SyncPortal &portal)
{
    QDateTime since =
        Flux::parseDateTime(sqlValue(m_database, "SELECT SyncAccount_lastDownload FROM SyncAccount").toString());
    // The clock is read first: whatever changes during the downloads comes again next time.
    SyncPortal::Changes changes = portal.changesSince(since);
    // The portal's clock never runs backwards, but the local time that it gives does when the portal moves west, and
    // did when it gave UTC. From a last download that seems to come later, all would be missed until then.
    if (Flux::formatDateTime(changes.clock) < Flux::formatDateTime(since)) {
        since = {};
        changes = portal.changesSince(since);
    }
    runPhase(tr("Getting new records"), [&](const SyncTable &table) {
        const int count = changes.counts[table.name];
        return count > 0 ? storeDownloadedRows(m_database, table, portal.download(table, since, count)) : 0;
    });
    runSql(m_database, "UPDATE SyncAccount SET SyncAccount_lastDownload = ?", {Flux::formatDateTime(changes.clock)});
}

void CSynchro::removeDeprecated(SyncPortal &portal, quint64 userId)
{
    const QHash<QString, int> counts = portal.rowCounts();
    const bool countsDiffer = std::ranges::any_of(syncTables(), [&](const SyncTable &table) {
        return countRows(table, stateIsNot(SyncState::Created)) != counts[table.name];
    });
    std::optional<SyncOrphans> orphans;
    if (countsDiffer) {
        orphans.emplace(m_database, portal.listIds(), userId);
        orphans->removeGone();
    }

    runPhase(tr("Deletion of the deprecated local records"), [&](const SyncTable &table) {
        if (!orphans)
            return 0;
        // The portal may have kept a row that went here with its parent, such as a bottle whose move was never sent.
        if (orphans->lacksRows(table))
            storeDownloadedRows(m_database, table, portal.download(table, {}, 0));
        return int(orphans->gone(table).size());
    });
}

void CSynchro::settleOrders(SyncPortal &portal)
{
    // Last, so that it sees every line and bottle that the downloads and the deletion pass brought.
    const QSet<quint64> settled = SyncOrders::settleWithdrawnBottles(m_database);
    if (settled.isEmpty())
        return;
    const auto bottles = std::ranges::find(syncTables(), QString("Bouteille"), &SyncTable::name);
    SyncUpload(m_database, portal, *bottles).sendAgain(settled, {SyncOrders::settledColumn});
}

void CSynchro::storeProfile(const UserProfile &user)
{
    SqlTransaction transaction(m_database);
    runSql(m_database, "DELETE FROM SystemUser");
    runSql(m_database, "INSERT INTO SystemUser (SystemUser_id, SystemUser_login, SystemUser_pwd) VALUES (?, ?, ?)",
           {user.id, user.login, user.password});
    transaction.commit();
}

void CSynchro::runPhase(const QString &title, const std::function<int(const SyncTable &)> &step)
{
    emit message(title);
    for (const SyncTable &table : syncTables()) {
        m_tableAtWork = table.title();
        if (const int count = step(table); count > 0)
            emit message("    " + tr("%1: %2").arg(table.title()).arg(count));
        m_tableAtWork.clear();
        emit nextEtape();
    }
}

int CSynchro::countRows(const SyncTable &table, const QString &condition) const
{
    return sqlValue(m_database, QString("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table.name, condition)).toInt();
}

/*
 * Sends a deletion to the portal and turns the outcome into an optional message.
 */
#include "portaldeletion.h"

#include "application.h"
#include "remotedata.h"

PortalFailure deleteOnPortal(const QString &table, const QList<quint64> &ids)
{
    if (ids.isEmpty())
        return std::nullopt;

    QStringList decimalIds;
    for (const quint64 id : ids)
        decimalIds.append(QString::number(id));
    return failureOfReply(Application::instance()->remoteData()->deleteRecords(table, decimalIds));
}

PortalFailure failureOfReply(const QString &reply)
{
    const RemoteData *portal = Application::instance()->remoteData();
    // An error recorded for the request wins over the reply text, so that its own message reaches
    // the caller instead of the general refusal.
    if (portal->hasError())
        return portal->errorMessage();
    if (reply != u"OK")
        return QCoreApplication::translate("CaveWidget", "The portal refused the request");
    return std::nullopt;
}

#include "portalpage.h"

#include "application.h"
#include "remotedata.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

std::optional<QString> openPortalPage(const QObject *caller, QString (RemoteData::*address)())
{
    const QPointer alive(caller);
    RemoteData &remote = *Application::instance()->remoteData();
    const QString link = (remote.*address)();
    if (!alive)
        return std::nullopt;
    if (remote.hasError())
        return remote.errorMessage();
    QDesktopServices::openUrl(QUrl(link));
    return std::nullopt;
}

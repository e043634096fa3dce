#pragma once

#include <QString>

#include <optional>

class QObject;
class RemoteData;

/// Asks the portal for the address of one of its pages and opens it in the browser. Returns the portal's error, for
/// the caller to show; nothing on success, nor when `caller` was deleted while the portal answered.
std::optional<QString> openPortalPage(const QObject *caller, QString (RemoteData::*address)());

#pragma once

#include <QList>
#include <QString>

#include <optional>

/// The portal's message when it did not do what was asked, and nothing when it did.
using PortalFailure = std::optional<QString>;

/// Asks the portal to delete rows that it knows; an empty list sends nothing. Call it inside the transaction that
/// deletes them locally, and commit only when it has not failed.
[[nodiscard]] PortalFailure deleteOnPortal(const QString &table, const QList<quint64> &ids);

/// Judges the reply of the request just made, which is "OK" on success.
[[nodiscard]] PortalFailure failureOfReply(const QString &reply);

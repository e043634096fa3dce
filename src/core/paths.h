#pragma once

#include <QString>
#include <QVariant>

// The files kept for a user. Every function creates the folders that its path needs. A name given to one of them is
// encoded so that it cannot leave its folder.

QString userDirPath();
QString databaseFilePath();
QString logFilePath(const QString &name);
QString settingsFilePath(const QString &name);
QString pixmapDirPath();
QString pixmapFilePath(const QString &name);
QString flagPixmapPath(quint64 countryId);
QString labelPixmapPath(quint64 wineId, uint vintage);
QString whatsNewFilePath();

/// The first "tavernol.conf" of the search path, or a null string.
QString configFilePath();

/// A setting of "tavernol.conf", such as "network/host".
QString configValue(const QString &key, const QString &fallback = {});

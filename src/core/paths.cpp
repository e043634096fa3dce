#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

constexpr int fileNameBase = 36;

/// Logins come from outside. "%" is encoded too, so that two names never share a file.
QString safeFileName(QString name)
{
    return name.replace('%', "%25").replace('/', "%2F").replace(QChar(0), "%00");
}

QString userSubDirPath(const QString &name)
{
    const QDir userDir(userDirPath());
    userDir.mkpath(name);
    return userDir.absoluteFilePath(name);
}

} // namespace

QString userDirPath()
{
    const QDir directory(QDir::homePath() + "/.tavernol");
    if (!directory.exists()) {
        // Closed to other users: the database holds a credential.
        QDir().mkpath(QDir::homePath());
        QDir().mkdir(directory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return directory.absolutePath();
}

QString databaseFilePath()
{
    return userDirPath() + "/data";
}

QString logFilePath(const QString &name)
{
    return userSubDirPath("log") + '/' + safeFileName(name) + ".log";
}

QString settingsFilePath(const QString &name)
{
    // The login "tavernol" must not write its view settings into the configuration file.
    const QString fileName = name == "tavernol" ? QStringLiteral("%74avernol") : safeFileName(name);
    return userDirPath() + '/' + fileName + ".conf";
}

QString pixmapDirPath()
{
    return userSubDirPath("pixmap");
}

QString pixmapFilePath(const QString &name)
{
    return pixmapDirPath() + '/' + safeFileName(name);
}

QString flagPixmapPath(quint64 countryId)
{
    return pixmapFilePath("flag-" + QString::number(countryId, fileNameBase));
}

QString labelPixmapPath(quint64 wineId, uint vintage)
{
    return pixmapFilePath(QString::number(wineId, fileNameBase) + '-' + QString::number(vintage, fileNameBase));
}

QString whatsNewFilePath()
{
    return userDirPath() + "/whatsnews.txt";
}

QString configFilePath()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString directories[] = {
        userDirPath(),       programDir, programDir + "/../../../ressource", programDir + "/../../ressource",
        QDir::currentPath(), "/etc",
    };
    for (const QString &directory : directories) {
        QString path = directory + "/tavernol.conf";
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QString configValue(const QString &key, const QString &fallback)
{
    const QString path = configFilePath();
    if (path.isNull())
        return fallback;
    // QSettings reads an unquoted value with commas as a list.
    return QSettings(path, QSettings::IniFormat).value(key, fallback).toStringList().join(',');
}

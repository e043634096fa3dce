#include "versioncheck.h"

#include "paths.h"

#include <QCoreApplication>
#include <QFile>

namespace VersionCheck {
namespace {

/// The numbers of a version, or nothing when one part is not a number.
std::optional<QList<uint>> numbers(const QString &version)
{
    QList<uint> parts;
    for (const QString &part : version.trimmed().split('.')) {
        bool ok = false;
        parts.append(part.toUInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    return parts;
}

} // namespace

int compareVersions(const QString &left, const QString &right)
{
    const std::optional<QList<uint>> a = numbers(left);
    const std::optional<QList<uint>> b = numbers(right);
    if (!a || !b)
        return int(a.has_value()) - int(b.has_value());
    for (qsizetype i = 0; i < std::max(a->size(), b->size()); ++i) {
        const uint x = a->value(i);
        const uint y = b->value(i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<NewVersion> newerVersion(const QStringList &reply, const QString &current)
{
    if (reply.size() < 3 || compareVersions(current, reply[0]) >= 0)
        return std::nullopt;
    return NewVersion{reply[0].trimmed(), reply[1].trimmed(), reply[2]};
}

QString announcement(const QString &address)
{
    return QCoreApplication::translate("CavesWidget",
                                       "<b>A new version</b> is freely available <a href=\"%1\">here</a><br><br><a "
                                       "href=\"%1\">%1</a><br><br>We <b>urge</b> you to install it.<br><br>The "
                                       "Tavernol team.")
        .replace("%1", address.toHtmlEscaped());
}

bool storeReleaseNotes(const QString &notes)
{
    QFile::remove(whatsNewFilePath());
    QFile file(whatsNewFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = notes.toUtf8();
    return file.write(bytes) == bytes.size();
}

std::optional<QString> takeReleaseNotes()
{
    QFile file(whatsNewFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString notes = QString::fromUtf8(file.readAll());
    file.close();
    file.remove();
    return notes;
}

} // namespace VersionCheck

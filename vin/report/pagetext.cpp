/*
 * Turns values, sums and pictures into text that a page can hold, then writes the finished page.
 * Callers escape a value for its place before handing it to fillPlaceholders, which inserts it
 * unchanged. A failure returned by writePageFile becomes a message for the user through
 * pageFailureText.
 */
#include "pagetext.h"

#include "texthelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

QString fillPlaceholders(const QString &text, const QHash<QString, QString> &values)
{
    QStringList keys = values.keys();
    // The longest first, so that a placeholder that begins another one does not take its place.
    std::ranges::sort(keys, [](const QString &one, const QString &other) { return one.size() > other.size(); });
    QStringList patterns;
    for (const QString &key : std::as_const(keys))
        patterns << QRegularExpression::escape(key);
    // The escaped keys match literally, whatever signs they contain. The loop copies the text
    // between matches as it stands and never searches the inserted values: "a%x%b" with "%x%" set
    // to "%y%" gives "a%y%b".
    const QRegularExpression placeholder(patterns.join('|'));

    QString filled;
    filled.reserve(text.size());
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += QStringView(text).mid(done, match.capturedStart() - done);
        filled += values.value(match.captured());
        done = match.capturedEnd();
    }
    filled += QStringView(text).mid(done);
    return filled;
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

QString scriptString(const QString &text)
{
    // escapeString comes first, so that it does not meet the backslashes added below. The < must
    // go because a closing script tag ends the element even inside a quoted string.
    QString escaped = escapeString(text);
    escaped.replace(u'<', QLatin1String("\\x3C"));
    escaped.replace(u'\r', QLatin1String("\\r"));
    escaped.replace(u'\n', QLatin1String("\\n"));
    escaped.replace(QChar(0x2028), QLatin1String("\\u2028"));
    escaped.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return escaped;
}

qint64 priceCents(double price)
{
    // Rounding matters: as a double, 0.29 * 100 lies slightly below 29, and cutting off the
    // decimals would lose a cent.
    return qRound64(price * 100);
}

QString centsText(qint64 cents)
{
    // A whole number of cents divided by 100 lies far closer to its two decimals than rounding could notice.
    return amountText(double(cents) / 100);
}

QImage scaledSquare(const QImage &picture, int side)
{
    if (picture.isNull())
        return picture;
    // The longer side gets the wanted length, so the result need not be square: 400 x 800 fitted
    // to 200 becomes 100 x 200.
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString pngDataUrl(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString PagePictures::file(const QString &path, int side)
{
    // The side is part of the key, since the same path may be shown in two sizes. A picture that
    // cannot be loaded is remembered as an empty text, so it is not tried again for the next row.
    const QString key = path + u'@' + QString::number(side);
    const auto known = m_urls.constFind(key);
    if (known != m_urls.constEnd())
        return *known;
    return *m_urls.insert(key, pngDataUrl(scaledSquare(QImage(path), side)));
}

std::optional<FileWriteFailure> writePageFile(const QString &path, const QString &content)
{
    return writeWholeFile(path, content.toUtf8());
}

QString pageFailureText(const FileWriteFailure &failure)
{
    const QString file = QDir::toNativeSeparators(failure.path);
    switch (failure.kind) {
    case StorageFailure::Full:
        return QCoreApplication::translate("PageFailure",
                                           "The page %1 could not be written: the disk is full, or refuses to write. "
                                           "Nothing was opened. Free some space, then print again.")
            .arg(file);
    case StorageFailure::ReadOnly:
        return QCoreApplication::translate(
                   "PageFailure",
                   "The page %1 could not be written: the file, or its folder, is read-only. Nothing was opened.")
            .arg(file);
    // Both values go into one arg call, so a "%2" in the file name is not taken for the place of
    // the reason.
    default:
        return QCoreApplication::translate("PageFailure", "The page %1 could not be written: %2. Nothing was opened.")
            .arg(file, failure.reason);
    }
}

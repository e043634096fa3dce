/*
 * Converts text between what the user types or reads and what the program handles: folding,
 * escaping, number and date formats, and embedded resources. The functions are independent and
 * keep no state, but amountText and textDate follow the default locale.
 */
#include "texthelpers.h"

#include "exceptions.h"

#include <QFile>
#include <QLocale>

#include <cmath>

QString removeAccents(const QString &text)
{
    constexpr char16_t firstAccented = 0xC0;
    constexpr char16_t lastAccented = 0xFF;
    static constexpr char16_t plain[] = u"AAAAAAÆCEEEEIIIIÐNOOOOO×ØUUUUYÞßaaaaaaæceeeeiiiiðnooooo÷øuuuuyþy";
    // The 64 entries for 0xC0 to 0xFF and the terminating zero make 65. For é, 0xE9 - 0xC0 = 41,
    // and entry 41 is a plain e.
    static_assert(std::size(plain) == lastAccented - firstAccented + 2);

    QString folded = text;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t code = text[index].unicode();
        if (code >= firstAccented && code <= lastAccented)
            folded[index] = plain[code - firstAccented];
    }
    return folded;
}

QString escapeString(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        if (QStringView(u"\"'\\%").contains(character))
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

std::optional<double> parseDecimal(const QString &text)
{
    bool parsed = false;
    const double number = text.trimmed().replace(',', '.').toDouble(&parsed);
    if (!parsed || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString amountText(double amount)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', 2);
}

QString literalRichText(const QString &text)
{
    // Escaping comes first, or the inserted line breaks would be escaped too.
    return text.isEmpty() ? text : "<qt>" + text.toHtmlEscaped().replace('\n', "<br/>") + "</qt>";
}

QString withoutMnemonic(QString text)
{
    return text.replace('&', "&&");
}

QString textDate(const QDateTime &moment)
{
    return QLocale().toString(moment, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GenericException(__FILE__, __LINE__, "Missing resource " + path);
    return QString::fromUtf8(file.readAll());
}

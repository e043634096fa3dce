/*
 * Turns printed HTML pages into plain lists that a test can compare, and drives the menu and the
 * dialog that lead to them. The readers match the exact markup with regular expressions, so a
 * change in the page's layout makes rows vanish from the result instead of raising an error.
 */
#include "printedpages.h"

#include "cavewidget.h"
#include "testing.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

/// A JavaScript string's content, its escapes undone.
QString unescapeScript(const QString &literal)
{
    QString text;
    for (qsizetype index = 0; index < literal.size(); ++index) {
        // A backslash at the very end has nothing to escape and is kept.
        if (literal[index] != u'\\' || index + 1 == literal.size()) {
            text += literal[index];
            continue;
        }
        const QChar next = literal[++index];
        if (next == u'x' || next == u'u') {
            const int digits = next == u'x' ? 2 : 4;
            text += QChar(literal.mid(index + 1, digits).toUShort(nullptr, 16));
            index += digits;
        } else {
            text += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        }
    }
    return text;
}

} // namespace

QMap<int, QPair<QString, QStringList>> chartsOf(const QString &page)
{
    // Captures the chart's number, its rows and its title. Inside quotes, a backslash takes the
    // next character with it, so an escaped quote does not end the title.
    static const QRegularExpression function(
        R"(function drawVisualization(\d+)\(\) \{\s*var data = google\.visualization\.arrayToDataTable\(\[\n(.*?)\n\s*\]\);)"
        R"(.*?draw\(data, \{title:'((?:[^'\\]|\\.)*)')",
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(R"(\['((?:[^'\\]|\\.)*)', ('(?:[^'\\]|\\.)*'|\d+)\])");
    QMap<int, QPair<QString, QStringList>> charts;
    for (auto chart = function.globalMatch(page); chart.hasNext();) {
        const QRegularExpressionMatch match = chart.next();
        QStringList rows;
        for (auto cells = row.globalMatch(match.captured(2)); cells.hasNext();) {
            const QRegularExpressionMatch cell = cells.next();
            QString value = cell.captured(2);
            // Only a quoted value has quotes and escapes to undo: ['Red', 12] becomes "Red = 12"
            // as it stands.
            if (value.startsWith(u'\''))
                value = unescapeScript(value.mid(1, value.size() - 2));
            rows << unescapeScript(cell.captured(1)) + " = " + value;
        }
        // The map sorts the charts by number, and a repeated number keeps the later chart.
        charts.insert(match.captured(1).toInt(), {unescapeScript(match.captured(3)), rows});
    }
    return charts;
}

QStringList listRows(const QString &page)
{
    // Group rows do not match, since their tr carries a class. The dot stops at a line break, so a
    // row must stand on one line.
    static const QRegularExpression row("<tr>(<td.*?)</tr>");
    QStringList rows;
    for (auto it = row.globalMatch(page); it.hasNext();)
        rows << it.next().captured(1);
    return rows;
}

QStringList groupRows(const QString &page)
{
    static const QRegularExpression row(R"(<tr class="(sub-)?header">  <td colspan="\d+"[^>]*>(.*?)</td>)"
                                        R"(<td style="text-align:right;">(.*?)</td>)"
                                        R"(<td style="text-align:right;">(\d+)</td></tr>)");
    QStringList rows;
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The title is HTML, and the document reduces it to its text: a sub-group titled
        // <b>Red</b> with total 12.50 and count 3 gives "  Red | 12.50 | 3".
        QTextDocument title;
        title.setHtml(match.captured(2));
        rows << (match.captured(1).isEmpty() ? "" : "  ") + title.toPlainText() + " | " + match.captured(3) + " | "
                    + match.captured(4);
    }
    return rows;
}

void clickMenuEntry(CaveWidget *tab, const QString &text)
{
    for (QPushButton *button : tab->findChildren<QPushButton *>("mi_link")) {
        // The entries share one object name, so the text tells them apart.
        if (button->isVisible() && button->text() == text)
            return click(button);
    }
    QFAIL(qPrintable("No menu entry " + text));
}

void answerPrintDialog(bool perBottle, const QStringList &cleared)
{
    // Call this before the dialog opens. The choices are captured by value, because the handler
    // runs after this function has returned.
    onNextDialog([perBottle, cleared](QDialog *dialog) {
        child<QRadioButton>(dialog, perBottle ? "radio_printPerBottle" : "radio_printPerWine")->setChecked(true);
        for (const QString &name : cleared)
            child<QCheckBox>(dialog, name)->setChecked(false);
        child<QPushButton>(dialog, "pb_ok")->click();
    });
}

QString pageText(const QString &path)
{
    return QString::fromUtf8(readFile(path));
}

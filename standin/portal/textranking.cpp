/*
 * Compares texts after folding them to plain lower-case words. PatternMatch folds its pattern once
 * and then scores the texts of one record after another by where the words occur, while
 * resemblance() weighs edit distances field by field and so tolerates misspellings.
 */
#include "textranking.h"

#include <numeric>

namespace portal {
namespace {

// Bounds the work of editDistance(), which grows with the product of both lengths.
constexpr qsizetype maxComparedLength = 200;

/// Lower-case words without accents, between single blanks.
QString folded(const QString &text)
{
    QString result;
    // Decomposition splits "é" into "e" and a mark, and the mark is dropped: "Saint-Émilion"
    // becomes "saint emilion".
    for (const QChar c : text.left(maxComparedLength).normalized(QString::NormalizationForm_D)) {
        if (!c.isMark())
            result += c.isLetterOrNumber() ? c.toLower() : QChar(' ');
    }
    return result.simplified();
}

// The order matters, as score() multiplies these values, 0 to 4, by the weights.
enum Fit { Absent, Inside, StartsWord, StartsText, WholeText };

Fit fit(const QString &part, const QString &text)
{
    if (text.startsWith(part))
        return text.size() == part.size() ? WholeText : StartsText;
    if (!text.contains(part))
        return Absent;
    return text.contains(' ' + part) ? StartsWord : Inside;
}

qsizetype editDistance(const QString &a, const QString &b)
{
    // One row of the distance table is enough: row[j] is the distance from the letters of `a` read
    // so far to the first j letters of `b`, and `diagonal` keeps the value that row[j - 1] had
    // before this letter.
    QList<qsizetype> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QChar c : a) {
        qsizetype diagonal = row[0]++;
        for (qsizetype j = 1; j <= b.size(); ++j)
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (c != b[j - 1])}));
    }
    return row.last();
}

double similarity(const QString &a, const QString &b)
{
    constexpr qsizetype shortestTellingPart = 4;
    const auto &[shorter, longer] = std::minmax(a, b, [](const auto &x, const auto &y) { return x.size() < y.size(); });
    // Needs texts that are not both empty. "margaux" against "chateaumargaux" takes 7 edits on 14
    // letters, so `kept` is 0.5, and containment lifts the result to 0.75.
    const double kept = 1.0 - double(editDistance(a, b)) / double(longer.size());
    // "Margaux" resembles "Château Margaux" more than the letters to add suggest.
    return shorter.size() >= shortestTellingPart && longer.contains(shorter) ? (1.0 + kept) / 2 : kept;
}

} // namespace

PatternMatch::PatternMatch(const QString &pattern, QList<int> weights)
    : m_pattern(folded(pattern)), m_words(m_pattern.split(' ', Qt::SkipEmptyParts)), m_weights(std::move(weights))
{}

int PatternMatch::score(const QStringList &texts) const
{
    QStringList foldedTexts;
    for (const QString &text : texts)
        foldedTexts << folded(text);
    const auto bestFit = [&](const QString &part) {
        int best = 0;
        for (qsizetype i = 0; i < foldedTexts.size(); ++i)
            best = std::max(best, fit(part, foldedTexts[i]) * m_weights[i]);
        return best;
    };

    int total = 0;
    for (const QString &word : m_words) {
        const int best = bestFit(word);
        if (best == 0)
            return 0;
        total += best;
    }
    // The whole phrase counts once more, which favours words that stand together. With weight 3,
    // "chateau margaux" against that same text gives 3 * 3 + 2 * 3 for the words and 4 * 3 for the
    // phrase, 27 in all.
    return m_words.size() > 1 ? total + bestFit(m_pattern) : total;
}

int resemblance(const QStringList &typed, const QStringList &stored, const QList<int> &weights)
{
    double sum = 0;
    int weightSum = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        // Without blanks, words written together or apart compare as equal.
        const QString a = folded(typed[i]).remove(' ');
        const QString b = folded(stored[i]).remove(' ');
        if (!a.isEmpty() && !b.isEmpty()) {
            sum += weights[i] * similarity(a, b);
            weightSum += weights[i];
        }
    }
    // Fields empty on either side add to neither sum. Similarities 0.75 and 1.0 with weights 3 and
    // 1 give 81; were the second field empty, 75.
    return weightSum > 0 ? qRound(100 * sum / weightSum) : 0;
}

} // namespace portal

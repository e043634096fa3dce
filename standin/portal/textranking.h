#pragma once

#include <QStringList>

// How well records fit what was typed, ignoring case, accents and punctuation.
namespace portal {

/// Scores a record's texts, in the order of the weights, against a search pattern.
class PatternMatch
{
public:
    PatternMatch(const QString &pattern, QList<int> weights);

    /// 0 unless each word of the pattern is in some text. Whole texts and beginnings of words count most.
    int score(const QStringList &texts) const;

private:
    QString m_pattern;
    QStringList m_words;
    QList<int> m_weights;
};

/// The weighted resemblance of two records from 0 to 100, over the fields that both have.
int resemblance(const QStringList &typed, const QStringList &stored, const QList<int> &weights);

} // namespace portal

#pragma once

#include <QMetaType>
#include <QString>

#include <utility>

/// A tasting note: a comment and a rating from 0 to 10.
class Appreciation
{
public:
    Appreciation() = default;
    Appreciation(QString comment, int rank) : m_comment(std::move(comment)), m_rank(rank) {}

    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }
    int rank() const { return m_rank; }
    void setRank(int rank) { m_rank = rank; }

    bool operator==(const Appreciation &other) const = default;

private:
    QString m_comment;
    int m_rank = 0;
};

Q_DECLARE_METATYPE(Appreciation)

#pragma once

#include "sqliteconnection.h"

#include <QHash>

namespace portal {

class Refusal;

/// The markers that a request names for its own lists and for its reply.
struct Separators
{
    QByteArray row = "[nr]";
    QByteArray column = "[nc]";
    QByteArray array = "[na]";
};

/// The decoded parameters of one request. A parameter that is missing or of the wrong form throws Refusal.
class Request
{
public:
    explicit Request(const QByteArray &formBody);

    QString name() const { return text("function"); }
    const Separators &separators() const { return m_separators; }

    bool has(const char *key) const { return m_parameters.contains(key); }
    QByteArray bytes(const char *key) const;
    QString text(const char *key) const;
    Id number(const char *key) const { return toNumber(text(key)); }
    QStringList rows(const char *key) const;
    QStringList columns(const char *key) const { return splitColumns(text(key)); }
    QStringList splitColumns(const QString &row) const;

    static Id toNumber(const QString &text);

private:
    QHash<QByteArray, QByteArray> m_parameters;
    Separators m_separators;
};

/// The Latin-1 text of a reply, built row by row. No value can forge a separator or end the text early.
class Rows
{
public:
    /// What stands for no value. Synchronised rows use the empty text, so that a comment may read "NULL".
    enum Nulls { NullAsWord, NullAsEmpty };

    explicit Rows(Separators separators, Nulls nulls = NullAsWord);

    Rows &add(const QStringList &values);

    /// Adds the row that the statement stands on.
    Rows &addCurrent(const Statement &statement);

    /// Adds all the remaining rows of the statement.
    Rows &addAll(Statement statement);

    const QByteArray &text() const { return m_text; }

private:
    void beginRow();
    void addValue(int column, QByteArrayView utf8);

    Separators m_separators;
    Nulls m_nulls;
    QByteArray m_text;
    bool m_hasRows = false;
};

QByteArray errorText(const Refusal &refusal, const Separators &separators);
QByteArray encodeReply(const QByteArray &text);

} // namespace portal

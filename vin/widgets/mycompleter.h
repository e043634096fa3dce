#pragma once

#include <QCompleter>

class QStringListModel;

/// Offers the words of a fixed list that contain a text, ignoring accents and case.
class MyCompleter : public QCompleter
{
    Q_OBJECT

public:
    explicit MyCompleter(const QStringList &words, QObject *parent = nullptr);

    const QStringList &words() const { return m_words; }
    void refilter(const QString &text);

private:
    QStringList m_words;
    QStringList m_foldedWords;
    QStringListModel *m_model;
};

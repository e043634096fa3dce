/*
 * Keeps an accent-free form beside each word; refilter() searches those forms and puts the
 * matching words, as originally written, into the completion model.
 */
#include "mycompleter.h"

#include "texthelpers.h"

#include <QStringListModel>

MyCompleter::MyCompleter(const QStringList &words, QObject *parent)
    : QCompleter(parent), m_words(words), m_model(new QStringListModel(this))
{
    for (const QString &word : words)
        m_foldedWords.append(removeAccents(word));
    setCompletionMode(PopupCompletion);
    setCaseSensitivity(Qt::CaseInsensitive);
    setModel(m_model);
}

void MyCompleter::refilter(const QString &text)
{
    const QString key = removeAccents(text).trimmed();
    QStringList offered;
    for (qsizetype index = 0; index < m_words.size(); ++index) {
        // An empty key is contained in every word, so the whole list is offered.
        if (m_foldedWords[index].contains(key, caseSensitivity()))
            offered.append(m_words[index]);
    }
    m_model->setStringList(offered);
}

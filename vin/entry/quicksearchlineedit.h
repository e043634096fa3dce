#pragma once

#include "lineedit.h"
#include "spinner.h"

class QuickSearchCompleter;

/// A field that names a reference record: it proposes records as the user types, and knows the id its text stands for.
class QuickSearchLineEdit : public LineEdit
{
    Q_OBJECT

public:
    explicit QuickSearchLineEdit(QWidget *parent = nullptr);

    QuickSearchCompleter *completer() const { return m_completer; }
    /// The field does not own its completer.
    void setCompleter(QuickSearchCompleter *completer);

    /// 0 when the text names no known record.
    quint64 id() const;
    /// Shows that record, or nothing when the completer cannot name it. Emits no signal of this class.
    void setId(quint64 id);

    bool isSearching() const { return m_spinner.isRunning(); }
    void clearCompleterCache();
    void setValues(quint64 id, const QStringList &values);

signals:
    /// Editing ended with a new text.
    void editingFinished(quint64 id);
    /// The user picked a proposal.
    void activated(quint64 id);

public slots:
    void clear();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void activatedSlot(const QModelIndex &modelIndex);
    void textEditedSlot();

private:
    void installCompleter();
    void search();
    void showRecord(quint64 id, const QString &text);
    void endEditing();
    quint64 idForText(const QString &text) const;

    QuickSearchCompleter *m_completer = nullptr;
    quint64 m_id = 0;
    QString m_lastText;
    int m_recordsShown = 0;
    Spinner m_spinner;
    bool m_endedDuringSearch = false;
};

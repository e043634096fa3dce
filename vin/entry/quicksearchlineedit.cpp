/*
 * Keeps a text field and a record id in step while proposals are searched. The pair m_lastText and
 * m_id is the settled state: a text that differs from m_lastText is still being edited. Typing
 * queues a search, which repeats until the text stops changing and then opens the popup. Editing
 * ends with Enter or loss of focus, or after the running search if there is one, and then the text
 * is looked up among the current proposals.
 */
#include "quicksearchlineedit.h"

#include "quicksearchcompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {

constexpr int visibleProposals = 30;

} // namespace

QuickSearchLineEdit::QuickSearchLineEdit(QWidget *parent) : LineEdit(parent)
{
    connect(&m_spinner, &Spinner::changed, this, qOverload<>(&QWidget::update));
    connect(this, &QLineEdit::textEdited, this, &QuickSearchLineEdit::textEditedSlot);
}

void QuickSearchLineEdit::setCompleter(QuickSearchCompleter *completer)
{
    // The field does not own the old completer, which may live on; without this its picks would
    // still arrive here.
    if (m_completer)
        m_completer->disconnect(this);
    m_completer = completer;
    if (completer)
        installCompleter();
}

quint64 QuickSearchLineEdit::id() const
{
    // A settled text keeps its id even when the proposals have changed since; an edited one is
    // looked up without being settled.
    return text() == m_lastText ? m_id : idForText(text());
}

void QuickSearchLineEdit::setId(quint64 id)
{
    // The portal may be asked, and meanwhile the field can be closed or given another record.
    const QPointer alive(this);
    // showRecord raises this count. If it was 4 and clear() makes it 5 during the wait, the late
    // answer is dropped instead of overwriting the newer content.
    const int shown = m_recordsShown;
    const QString name = m_completer ? m_completer->textForId(id) : QString();
    if (alive && shown == m_recordsShown)
        showRecord(id, name);
}

void QuickSearchLineEdit::clearCompleterCache()
{
    if (m_completer)
        m_completer->clearCache();
}

void QuickSearchLineEdit::setValues(quint64 id, const QStringList &values)
{
    if (m_completer)
        m_completer->setValues(id, values);
}

void QuickSearchLineEdit::clear()
{
    // Unlike QLineEdit's own clear, this also forgets the id.
    showRecord(0, {});
}

void QuickSearchLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool endsEditing = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (endsEditing && m_completer && m_completer->popup()->isVisible()) {
        if (m_completer->popup()->selectionModel()->hasSelection()) {
            event->ignore(); // the popup then activates its row
            return;
        }
        m_completer->popup()->hide();
    }
    // The base class handles the key first; editing ends after that.
    LineEdit::keyPressEvent(event);
    if (endsEditing)
        endEditing();
}

void QuickSearchLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Opening a popup or switching windows takes the focus without the user having left the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        endEditing();
    LineEdit::focusOutEvent(event);
}

void QuickSearchLineEdit::paintEvent(QPaintEvent *event)
{
    LineEdit::paintEvent(event);
    if (isSearching()) {
        QPainter painter(this);
        // A square at the right edge: in a field of 200 by 24 it starts at x = 176.
        m_spinner.paint(painter, QRect(width() - height(), 0, height(), height()));
    }
}

void QuickSearchLineEdit::activatedSlot(const QModelIndex &modelIndex)
{
    // This settles the text, so leaving the field afterwards emits no editingFinished for the same
    // choice.
    showRecord(modelIndex.data(Qt::UserRole).toULongLong(), modelIndex.data().toString());
    emit activated(m_id);
}

void QuickSearchLineEdit::textEditedSlot()
{
    if (!m_completer || isSearching())
        return;

    // The portal is not waited for in the middle of QLineEdit's handling of a key.
    m_spinner.setRunning(true);
    // The spinner already runs, so a key typed before the queued call starts no second one.
    QMetaObject::invokeMethod(this, &QuickSearchLineEdit::search, Qt::QueuedConnection);
}

void QuickSearchLineEdit::search()
{
    // Keys typed while the portal answers start no search of their own: one more follows, for the text as it is then.
    const QPointer alive(this);
    // The empty optional makes the first pass certain. If "ma" has become "mar" during it, a
    // second pass searches "mar".
    for (std::optional<QString> searched; searched != text();) {
        searched = text();
        m_completer->setCompletionPrefix(*searched);
        if (!alive)
            return;
    }
    // Must precede endEditing, which only postpones itself while a search is running.
    m_spinner.setRunning(false);

    if (std::exchange(m_endedDuringSearch, false))
        endEditing();
    else if (hasFocus() && text() != m_lastText)
        m_completer->complete();
}

void QuickSearchLineEdit::installCompleter()
{
    m_completer->setWidget(this);
    // The rows are already the chosen matches, and may match in the middle; QCompleter's own
    // prefix filter would drop those.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setMaxVisibleItems(visibleProposals);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            &QuickSearchLineEdit::activatedSlot);
}

void QuickSearchLineEdit::showRecord(quint64 id, const QString &text)
{
    ++m_recordsShown;
    m_id = text.isEmpty() ? 0 : id;
    m_lastText = text;
    // setText does not emit textEdited, so showing a record starts no search.
    setText(text);
    // A long text is shown from its beginning.
    setCursorPosition(0);
}

void QuickSearchLineEdit::endEditing()
{
    // Enter followed by loss of focus thus reports a text once.
    if (text() == m_lastText)
        return;
    if (isSearching()) { // the text may be among the proposals that are on their way
        m_endedDuringSearch = true;
        return;
    }
    // Both are set before the signal, so a receiver that calls id() gets the new value, 0 for an
    // unknown text.
    m_id = idForText(text());
    m_lastText = text();
    emit editingFinished(m_id);
}

quint64 QuickSearchLineEdit::idForText(const QString &text) const
{
    if (!m_completer)
        return 0;
    const QString key = QuickSearchCompleter::folded(text);
    const QMap<quint64, QString> proposals = m_completer->currentTexts();
    // The map runs by ascending id, so the lowest id wins when two proposals fold to the same
    // text.
    for (const auto &[id, proposal] : proposals.asKeyValueRange()) {
        if (QuickSearchCompleter::folded(proposal) == key)
            return id;
    }
    return 0;
}

/*
 * Couples an editable combo box with a completer that it drives by hand. A key goes to the combo
 * box first, then the resulting text refilters the completer and opens its popup. A chosen
 * completion comes back through insertCompletion(). While the popup is open, the keys that choose
 * or close are left to it.
 */
#include "combopleter.h"

#include "elidedlineedit.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

Combopleter::Combopleter(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setLineEdit(new ElidedLineEdit(this));
}

void Combopleter::setCompleter(MyCompleter *completer)
{
    if (m_completer) {
        // The previous completer may live on, and would otherwise still write into this box.
        m_completer->disconnect(this);
        m_completer->setWidget(nullptr);
    }
    m_completer = completer;
    if (!completer)
        return;
    completer->setWidget(this);
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this, &Combopleter::insertCompletion);
}

void Combopleter::showPopup()
{
    QAbstractItemView *list = view();
    int widest = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    // The scroll bar takes its width from the choices: a hint of 300, frames of 1 and a bar of 15
    // need 317.
    if (count() > maxVisibleItems())
        widest += list->verticalScrollBar()->sizeHint().width();
    if (const QScreen *shown = screen())
        widest = std::min(widest, shown->availableGeometry().width());
    list->setMinimumWidth(widest);
    QComboBox::showPopup();
}

void Combopleter::keyPressEvent(QKeyEvent *event)
{
    static const QList<int> popupKeys = {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter};
    const bool popupKey = popupKeys.contains(event->key());
    if (m_completer && m_completer->popup()->isVisible() && popupKey) {
        event->ignore();
        return;
    }

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl+E skips the combo box's own handling and only asks for completions of the present text.
    const bool shortcut = modifiers.testFlag(Qt::ControlModifier) && event->key() == Qt::Key_E;
    if (!shortcut)
        QComboBox::keyPressEvent(event);
    // Return and Escape end the typing, and may have closed the dialog: no popup opens behind them.
    if (!m_completer || popupKey)
        return;

    // Alt alone hides the popup, but Ctrl+Alt passes, since one of the two exempt modifiers is
    // held.
    if (modifiers && !modifiers.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier)) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->refilter(currentText());
    m_completer->complete();
}

void Combopleter::insertCompletion(const QString &completion)
{
    setEditText(completion);
}

#pragma once

#include "mycompleter.h"

#include <QComboBox>
#include <QPointer>

/// An editable combo box that offers the matching words of its completer while the user types, and shows the start
/// of a long text, ended by an ellipsis, while the user is elsewhere; its list shows every choice whole.
class Combopleter : public QComboBox
{
    Q_OBJECT

public:
    explicit Combopleter(QWidget *parent = nullptr);

    MyCompleter *completer() const { return m_completer; }
    /// Attaches a completer, which the box does not own. Null only detaches the previous one.
    void setCompleter(MyCompleter *completer);

    /// Opens the list as wide as its longest choice needs, within the screen, rather than cutting its choices.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void insertCompletion(const QString &completion);

private:
    QPointer<MyCompleter> m_completer;
};

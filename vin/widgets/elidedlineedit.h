#pragma once

#include <QLineEdit>

/// A line edit that shows the start of a text longer than its room, ended by an ellipsis, while it has no focus, and
/// also with the focus while its text is one that was given to it, such as a choice of a list, until the user types or
/// moves in it. A plain one shows the end, where setText() leaves the cursor, and draws no sign that the text goes on.
class ElidedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ElidedLineEdit(QWidget *parent = nullptr);

    /// The text as drawn at the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect textArea() const;

    /// Ends the given text's look, for an event of the user's.
    void takeOver();

    /// The text was given rather than typed, and the user has neither typed nor moved in it since.
    bool m_given = false;
    /// A key of the user's is being handled: a change of the text is then his.
    bool m_typing = false;
};

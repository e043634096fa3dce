#pragma once

#include <QLineEdit>

/// A line edit that shows the start of a text longer than its room, ended by an ellipsis, while it has no focus. A
/// plain one shows the end, where setText() leaves the cursor, and draws no sign that the text goes on.
class ElidedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ElidedLineEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}

    /// The text as drawn at the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
};

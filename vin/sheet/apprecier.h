#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class apprecier;
}

/// The form of a new tasting note: a rating from 0 to 10 and a comment. It is placed inside the sheet's page of notes.
class apprecier : public QDialog
{
    Q_OBJECT

public:
    /// A rating of -1 starts on the item that chooses none.
    apprecier(int rating, const QString &legend, QWidget *parent = nullptr);
    ~apprecier() override;

    /// -1 when none is chosen.
    int rating() const;
    /// A null text when empty.
    QString comment() const;
    /// Back to no rating and no comment, as for a new note.
    void reset();
    /// Gives the keyboard to the rating, the first field.
    void focusRating();

signals:
    void written(apprecier *form);

protected:
    void changeEvent(QEvent *event) override;
    /// Escape would hide the form from the page that holds it.
    void reject() override {}

private:
    void ok();
    void cancel();
    void currentIndexChanged_slot();

    std::unique_ptr<Ui::apprecier> m_ui;
};

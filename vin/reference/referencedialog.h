#pragma once

#include "message.h"

class QLineEdit;

namespace Ui {
class ReferenceDialog;
}

/// The frame of the dialogs that enter a reference record: a title, the fields, "Cancel" and "Validate".
class ReferenceDialog : public QDialog
{
    Q_OBJECT

public:
    ~ReferenceDialog() override;

    /// The record that the dialog ended with, 0 when there is none.
    quint64 id = 0;

protected:
    static constexpr int hintMs = 2000;
    static constexpr int errorMs = 5000;

    ReferenceDialog(const QString &picture, QSize size, QWidget *parent);

    /// The empty widget on which a dialog sets up its form.
    QWidget *body() const;
    void setTitle(const QString &title);
    /// Orders the fields, then "Validate", for both Tab and Return.
    void setFieldOrder(QWidgetList fields);
    /// The fields in that order, without "Validate".
    const QWidgetList &fields() const { return m_fields; }
    /// Shows the name typed so far, and starts in its field.
    void setNameField(QLineEdit *field, const QString &name);
    /// The name without the blanks around it.
    QString name() const;
    QLineEdit *nameField() const { return m_nameField; }

    /// A notice that, by default, keeps input away from the dialog while it shows.
    void showMessage(const QString &picture, const QString &text, int msecs,
                     Qt::WindowModality modality = Qt::ApplicationModal);
    void hideMessage();
    /// Says what is wrong and moves the focus to that field, where the user may type on at once. Returns false, for a
    /// check to return.
    bool hint(const QString &text, QWidget *field, int msecs = hintMs);
    bool checkName();

    /// Checks the input and stores the record. Returns its id, or 0 after telling the user why there is none.
    virtual quint64 save() = 0;
    virtual void retranslate() = 0;

    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void cancel();
    void ok();

private:
    std::unique_ptr<Ui::ReferenceDialog> m_ui;
    Message m_message{this};
    QLineEdit *m_nameField = nullptr;
    QWidgetList m_fields;
    bool m_saving = false;
};

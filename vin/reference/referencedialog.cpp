#include "referencedialog.h"

#include "texthelpers.h"
#include "ui_referencedialog.h"
#include "widgethelpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>

ReferenceDialog::ReferenceDialog(const QString &picture, QSize size, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReferenceDialog>())
{
    m_ui->setupUi(this);
    setStyleSheet(resourceText(":/reference/referencedialog.qss"));
    resize(size.boundedTo(screen()->availableSize()));
    // Framed by the window manager, the form shrinks further, and scrolls, so that its buttons stay on the screen.
    keepFramedOnScreen(*this);
    m_ui->lab_img_5->setPixmap(QPixmap(picture));
    m_message.setWindowFlags(Qt::SplashScreen);
    m_message.setWindowModality(Qt::ApplicationModal);
    connect(m_ui->pb_cancel, &QPushButton::clicked, this, &ReferenceDialog::cancel);
    connect(m_ui->pb_ok, &QPushButton::clicked, this, &ReferenceDialog::ok);
}

ReferenceDialog::~ReferenceDialog() = default;

QWidget *ReferenceDialog::body() const
{
    return m_ui->body;
}

void ReferenceDialog::setTitle(const QString &title)
{
    m_ui->lab_title->setText(title);
}

void ReferenceDialog::setFieldOrder(QWidgetList fields)
{
    m_fields = fields;
    fields.append(m_ui->pb_ok);
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
        setTabOrder(fields[i], fields[i + 1]);
        if (const auto *edit = qobject_cast<QLineEdit *>(fields[i]))
            connect(edit, &QLineEdit::returnPressed, fields[i + 1], qOverload<>(&QWidget::setFocus));
    }
}

void ReferenceDialog::setNameField(QLineEdit *field, const QString &name)
{
    m_nameField = field;
    field->setText(name);
    field->setFocus();
}

QString ReferenceDialog::name() const
{
    return m_nameField->text().trimmed();
}

void ReferenceDialog::showMessage(const QString &picture, const QString &text, int msecs, Qt::WindowModality modality)
{
    if (m_message.windowModality() != modality) {
        m_message.hide(); // a shown window keeps its modality
        m_message.setWindowModality(modality);
    }
    m_message.popup(QPixmap(picture), text, msecs);
}

void ReferenceDialog::hideMessage()
{
    m_message.hide();
}

bool ReferenceDialog::hint(const QString &text, QWidget *field, int msecs)
{
    // The user types on in the field while the hint shows: the keyboard goes back to the dialog, and meanwhile the
    // hint hands on what it gets.
    showMessage(":/img/i.png", text, msecs, Qt::NonModal);
    activateWindow();
    field->setFocus();
    return false;
}

bool ReferenceDialog::checkName()
{
    return name().size() >= 2 || hint(tr("Please enter the name\n(2 characters at least)"), m_nameField);
}

void ReferenceDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslate();
    }
}

void ReferenceDialog::keyPressEvent(QKeyEvent *event)
{
    // Return in a field has moved the focus; QDialog would also click a button.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QDialog::keyPressEvent(event);
}

void ReferenceDialog::cancel()
{
    id = 0;
    close();
}

void ReferenceDialog::ok()
{
    if (m_saving) // clicks are delivered while the portal is being asked
        return;
    const QScopedValueRollback saving(m_saving, true);
    id = save();
    if (id != 0)
        close();
}

/*
 * Shows a value as a card and reports a click on its button through modified(), with the kind of
 * edit, leaving the edit itself to the receiver. The constructor fills the card through
 * setValue(), so new and reused cards follow one path.
 */
#include "propertyelement.h"

#include "ui_propertyelement.h"

propertyelement::propertyelement(const QString &title, const QPixmap &picture, const QString &text, QWidget *parent,
                                 ficmodif::Type kind)
    : QWidget(parent), m_ui(std::make_unique<Ui::propertyelement>()), m_kind(kind)
{
    m_ui->setupUi(this);
    m_ui->lab_body->setTextFormat(Qt::RichText);
    setValue(title, picture, text, kind);
    connect(m_ui->pb_modifier_property, &QPushButton::clicked, this, &propertyelement::pb_modif_property_slot);
}

propertyelement::~propertyelement() = default;

void propertyelement::setValue(const QString &title, const QPixmap &picture, const QString &text, ficmodif::Type kind)
{
    // Kept for the button's signal, so a reused card asks for the edit of its present value.
    m_kind = kind;
    m_ui->pb_modifier_property->setVisible(kind != ficmodif::None);
    m_ui->lab_title->setText(title);
    m_ui->lab_body->setText(text);
    if (picture.isNull()) {
        // A reused card may still hold an earlier picture; the other branch must show the label
        // again.
        m_ui->lab_img->hide();
    } else {
        m_ui->lab_img->setPixmap(picture);
        m_ui->lab_img->show();
    }
}

QString propertyelement::title() const
{
    return m_ui->lab_title->text();
}

QString propertyelement::text() const
{
    return m_ui->lab_body->text();
}

void propertyelement::pb_modif_property_slot()
{
    emit modified(m_kind);
}

void propertyelement::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->lab_img->setText(QString());
        m_ui->pb_modifier_property->setText(tr("Modify"));
    }
}

#pragma once

#include "ficmodif.h"

#include <QWidget>

#include <memory>

namespace Ui {
class propertyelement;
}

/// One card of the bottle sheet: a picture, a title, a value and, for a value that may be changed, a Modify button
/// that asks for the kind of edit it was given. The sheet that holds it gives its style
/// (":/sheet/propertyelement.qss"), and shows another value on it with setValue() rather than building a new card.
class propertyelement : public QWidget
{
    Q_OBJECT

public:
    /// The text is rich text: values must come escaped. A null picture shows none; the kind None has no button.
    propertyelement(const QString &title, const QPixmap &picture, const QString &text, QWidget *parent = nullptr,
                    ficmodif::Type kind = ficmodif::None);
    ~propertyelement() override;

    /// Takes another value, as the constructor does.
    void setValue(const QString &title, const QPixmap &picture, const QString &text, ficmodif::Type kind);

    ficmodif::Type kind() const { return m_kind; }
    QString title() const;
    QString text() const;

signals:
    void modified(ficmodif::Type kind);

protected:
    void changeEvent(QEvent *event) override;

private:
    void pb_modif_property_slot();

    std::unique_ptr<Ui::propertyelement> m_ui;
    ficmodif::Type m_kind;
};

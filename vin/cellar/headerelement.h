#pragma once

#include "texthelpers.h"
#include "ui_headerelement.h"
#include "ui_headerelementlite.h"

#include <QMouseEvent>

#include <functional>

/// The header of a first-level group: a green band in the tile view, a plain title in the go-to tree.
template <typename Form>
class HeaderElementTemplate : public QWidget
{
public:
    explicit HeaderElementTemplate(const QString &title, QWidget *parent = nullptr) : QWidget(parent)
    {
        m_ui.setupUi(this);
        m_ui.lab_title->setText(title);
        // A narrow view cuts the title short.
        setToolTip(literalRichText(title));
    }

    QString title() const { return m_ui.lab_title->text(); }
    void refreshCount(int count) { m_ui.lab_nb->setText(QObject::tr("%n bottle(s)", "", count)); }
    void setClickHandler(std::function<void()> handler) { m_clickHandler = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Left unaccepted, so that the view behind sees the press too.
        QWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && m_clickHandler)
            m_clickHandler();
    }

private:
    Form m_ui;
    std::function<void()> m_clickHandler;
};

using HeaderElement = HeaderElementTemplate<Ui::headerelement>;
using HeaderElementLite = HeaderElementTemplate<Ui::headerelementlite>;

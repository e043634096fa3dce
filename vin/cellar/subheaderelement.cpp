/*
 * Fills a group header from its form and reports clicks on it as signals, leaving the folding
 * itself to whoever listens. The count and the fold icon change only when refreshCount() and
 * setFoldIcon() are called.
 */
#include "subheaderelement.h"

#include "texthelpers.h"

#include <QMouseEvent>

SubHeaderElement::SubHeaderElement(const QString &title, const QPixmap &icon, bool foldable, bool foldOnClick,
                                   QWidget *parent)
    : QWidget(parent), m_foldOnClick(foldOnClick)
{
    m_ui.setupUi(this);
    m_ui.lab_title->setText(title);
    setToolTip(literalRichText(title));
    m_ui.lab_img->setPixmap(icon);
    m_ui.lab_img->setHidden(icon.isNull());
    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui.lab_deplier, m_ui.pb_select, m_ui.lab_nb})
        widget->setHidden(!foldable);
    connect(m_ui.pb_select, &QPushButton::clicked, this, &SubHeaderElement::selectItem);
}

QPixmap SubHeaderElement::iconOf(GroupHeading::Kind kind)
{
    // Every kind but Origin gets the second picture.
    return {kind == GroupHeading::Origin ? ":/img/web.png" : ":/img/event.png"};
}

void SubHeaderElement::setFoldIcon(bool folded)
{
    const QIcon icon(folded ? ":/img/replier.png" : ":/img/deplier.png");
    // An icon may give a smaller pixmap than asked for, but not a larger one, so the picture fits
    // the label.
    m_ui.lab_deplier->setPixmap(icon.pixmap(m_ui.lab_deplier->maximumSize()));
}

void SubHeaderElement::refreshCount(int count)
{
    // Zero takes the plural text, "0 bottles".
    m_ui.lab_nb->setText(count == 1 ? tr("1 bottle") : tr("%1 bottles").arg(count));
}

void SubHeaderElement::mousePressEvent(QMouseEvent *event)
{
    // Left unaccepted, so that the view behind sees the press too.
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_foldOnClick)
        emit foldToggled();
}

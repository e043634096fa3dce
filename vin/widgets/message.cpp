/*
 * Runs a notification box from show to hide. The constructors end in one that builds the form and
 * wires the timer and the links; the popup() overloads fill in the content and end in popup(int),
 * which places, shows and times the box. Changes of text and details go through fitHeight(), so
 * the height is settled before the box is centred. Key events pass through handOn() before the
 * dialog sees them.
 */
#include "message.h"

#include "ui_message.h"
#include "widgethelpers.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int plainHeight = 80;
constexpr int detailedHeight = 400;

} // namespace

Message::Message(QWidget *parent) : Message({}, {}, {}, parent) {}

Message::Message(const QPixmap &icon, const QString &text, QWidget *parent) : Message(icon, text, {}, parent) {}

Message::Message(const QPixmap &icon, const QString &text, const QString &details, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::message>())
{
    m_ui->setupUi(this);
    hideProgress();
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(m_ui->lab_txt, &QLabel::linkActivated, this, &Message::linkActivated_slot);
    setContent(icon, text, details);
}

// Defined here, where Ui::message is a complete type, as the unique_ptr needs in order to delete
// it.
Message::~Message() = default;

void Message::popup(int msecs)
{
    // A box that is itself the active window stays where it is.
    const QWidget *active = QApplication::activeWindow();
    if (!active)
        move(screen()->geometry().center() - rect().center());
    else if (active != this)
        centreOver(*this, *active);
    show();
    if (msecs != 0)
        m_hideTimer.start(msecs);
    else
        m_hideTimer.stop(); // the time of a box shown before is not this one's
    // Other waiting events are handled here too, so the caller's own state may have changed on
    // return.
    QApplication::processEvents();
}

void Message::popup(const QString &text, int msecs)
{
    // The text goes first, since it decides the height that the centring works with.
    setText(text);
    popup(msecs);
}

void Message::popup(const QPixmap &icon, const QString &text, int msecs)
{
    setPixmap(icon);
    popup(text, msecs);
}

void Message::popup(const QPixmap &icon, const QString &text, const QString &details, int msecs)
{
    setContent(icon, text, details);
    popup(msecs);
}

QString Message::text() const
{
    return m_ui->lab_txt->text();
}

void Message::setText(const QString &text)
{
    m_ui->lab_txt->setText(text);
    fitHeight();
}

void Message::setPixmap(const QPixmap &icon)
{
    m_ui->lab_img->setPixmap(icon);
}

void Message::setDetails(const QString &details)
{
    m_ui->te_info->setText(details);
    m_ui->scrollArea->setHidden(details.isEmpty());
    fitHeight();
}

void Message::setProgressRange(int minimum, int maximum)
{
    m_ui->progressBarWidget->setRange(minimum, maximum);
    m_ui->progressBarWidget->setValue(minimum);
    m_ui->progressBarWidget->show();
    fitHeight();
}

void Message::setProgressValue(int value)
{
    m_ui->progressBarWidget->setValue(value);
}

void Message::stepProgress()
{
    setProgressValue(m_ui->progressBarWidget->value() + 1);
}

void Message::hideProgress()
{
    m_ui->progressBarWidget->hide();
}

void Message::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void Message::keyPressEvent(QKeyEvent *event)
{
    if (!handOn(event))
        QDialog::keyPressEvent(event);
}

void Message::keyReleaseEvent(QKeyEvent *event)
{
    if (!handOn(event))
        QDialog::keyReleaseEvent(event);
}

bool Message::handOn(QKeyEvent *event)
{
    // The window system may give the box the keyboard as it shows, while the user types on in the field below.
    if (isModal() || event->key() == Qt::Key_Escape || !parentWidget())
        return false;
    // A window's focusWidget() still names the child that last had the focus while the window is
    // inactive.
    QWidget *owner = parentWidget()->window();
    QWidget *target = owner->focusWidget() ? owner->focusWidget() : owner;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(target, &copy);
    // Reported as handled even if the target ignores the key, so that Enter does not press a
    // button of the box.
    return true;
}

void Message::linkActivated_slot(const QString &link)
{
    QDesktopServices::openUrl(QUrl(link));
    emit linkActivated();
    close();
}

void Message::setContent(const QPixmap &icon, const QString &text, const QString &details)
{
    setPixmap(icon);
    setText(text);
    setDetails(details);
}

/// The box has one of two heights, and grows only for a text that would be cut.
void Message::fitHeight()
{
    layout()->activate();
    // isHidden() tells what setDetails() chose; isVisible() would also be false as long as the box
    // itself is not shown.
    const bool detailed = !m_ui->scrollArea->isHidden();
    // Without details, a text that needs 50 pixels gives 80, one that needs 150 gives 150, and one
    // that needs 600 gives 400.
    setFixedHeight(detailed ? detailedHeight
                            : qBound(plainHeight, layout()->totalHeightForWidth(width()), detailedHeight));
}

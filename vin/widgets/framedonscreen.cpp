#include "widgethelpers.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

/// The atom of the frame that an X window manager gives a window, or none away from X.
xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        // Other platforms, the one without a screen among them, may offer the interface without a connection.
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *connection = x11 && QGuiApplication::platformName() == "xcb" ? x11->connection() : nullptr;
        if (!connection)
            return xcb_atom_t(XCB_ATOM_NONE);
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

/// Fits its window into the screen each time the window manager frames or restores it. The frame is known only then,
/// and a size limited to the free area alone leaves the title bar's height hanging off the bottom.
class FramedOnScreen : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit FramedOnScreen(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
        if (frameExtentsAtom() != XCB_ATOM_NONE)
            qApp->installNativeEventFilter(this);
    }

    ~FramedOnScreen() override { qApp->removeNativeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            m_armed = true;
            schedule();
            break;
        case QEvent::WindowStateChange:
            // The geometry that the window manager restores follows in the next moves and resizes.
            if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & filling)
                && !(m_window.windowState() & filling)) {
                m_armed = true;
                m_restoring = true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window.windowState() & filling)
                m_filledSize = m_window.size();
            // Being restored, the window may be placed before it is given its size: what it has then is not its own.
            else if (m_window.size() != m_filledSize)
                m_restoring = false;
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

    /// Under X the window manager may tell the window's new frame after its new place, and Qt learns it without an
    /// event: a window is fitted again whenever its frame changes.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->atom == frameExtentsAtom() && change->window == m_window.internalWinId()) {
            m_armed = true;
            schedule(); // once Qt has read it
        }
        return false;
    }

private:
    static constexpr Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;

    /// Looks once the events at hand are handled: the window manager tells a new place and size in several steps.
    void schedule()
    {
        if (!std::exchange(m_scheduled, true))
            QMetaObject::invokeMethod(this, &FramedOnScreen::fit, Qt::QueuedConnection);
    }

    void fit()
    {
        m_scheduled = false;
        if (!m_armed || m_restoring || (m_window.windowState() & (filling | Qt::WindowMinimized)))
            return;
        const QRect frame = m_window.frameGeometry();
        const QRect inside = m_window.geometry();
        const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                               frame.bottom() - inside.bottom());
        if (margins.isNull()) // not framed yet, or never
            return;
        const QRect area = m_window.screen()->availableGeometry();
        const QSize size = inside.size().boundedTo(area.size().shrunkBy(margins)).expandedTo(m_window.minimumSize());
        const QSize whole = size.grownBy(margins);
        const QPoint corner(qMax(area.left(), qMin(frame.left(), area.right() + 1 - whole.width())),
                            qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - whole.height())));
        // Whole on the screen: from now on, the user's own moves and resizes are left alone.
        if (size == inside.size() && corner == frame.topLeft()) {
            m_armed = false;
            return;
        }
        if (size != inside.size())
            m_window.resize(size);
        if (corner != frame.topLeft())
            m_window.move(corner);
    }

    QWidget &m_window;
    bool m_armed = false;
    bool m_scheduled = false;
    /// Restored from filling the screen, and not given its own size yet.
    bool m_restoring = false;
    /// The size of the window the last time it filled the screen.
    QSize m_filledSize;
};

} // namespace

void keepFramedOnScreen(QWidget &window)
{
    new FramedOnScreen(window);
}

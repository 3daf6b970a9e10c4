#include "platform/ui/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace ui {

namespace {

// How long the window manager may take to answer. It answers at once when it does, but on a busy
// computer it can be kept from running for longer than a moment; a window placed without the
// answer is moved once framed. Only the windows shown before any is framed are asked, and once a
// request went unanswered, none until its answer has come.
constexpr int AnswerTime = 2000;

// How long the window manager may take to answer once a window left the screen, having handed on its
// keyboard.
constexpr int HandOnTime = 500;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

// An atom's number, asked of the X server once: it stays the same while the server runs, and the
// program has the one connection of its application.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    if (const auto found = known.constFind(name); found != known.cend())
        return *found;
    const auto answer = reply(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    if (!answer)
        return XCB_ATOM_NONE;
    known.insert(name, answer->atom);
    return answer->atom;
}

// The 32-bit values of a property, up to the count asked.
QList<quint32> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t count)
{
    const auto answer = reply(xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, count), nullptr));
    if (!answer || answer->format != 32 || answer->type != type)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(answer.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(answer.get()) / 4);
}

// The X connection, and the window and root of a window with its native window; none off X11.
struct XWindow {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;
};

XWindow xWindow(QWindow *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform may offer the interface without a connection.
    if (!x11 || !x11->connection() || !window || !window->handle())
        return {};
    XWindow x{x11->connection(), xcb_window_t(window->winId()), 0};
    const auto geometry = reply(xcb_get_geometry_reply(x.connection, xcb_get_geometry(x.connection, x.window), nullptr));
    if (!geometry)
        return {};
    x.root = geometry->root;
    return x;
}

// Whether a client takes the requests of the root window's children: the window manager.
bool managed(const XWindow &x)
{
    const auto attributes = reply(xcb_get_window_attributes_reply(x.connection, xcb_get_window_attributes(x.connection, x.root), nullptr));
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// Whether the program's connection made the window: the X server gives each client the ids of a
// range of its own, whether the window still exists or not.
bool own(const XWindow &x, xcb_window_t window)
{
    const xcb_setup_t *setup = xcb_get_setup(x.connection);
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

bool supported(const XWindow &x, const char *name)
{
    return property(x.connection, x.root, atom(x.connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024).contains(atom(x.connection, name));
}

void sendToRoot(const XWindow &x, xcb_window_t about, const char *type, const QList<quint32> &data)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = about;
    message.type = atom(x.connection, type);
    for (qsizetype i = 0; i < data.size() && i < 5; ++i)
        message.data.data32[i] = data.at(i);
    xcb_send_event(x.connection, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(x.connection);
}

// The time of the user's last action in the window, as its program tells the window manager
// (_NET_WM_USER_TIME, on the window it names for it or on the window itself); none (the current time)
// where it tells none.
quint32 userTime(const XWindow &x)
{
    const QList<quint32> named = property(x.connection, x.window, atom(x.connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 1);
    const QList<quint32> time =
        property(x.connection, named.isEmpty() ? x.window : named.first(), atom(x.connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 1);
    return time.isEmpty() ? quint32(XCB_CURRENT_TIME) : time.first();
}

// The frame the window manager has set on the window (left, right, top, bottom), in the window's
// pixels; none before it has.
QMargins extents(const XWindow &x, QWindow *window)
{
    const QList<quint32> frame = property(x.connection, x.window, atom(x.connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (frame.size() != 4)
        return {};
    const qreal ratio = window->devicePixelRatio();
    return QMargins(qRound(frame[0] / ratio), qRound(frame[2] / ratio), qRound(frame[1] / ratio), qRound(frame[3] / ratio));
}

// A window never shown, asked about when the window manager left a request unanswered: once it
// has its answer, the window manager answers, late; until then it is not asked again.
xcb_window_t g_unanswered = 0;

// Whether the window manager answers: it has not left a request unanswered, or the one it left has
// its answer now.
bool answers(const XWindow &x)
{
    if (!g_unanswered)
        return true;
    if (property(x.connection, g_unanswered, atom(x.connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4).size() != 4)
        return false;
    xcb_destroy_window(x.connection, g_unanswered);
    g_unanswered = 0;
    return true;
}

// Asks about a window of its own that is never shown, whose answer tells that the window manager
// answers again.
void askLater(const XWindow &x)
{
    g_unanswered = xcb_generate_id(x.connection);
    xcb_create_window(x.connection, XCB_COPY_FROM_PARENT, g_unanswered, x.root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    sendToRoot(x, g_unanswered, "_NET_REQUEST_FRAME_EXTENTS", {});
}

} // namespace

QMargins announcedFrameMargins(QWindow *window)
{
    const XWindow x = xWindow(window);
    if (!x.connection || !supported(x, "_NET_REQUEST_FRAME_EXTENTS") || !answers(x))
        return {};
    sendToRoot(x, x.window, "_NET_REQUEST_FRAME_EXTENTS", {});
    // The answer is a property the window manager sets on the window.
    const QDeadlineTimer deadline(AnswerTime);
    do {
        const QMargins frame = extents(x, window);
        if (!frame.isNull())
            return frame;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    askLater(x);
    return {};
}

QMargins declaredFrameMargins(QWindow *window)
{
    const XWindow x = xWindow(window);
    return x.connection ? extents(x, window) : QMargins();
}

bool maximisesWindows(QWindow *window)
{
    const XWindow x = xWindow(window);
    return x.connection && supported(x, "_NET_WM_STATE_MAXIMIZED_HORZ") && supported(x, "_NET_WM_STATE_MAXIMIZED_VERT");
}

QString windowManagerName(QWindow *window)
{
    const XWindow x = xWindow(window);
    if (!x.connection)
        return {};
    const QList<quint32> check = property(x.connection, x.root, atom(x.connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    if (check.isEmpty())
        return {};
    const auto answer = reply(xcb_get_property_reply(
        x.connection, xcb_get_property(x.connection, 0, check.first(), atom(x.connection, "_NET_WM_NAME"), atom(x.connection, "UTF8_STRING"), 0, 64),
        nullptr));
    if (!answer || answer->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(answer.get())), xcb_get_property_value_length(answer.get()));
}

bool moveFrame(QWindow *window, const QPoint &corner)
{
    const XWindow x = xWindow(window);
    if (!x.connection || !supported(x, "_NET_MOVERESIZE_WINDOW"))
        return false;
    // North-west gravity: the point is the frame's corner. x and y given, from an application.
    constexpr quint32 NorthWest = 1;
    constexpr quint32 XAndY = (1 << 8) | (1 << 9);
    constexpr quint32 FromApplication = 1 << 12;
    const qreal ratio = window->devicePixelRatio();
    sendToRoot(x, x.window, "_NET_MOVERESIZE_WINDOW",
               {NorthWest | XAndY | FromApplication, quint32(qRound(corner.x() * ratio)), quint32(qRound(corner.y() * ratio)), 0, 0});
    return true;
}

bool windowManagerRuns(QWindow *window)
{
    const XWindow x = xWindow(window);
    return !x.connection || managed(x);
}

namespace {

// Waits, without holding the event loop, for the window manager to hand on the keyboard of a window
// that left the screen, and asks for the window beneath where it handed it elsewhere. The window
// manager handles what it hears in turn: the window it names active (_NET_ACTIVE_WINDOW) as it
// answers a request sent right after the window left is its own choice; one it names after comes
// from the user's move to another window, which is left alone. The program may come to the answer
// only after later changes, when the name it reads is already theirs: the name is taken only where
// no change comes between the answer and a mark the X server sets right after the name was read.
class HandOn : public QObject, public QAbstractNativeEventFilter {
public:
    explicit HandOn(QObject *parent)
        : QObject(parent)
    {
        m_wait.setSingleShot(true);
    }

    // Starts the wait for the window left (a later one ends an earlier one's). A configure request
    // that changes nothing is the request: the window manager answers it with a notice it sends
    // itself (ICCCM 4.1.5).
    void start(const XWindow &x, QWindow *window, const XWindow &left)
    {
        m_x = x;
        m_window = window;
        m_left = left.window;
        m_userTime = userTime(left);
        m_answered = false;
        hearRootProperties(x);
        xcb_configure_window(x.connection, x.window, 0, nullptr);
        xcb_flush(x.connection);
        m_wait.start(HandOnTime);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !m_wait.isActive())
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_CONFIGURE_NOTIFY) {
            if ((event->response_type & 0x80) && !m_answered
                && reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == m_x.window)
                answered();
        } else if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY && m_answered) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->window == m_x.window && change->atom == atom(m_x.connection, Mark))
                marked();
            else if (change->window == m_x.root && change->atom == atom(m_x.connection, "_NET_ACTIVE_WINDOW"))
                m_wait.stop();
        }
        return false;
    }

private:
    // A property of the window beneath that only marks a point of the X server's events.
    static constexpr char Mark[] = "_UI_HAND_ON_MARK";

    // The X server tells a client of the root's property changes only where it listens for them.
    static void hearRootProperties(const XWindow &x)
    {
        const auto attributes = reply(xcb_get_window_attributes_reply(x.connection, xcb_get_window_attributes(x.connection, x.root), nullptr));
        if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
            return;
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(x.connection, x.root, XCB_CW_EVENT_MASK, &mask);
    }

    // Reads the window named active, and has the X server mark the point: nothing more is waited for
    // where it names none (some name none on the way, or still the window that left), or a window of
    // the program's own: the window beneath, or one the program showed meanwhile, such as the next
    // message box, from which a request would take the keyboard.
    void answered()
    {
        const QList<quint32> holder = ui::property(m_x.connection, m_x.root, atom(m_x.connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
        if (holder.isEmpty() || holder.first() == XCB_NONE || holder.first() == m_left || own(m_x, holder.first())) {
            m_wait.stop();
            return;
        }
        m_answered = true;
        xcb_change_property(m_x.connection, XCB_PROP_MODE_APPEND, m_x.window, atom(m_x.connection, Mark), XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(m_x.connection);
    }

    void marked()
    {
        m_wait.stop();
        // A modal window the program showed meanwhile over the window beneath keeps the keyboard.
        const QWindow *modal = QGuiApplication::modalWindow();
        if (!m_window || !m_window->isVisible() || QGuiApplication::applicationState() != Qt::ApplicationActive
            || (modal && modal != m_window))
            return;
        constexpr quint32 FromApplication = 1;
        sendToRoot(m_x, m_x.window, "_NET_ACTIVE_WINDOW", {FromApplication, m_userTime, m_left});
    }

    XWindow m_x;
    QPointer<QWindow> m_window;
    xcb_window_t m_left = XCB_NONE;
    quint32 m_userTime = XCB_CURRENT_TIME;
    // Whether the window manager has answered, having handed the keyboard to another window.
    bool m_answered = false;
    // Runs while the answer is waited for; a window manager that leaves it unanswered is asked nothing.
    QTimer m_wait;
};

} // namespace

void activateUnlessHandedTo(QWindow *window, QWindow *left)
{
    const XWindow x = xWindow(window);
    const XWindow from = xWindow(left);
    if (!x.connection || !from.connection || !managed(x) || !supported(x, "_NET_ACTIVE_WINDOW"))
        return;
    static QPointer<HandOn> handOn;
    if (!handOn) {
        handOn = new HandOn(qGuiApp);
        qGuiApp->installNativeEventFilter(handOn);
    }
    handOn->start(x, window, from);
}

std::optional<bool> keyboardElsewhere(QWindow *window)
{
    const XWindow x = xWindow(window);
    if (!x.connection)
        return std::nullopt;
    QList<quint32> holder;
    if (managed(x) && supported(x, "_NET_ACTIVE_WINDOW"))
        holder = property(x.connection, x.root, atom(x.connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    if (holder.isEmpty())
        if (const auto focus = reply(xcb_get_input_focus_reply(x.connection, xcb_get_input_focus(x.connection), nullptr)))
            holder = {focus->focus};
    return !holder.isEmpty() && holder.first() != XCB_NONE && holder.first() != XCB_INPUT_FOCUS_POINTER_ROOT && holder.first() != x.root
        && !own(x, holder.first());
}

namespace {

// Qt answers a blocked window's loss of the keyboard by asking for the modal window that blocks it.
// Such a loss heard when the keyboard is another client's is heard as the modal window's loss
// instead: Qt then counts the program as having lost the keyboard, as it has, and asks for nothing.
class LateFocusLoss : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_FOCUS_OUT)
            return false;
        auto *loss = reinterpret_cast<xcb_focus_out_event_t *>(event);
        QWindow *modal = QGuiApplication::modalWindow();
        QWindow *window = topLevel(loss->event);
        if (modal && modal->handle() && window && window != modal && keyboardElsewhere(window).value_or(false))
            loss->event = xcb_window_t(modal->winId());
        return false;
    }

private:
    static QWindow *topLevel(xcb_window_t id)
    {
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (window->handle() && xcb_window_t(window->winId()) == id)
                return window;
        return nullptr;
    }
};

} // namespace

void keepKeyboardElsewhereOnLateLoss(QGuiApplication &app)
{
    static LateFocusLoss filter;
    if (app.nativeInterface<QNativeInterface::QX11Application>())
        app.installNativeEventFilter(&filter);
}

} // namespace ui

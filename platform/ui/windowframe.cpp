#include "platform/ui/windowframe.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace ui {

namespace {

// How long the window manager may take to answer. It answers at once when it does, but on a busy
// computer it can be kept from running for longer than a moment; a window placed without the
// answer is moved once framed. Only the windows shown before any is framed are asked.
constexpr int AnswerTime = 2000;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto answer = reply(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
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

} // namespace

QMargins announcedFrameMargins(QWindow *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window || !window->handle())
        return {};
    xcb_connection_t *connection = x11->connection();
    const auto xWindow = xcb_window_t(window->winId());
    const auto geometry = reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xWindow), nullptr));
    if (!geometry)
        return {};
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (!property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024).contains(request))
        return {};

    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xWindow;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // The answer is a property the window manager sets on the window: left, right, top, bottom.
    const QDeadlineTimer deadline(AnswerTime);
    do {
        const QList<quint32> frame = property(connection, xWindow, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            const qreal ratio = window->devicePixelRatio();
            return QMargins(qRound(frame[0] / ratio), qRound(frame[2] / ratio), qRound(frame[1] / ratio), qRound(frame[3] / ratio));
        }
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return {};
}

} // namespace ui

/*
 * Talks to the X server over the connection Qt already holds, to set window properties and to read
 * or change geometry. Each public function fetches that connection first and gives its empty
 * answer when there is none, so callers need no platform check. Functions that only send end with
 * a flush, since xcb queues requests; waiting for a reply flushes by itself. Asking for winId()
 * creates the native window if Qt has not yet done so. Without xcb, stubs give the same empty
 * answers.
 */
#include "shell/platform/X11.h"

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <map>
#include <thread>

#ifdef SILA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#endif

namespace shell::x11 {

#ifdef SILA_HAVE_XCB

namespace {

// Null under any other Qt platform plugin. The connection stays Qt's: it must not be closed here.
xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// xcb hands over replies allocated with malloc, so they go back through free, not delete.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Costs a round trip to the server for a new name only; later calls read the map. The 0 asks the
// server to create an atom it does not know yet.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static std::map<std::string, xcb_atom_t> known;
    if (auto found = known.find(name); found != known.end()) return found->second;
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr),
        &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    known[name] = atom;
    return atom;
}

// A geometry reply also names the root window of the screen that the window is on.
xcb_window_t Root(xcb_connection_t* c, xcb_window_t window) {
    Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                             &std::free);
    return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

bool Active() { return Connection() != nullptr; }

void SkipTaskbar(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    // Qt keeps the states it finds on a window that is not shown yet and adds its own.
    const xcb_atom_t states[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // The 2 counts the atoms in `states` and has to change with that array.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), Atom(c, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

void SetIconName(QWidget& window, const QString& name) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The newer property takes UTF-8, the older one Latin-1, which cannot hold every character.
    // Lengths are in bytes: "é" counts 2 in the first and 1 in the second.
    const QByteArray utf8 = name.toUtf8(), latin1 = name.toLatin1();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_ICON_NAME"), Atom(c, "UTF8_STRING"), 8,
                        static_cast<uint32_t>(utf8.size()), utf8.constData());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(latin1.size()), latin1.constData());
    xcb_flush(c);
}

std::optional<QMargins> FrameExtents(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const auto read = [&]() -> std::optional<QMargins> {
        Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
            &std::free);
        // Four values of 32 bits make the 16 bytes; a property not set yet has format 0 and fails
        // here.
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        // The property's order is left, right, top, bottom: 4, 4, 24, 5 becomes QMargins(4, 24, 4,
        // 5).
        return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                        static_cast<int>(v[3]));  // left, top, right, bottom
    };
    if (auto known = read()) return known;
    // _NET_REQUEST_FRAME_EXTENTS: the window manager sets the property on a
    // window it has not framed yet.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with these masks because the window manager listens there; the
    // window meant is named inside the event.
    xcb_send_event(c, 0, Root(c, id), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    // Answered within a few milliseconds; a desktop without a window manager
    // never answers.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Each try asks the server anew, so no Qt event loop is needed. With no answer the caller
        // is blocked for at least 50 x 2 = 100 ms.
        if (auto answered = read()) return answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

std::optional<QSize> WindowSize(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return std::nullopt;
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, static_cast<xcb_window_t>(window.winId())), nullptr), &std::free);
    if (!geometry) return std::nullopt;
    return QSize(geometry->width, geometry->height);
}

std::optional<QSize> ScreenSize(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return std::nullopt;
    const xcb_window_t root = Root(c, static_cast<xcb_window_t>(window.winId()));
    // If the root was not found, this request fails too and the result is empty.
    Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr), &std::free);
    if (!geometry) return std::nullopt;
    return QSize(geometry->width, geometry->height);
}

bool MoveTo(QWidget& window, QPoint topLeft) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    // Values follow the order of the mask bits, x before y. A negative coordinate keeps its bits
    // in the cast, and the server reads them as signed again.
    const uint32_t values[] = {static_cast<uint32_t>(topLeft.x()), static_cast<uint32_t>(topLeft.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    xcb_flush(c);
    // True means the request was sent, not that the window has moved.
    return true;
}

#else  // not built with xcb

bool Active() { return false; }
void SkipTaskbar(QWidget&) {}
void SetIconName(QWidget&, const QString&) {}
std::optional<QMargins> FrameExtents(QWidget&) { return std::nullopt; }
std::optional<QSize> WindowSize(QWidget&) { return std::nullopt; }
std::optional<QSize> ScreenSize(QWidget&) { return std::nullopt; }
bool MoveTo(QWidget&, QPoint) { return false; }

#endif

}  // namespace shell::x11

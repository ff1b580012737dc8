/*
 * Asks the X server, over Qt's own connection, how large a frame the window manager puts round a
 * window, and writes the window's WM_NAME. The frame queries use xcb in two halves: an ask
 * function sends a request and returns a cookie, and a reader later trades the cookie for the
 * reply, so several requests can share one wait. The title goes through Xlib for its text
 * conversion. Nothing is kept between calls, atoms included.
 */
#include "X11Window.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <memory>

// Xlib last: its macros (None, Bool, Status...) would clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace toolkit {

namespace {

// How long the window manager may take to say how big its frame will be.
constexpr int kFrameExtentsWaitMs = 500;
// One try every 5 ms within 500 ms makes at most 100 tries.
constexpr int kPollMs = 5;

// Null before the application object exists and on platforms other than X11, so callers test it
// before they touch the connection.
QNativeInterface::QX11Application* x11() {
    return qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              : nullptr;
}

// An xcb reply is allocated with malloc and belongs to the caller, hence std::free as the deleter.
// A failed request gives null, which unique_ptr does not pass to the deleter.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atom(xcb_connection_t* c, xcb_intern_atom_cookie_t asked) {
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, asked, nullptr),
                                               &std::free);
    // The request lets the server create a name it does not know, so XCB_ATOM_NONE here means that
    // the request itself failed.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_query_tree_cookie_t asked) {
    const Owned<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, asked, nullptr), &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_get_property_cookie_t askSupported(xcb_connection_t* c, xcb_window_t root,
                                       xcb_atom_t supported) {
    // The length counts 32-bit units: up to 4096 atoms, or 16384 bytes.
    return xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
}

// Whether the window manager lists the atom in _NET_SUPPORTED on the root window.
bool supportedByWindowManager(xcb_connection_t* c, xcb_get_property_cookie_t asked,
                              xcb_atom_t wanted) {
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, asked, nullptr),
                                                &std::free);
    // A property that is not set still gets a reply, with format 0, so this test covers that case
    // as well as values that are not 32 bits wide.
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < n; ++i) {
        if (atoms[i] == wanted) {
            return true;
        }
    }
    return false;
}

xcb_get_property_cookie_t askFrameExtents(xcb_connection_t* c, xcb_window_t window,
                                          xcb_atom_t extents) {
    return xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
}

bool readFrameExtents(xcb_connection_t* c, xcb_get_property_cookie_t asked, QMargins* margins) {
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, asked, nullptr),
                                                &std::free);
    // Four 32-bit numbers make 16 bytes; with any other length margins stays untouched.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return false;
    }
    // QMargins takes left, top, right, bottom, so the middle two change places: a property of 1,
    // 3, 24, 2 becomes left 1, top 24, right 3, bottom 2.
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    *margins = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                        static_cast<int>(v[3]));
    return true;
}

}  // namespace

QMargins x11FrameExtents(const QWidget& window) {
    // internalWinId() only reports an existing native window, where winId() would create one.
    QNativeInterface::QX11Application* x = x11();
    if (x == nullptr || window.internalWinId() == 0) {
        return {};
    }
    xcb_connection_t* c = x->connection();
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    // Each question goes out before any answer is awaited: two waits for the X server, not six.
    const xcb_query_tree_cookie_t askedRoot = xcb_query_tree(c, id);
    const xcb_intern_atom_cookie_t askedRequest = askAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t askedExtents = askAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t askedSupported = askAtom(c, "_NET_SUPPORTED");
    const xcb_window_t root = rootOf(c, askedRoot);
    const xcb_atom_t request = atom(c, askedRequest);
    const xcb_atom_t extents = atom(c, askedExtents);
    const xcb_atom_t supported = atom(c, askedSupported);
    const xcb_get_property_cookie_t askedNow = askFrameExtents(c, id, extents);
    const bool rooted = root != XCB_WINDOW_NONE;
    // Without a root nothing is sent, and the empty cookie is never waited on because askable
    // tests rooted first.
    const xcb_get_property_cookie_t askedSupport =
        rooted ? askSupported(c, root, supported) : xcb_get_property_cookie_t{};
    // Both replies are taken before either result is acted on: a reply nobody collects would stay
    // queued in the connection.
    QMargins margins;
    const bool known = readFrameExtents(c, askedNow, &margins);
    const bool askable = rooted && supportedByWindowManager(c, askedSupport, request);
    if (known) {
        return margins;
    }
    if (!askable) {
        return {};
    }
    // The request goes to the root window with the substructure masks, which is how a window
    // manager gets to see it; message.window says which window is meant.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // Blocks the calling thread while it polls. Each try sends a fresh property request, so the
    // total can exceed 500 ms by the time the replies take.
    for (int waited = 0; waited < kFrameExtentsWaitMs; waited += kPollMs) {
        if (readFrameExtents(c, askFrameExtents(c, id, extents), &margins)) {
            return margins;
        }
        QThread::msleep(kPollMs);
    }
    return {};
}

bool x11FrameExtentsSet(const QWidget& window, QMargins* margins) {
    QNativeInterface::QX11Application* x = x11();
    if (x == nullptr || window.internalWinId() == 0) {
        return false;
    }
    xcb_connection_t* c = x->connection();
    // The property request needs the atom's value, so this takes two round trips to the server,
    // but it never polls.
    const xcb_atom_t extents = atom(c, askAtom(c, "_NET_FRAME_EXTENTS"));
    return readFrameExtents(
        c, askFrameExtents(c, static_cast<xcb_window_t>(window.internalWinId()), extents), margins);
}

void setX11WmName(const QWidget& window, const QString& title) {
    QNativeInterface::QX11Application* x = x11();
    if (x == nullptr || x->display() == nullptr || window.internalWinId() == 0) {
        return;
    }
    Display* display = x->display();
    QByteArray utf8 = title.toUtf8();
    char* list[] = {utf8.data()};
    XTextProperty text{};
    // Latin-1 titles become STRING, any other COMPOUND_TEXT; the conversion from UTF-8 does
    // not depend on the locale.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) < Success) {
        // Only negative results are failures. A positive one counts characters that could not be
        // converted, and such a title is still written.
        return;
    }
    // XSetWMName copies the text into its request, so the value can be freed at once; the flush
    // sends the request, as no reply is awaited here.
    XSetWMName(display, static_cast<::Window>(window.internalWinId()), &text);
    XFree(text.value);
    XFlush(display);
}

}  // namespace toolkit

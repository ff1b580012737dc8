/*
 * Talks to the X server over one xcb connection, held from constructor to destructor. The
 * constructor checks the pixel layout that grab relies on and subscribes to map events on the root
 * window. waitForWindow then drains those events and queries each mapped window for its process id
 * and size. Failed queries and reads come back as false or a null image, while a lost connection
 * during the wait throws.
 */
#include "XDisplay.h"

#include <poll.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// xcb hands over replies and events as malloc'ed blocks that the caller must free; a null reply
// stays null and is never passed to free.
template <typename T>
Reply<T> owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace

XDisplay::XDisplay() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to the X server at DISPLAY");
    }
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    auto screens = xcb_setup_roots_iterator(setup);
    // xcb_connect stored the screen number taken from DISPLAY, so the root watched is that
    // screen's.
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_screen_t* screen = screens.data;
    if (screen->root_depth != 24) {
        throw std::runtime_error("the X screen must have depth 24");
    }
    root_ = screen->root;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem != 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == 24 && formats.data->bits_per_pixel != 32) {
            throw std::runtime_error("the X screen must keep 24-bit pixels in 32 bits");
        }
    }

    const char* name = "_NET_WM_PID";
    // The 0 for only_if_exists makes the server create the atom if no client has used it yet, so
    // the probe can start before any such program.
    auto atom = owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!atom) {
        throw std::runtime_error("cannot look up the _NET_WM_PID atom");
    }
    pidAtom_ = atom->atom;

    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // Sends the event selection now; left in xcb's buffer, it could reach the server after a
    // program had already mapped its window.
    xcb_flush(connection_);
}

XDisplay::~XDisplay() {
    xcb_disconnect(connection_);
}

bool XDisplay::ownedBy(xcb_window_t window, pid_t pid) {
    auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // The request asks for one 32-bit unit, so a usable value is exactly 4 bytes; a missing
    // property or one of another type yields length 0.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return false;
    }
    std::uint32_t owner = 0;
    std::memcpy(&owner, xcb_get_property_value(reply.get()), sizeof owner);
    return owner == static_cast<std::uint32_t>(pid);
}

bool XDisplay::hasSize(xcb_window_t window, QSize size) {
    auto geometry =
        owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    return geometry && geometry->width == size.width() && geometry->height == size.height();
}

xcb_window_t XDisplay::waitForWindow(pid_t pid, QSize size, Clock::time_point deadline) {
    for (;;) {
        while (auto event = owned(xcb_poll_for_event(connection_))) {
            // The top bit only marks events sent by another client, so it is masked off.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                continue;
            }
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (ownedBy(map->window, pid) && hasSize(map->window, size)) {
                return map->window;
            }
        }
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("lost the connection to the X server");
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // Sleeps until the server sends something, but at most 100 ms, so the deadline and the
        // connection are rechecked regularly.
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
}

QImage XDisplay::grab(xcb_window_t window, QRect rect) {
    auto reply = owned(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                      static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
                      static_cast<std::uint16_t>(rect.width()),
                      static_cast<std::uint16_t>(rect.height()), ~0u),
        nullptr));
    // One 32-bit word per pixel, with no row padding: 595 x 423 needs 1,006,740 bytes.
    const auto bytes = static_cast<qsizetype>(rect.width()) * rect.height() * 4;
    if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) < bytes) {
        return {};
    }
    QImage image(rect.size(), QImage::Format_RGB32);
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply.get()));
    for (int y = 0; y < rect.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            // The top byte carries no colour at depth 24, so it is forced to opaque: 0x00123456
            // becomes 0xff123456.
            line[x] = 0xff000000u | (data[y * rect.width() + x] & 0x00ffffffu);
        }
    }
    return image;
}

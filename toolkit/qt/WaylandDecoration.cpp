#include "WaylandDecoration.h"

#include <wayland-client.h>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstring>

namespace toolkit {

namespace {

constexpr char kQtDecorationOff[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

bool tookOver = false;

void noteGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
                uint32_t /*version*/) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        *static_cast<bool*>(data) = true;
    }
}

void forgetGlobal(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

constexpr wl_registry_listener kListener{noteGlobal, forgetGlobal};

// Through a connection of its own, which lives only for the question: Qt keeps its
// connection to itself.
bool compositorDecorates() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

}  // namespace

void takeOverWaylandTitleBar() {
    // Only Qt's Wayland platform reads the variable; on X11 it changes nothing.
    if (!qEnvironmentVariableIsSet(kQtDecorationOff) &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv(kQtDecorationOff, "1");
        tookOver = true;
    }
}

bool windowDrawsOwnTitleBar() {
    static const bool own = tookOver &&
                            QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
                            !compositorDecorates();
    return own;
}

}  // namespace toolkit

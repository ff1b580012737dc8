#include "DisplayProbe.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstring>

namespace toolkit {

namespace {

QByteArray refusal;  // the X server's reason for refusing the probe, if it gave one

// libxcb writes an X server's reason for refusing a connection straight to standard error;
// this keeps it instead, for the program's one line about the display.
xcb_connection_t* connectKeepingTheReason() {
    int reason[2];
    const int savedStderr = dup(STDERR_FILENO);
    if (savedStderr < 0 || pipe2(reason, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (savedStderr >= 0) {
            close(savedStderr);
        }
        return xcb_connect(nullptr, nullptr);
    }
    dup2(reason[1], STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    close(reason[1]);
    char text[512];
    ssize_t n = 0;
    while ((n = read(reason[0], text, sizeof text)) > 0) {
        refusal.append(text, n);
    }
    close(reason[0]);
    refusal = refusal.simplified();
    return connection;
}

// Asked once: start-up asks twice, and each answer costs a connection to the X server.
bool x11Usable() {
    static const bool usable = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return false;
        }
        xcb_connection_t* connection = connectKeepingTheReason();
        const bool ok = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return ok;
    }();
    return usable;
}

bool waylandUsable() {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        return false;
    }
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

}  // namespace

bool displayUsable() {
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        return x11Usable() || waylandUsable();
    }
    for (const QByteArray& platform : platforms.split(';')) {
        const qsizetype options = platform.indexOf(':');
        const QByteArray name = options < 0 ? platform : platform.left(options);
        if (name == "xcb" ? x11Usable() : name.startsWith("wayland") ? waylandUsable() : true) {
            return true;
        }
    }
    return false;
}

QByteArray x11Refusal() {
    return refusal;
}

void preferUsableDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !x11Usable() && waylandUsable()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
}

}  // namespace toolkit

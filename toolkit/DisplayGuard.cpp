/*
 * Puts a message handler in Qt's place for as long as a guard lives. A fatal message ends the
 * process there, messages of the qt.qpa. categories are dropped, and the rest go on to the handler
 * that was installed before, which the destructor puts back.
 */
#include "DisplayGuard.h"

#include <unistd.h>
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace toolkit {

namespace {

// Shared by all guards, so only one may live at a time: a second would store onStartupMessage
// here, which would then call itself without end.
QtMessageHandler previous = nullptr;

void onStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "Cannot open a display (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"): the game "
                     "needs a running X11 or Wayland desktop.\n",
                     display.constData(), wayland.constData());
        // _exit runs no destructors or exit handlers and flushes no streams, hence the flush
        // first.
        std::fflush(stderr);
        _exit(1);
    }
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0) {
        return;  // the plugins' own reasons; the line above says what the user needs
    }
    previous(type, context, text);
}

}  // namespace

DisplayGuard::DisplayGuard() {
    previous = qInstallMessageHandler(onStartupMessage);
}

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previous);
}

}  // namespace toolkit

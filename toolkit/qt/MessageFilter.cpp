#include "MessageFilter.h"

#include <unistd.h>
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

#include "DisplayProbe.h"

namespace toolkit {

namespace {

QtMessageHandler previous = nullptr;
bool openingDisplay = false;

}  // namespace

void exitForWantOfADisplay() {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray refusal = x11Refusal();
    std::fprintf(stderr,
                 "Cannot open a display (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"): the game needs "
                 "a running X11 or Wayland desktop.%s%s\n",
                 display.constData(), wayland.constData(),
                 refusal.isEmpty() ? "" : " The X server said: ", refusal.constData());
    std::fflush(stderr);
    _exit(1);
}

namespace {

bool isChatter(const QMessageLogContext& context, const QString& text) {
    const bool displayPlugin =
        context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0;
    return (openingDisplay && displayPlugin) ||
           text.startsWith(QLatin1String("PulseAudioService:")) ||
           text.startsWith(QLatin1String("\"Stream error:"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && openingDisplay) {
        exitForWantOfADisplay();
    }
    if (type != QtFatalMsg && isChatter(context, text)) {
        return;
    }
    previous(type, context, text);
}

}  // namespace

void installMessageFilter() {
    if (previous == nullptr) {
        previous = qInstallMessageHandler(filter);
    }
}

OpeningDisplay::OpeningDisplay() {
    installMessageFilter();
    openingDisplay = true;
}

OpeningDisplay::~OpeningDisplay() {
    openingDisplay = false;
}

}  // namespace toolkit

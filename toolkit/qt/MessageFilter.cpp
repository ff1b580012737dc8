/*
 * Sits between Qt and the message handler installed before it. While an OpeningDisplay lives,
 * messages that are not fatal collect in a list guarded by a mutex; a fatal one, or an application
 * without screens, turns that list into one line on standard error and ends the process. When the
 * object is destroyed, the list is replayed through the earlier handler without the chatter. At
 * other times messages go straight through, less the sound chatter.
 */
#include "MessageFilter.h"

#include <unistd.h>
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <mutex>
#include <vector>

#include "DisplayProbe.h"
#include "PlatformFailure.h"

namespace toolkit {

namespace {

QtMessageHandler previous = nullptr;

// While the display opens: what Qt says is kept, to say why if it fails, and passed on once it
// has opened (but the display plugins' own chatter).
// The context's strings are copied: a plugin that failed to start may be unloaded, and its
// literals with it.
struct Kept {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// constData() of a null QByteArray points to an empty string, so a context field that Qt left null
// is made null again here.
const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}
std::mutex keptMutex;
bool openingDisplay = false;
std::vector<Kept> kept;

bool isDisplayPlugin(const QByteArray& category) {
    return category.startsWith("qt.qpa.");
}

bool isChatter(const QString& text) {
    return text.startsWith(QLatin1String("PulseAudioService:")) ||
           text.startsWith(QLatin1String("\"Stream error:"));
}

[[noreturn]] void exitForPlatformFailure(const QString& fatal) {
    PlatformTalk said;
    {
        const std::lock_guard lock(keptMutex);
        for (const Kept& k : kept) {
            (k.category == "qt.qpa.plugin" ? said.pluginLines : said.otherLines) << k.text;
        }
    }
    const QString line = platformFailure(qgetenv("QT_QPA_PLATFORM"), said, fatal);
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    // _exit() runs no exit handlers or static destructors and flushes no stdio buffers, hence the
    // fflush() before it.
    _exit(1);
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::unique_lock lock(keptMutex);
        if (openingDisplay) {
            if (type != QtFatalMsg) {
                kept.push_back({type, QByteArray(context.file), context.line,
                                QByteArray(context.function), QByteArray(context.category), text});
                return;
            }
            // exitForPlatformFailure() takes keptMutex itself, and a std::mutex locked twice by
            // one thread can deadlock.
            lock.unlock();
            exitForPlatformFailure(text);
        }
    }
    if (type != QtFatalMsg && isChatter(text)) {
        return;
    }
    previous(type, context, text);
}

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

void installMessageFilter() {
    // Installed twice, filter would get itself back as the previous handler and call itself
    // without end.
    if (previous == nullptr) {
        previous = qInstallMessageHandler(filter);
    }
}

OpeningDisplay::OpeningDisplay() {
    installMessageFilter();
    const std::lock_guard lock(keptMutex);
    openingDisplay = true;
}

void OpeningDisplay::applicationMade() const {
    if (QGuiApplication::screens().isEmpty()) {
        exitForPlatformFailure({});
    }
}

OpeningDisplay::~OpeningDisplay() {
    std::vector<Kept> said;
    {
        const std::lock_guard lock(keptMutex);
        // Cleared under the same lock as the swap, so a message from another thread is either
        // replayed below or passed straight on, not left behind in kept.
        openingDisplay = false;
        // The replay runs unlocked, as anything the earlier handler logs may come back to filter,
        // which takes this lock.
        said.swap(kept);
    }
    for (const Kept& k : said) {
        if (!isDisplayPlugin(k.category) && !isChatter(k.text)) {
            const QMessageLogContext context(orNull(k.file), k.line, orNull(k.function),
                                             orNull(k.category));
            previous(k.type, context, k.text);
        }
    }
}

}  // namespace toolkit

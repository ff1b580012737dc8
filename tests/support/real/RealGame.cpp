/*
 * Runs the game as a child process and handles it from outside: the mouse through xdotool, the
 * picture through screen grabs, its memory through /proc and its messages through two output
 * files. start() launches it and waits for the window id that clicks, grabs and closeWindow()
 * need; launch() alone does not look for it. Points and rectangles are relative to that window.
 * xdotool gets the same environment as the game, so that both use the same display.
 */
#include "RealGame.h"

#include <xcb/xcb.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <QGuiApplication>
#include <QScreen>
#include <cstring>

#include "ChildOfTest.h"
#include "GameFacts.h"
#include "Xdotool.h"

namespace {

// The middle of a slot, which no other slot overlaps.
QRect slotMiddle(int k) {
    // Trims 10 pixels left and right and 5 at the top and bottom.
    return RealGame::slotBox(k).adjusted(10, 5, -10, -5);
}

}  // namespace

// The icons that the window gives the desktop (_NET_WM_ICON), by their sizes.
std::map<int, QImage> windowIcons(const QString& windowId) {
    // Returns an empty map when the display cannot be reached or the window has no such property.
    // The display is that of the test process, not one from a RealGame's environment.
    std::map<int, QImage> icons;
    xcb_connection_t* x = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    if (xcb_connection_has_error(x) == 0) {
        const char name[] = "_NET_WM_ICON";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, std::strlen(name), name), nullptr);
        xcb_get_property_reply_t* reply =
            atom ? xcb_get_property_reply(x,
                                          xcb_get_property(x, 0, windowId.toUInt(), atom->atom,
                                                           XCB_ATOM_CARDINAL, 0, 1u << 20),
                                          nullptr)
                 : nullptr;
        if (reply != nullptr && reply->format == 32) {
            const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply));
            const int n = xcb_get_property_value_length(reply) / 4;
            // The property is a run of icons, each with its width, its height and then its pixels:
            // a 16 by 16 icon takes 2 + 256 values, so the next begins 258 further on. A size that
            // is not positive, or that reaches past the end, stops the reading and keeps the icons
            // found so far.
            for (int at = 0; at + 2 <= n;) {
                const int w = static_cast<int>(v[at]), h = static_cast<int>(v[at + 1]);
                if (w <= 0 || h <= 0 || at + 2 + w * h > n) {
                    break;
                }
                QImage icon(w, h, QImage::Format_ARGB32);
                // One copy is enough, because rows of 4-byte pixels have no padding in a QImage.
                std::memcpy(icon.bits(), v + at + 2, static_cast<std::size_t>(w * h) * 4);
                // Keyed by width alone: a later icon of the same width replaces the earlier one.
                icons[w] = icon;
                at += 2 + w * h;
            }
        }
        std::free(reply);
        std::free(atom);
    }
    xcb_disconnect(x);
    return icons;
}

// An empty platform removes the variable, so that Qt in the game picks its platform itself and
// does not inherit the test's choice.
RealGame::RealGame(QProcessEnvironment env, const QString& platform) : env_(std::move(env)) {
    if (platform.isEmpty()) {
        env_.remove(QStringLiteral("QT_QPA_PLATFORM"));
    } else {
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    process_.setProcessEnvironment(env_);
    endWithTest(process_);
    // Files rather than pipes let said() read the whole output at any time, also while the game
    // runs.
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("out")));
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("err")));
}

RealGame::~RealGame() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

// A null part means the whole window. The grab goes through the test's own Qt application, which
// must therefore be on the game's display. The result is RGB32, the format that shows() compares
// in.
QImage RealGame::grab(const QRect& part) const {
    const WId window = windowId_.toULongLong();
    QScreen* const screen = QGuiApplication::primaryScreen();
    return (part.isNull()
                ? screen->grabWindow(window)
                : screen->grabWindow(window, part.x(), part.y(), part.width(), part.height()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void RealGame::click(QPoint at) const {
    xdotool({"mousemove", "--window", windowId_, QString::number(at.x()), QString::number(at.y()),
             "click", "1"});
}

// Press, move and release go in a single xdotool call, so the button is not left down between two
// calls.
void RealGame::drag(QPoint from, QPoint to) const {
    xdotool({"mousemove", "--window", windowId_, QString::number(from.x()),
             QString::number(from.y()), "mousedown", "1", "mousemove", "--window", windowId_,
             QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
}

void RealGame::clickSlot(int k) const {
    click(slotBox(k).center());
}

void RealGame::clickPause() const {
    click(facts::component(QStringLiteral("PauseButton")).box.center());
}

QRect RealGame::slotBox(int k) {
    return facts::component(QString::fromLatin1(facts::slot(k).picture)).box;
}

// Cuts the same area from the shot and from the frame: for a box at (200, 100) the shot is read
// from (210, 105) and the frame from (10, 5). The shot must be RGB32 like the converted frame,
// since images of different formats compare as unequal.
bool RealGame::shows(const QImage& shot, int k, const QImage& frame) {
    const QRect middle = slotMiddle(k);
    const QImage seen = shot.copy(middle);
    const QImage expected =
        frame.convertToFormat(QImage::Format_RGB32).copy(middle.translated(-slotBox(k).topLeft()));
    return seen == expected;
}

bool RealGame::launch(QString* why, const QStringList& wrapper) {
    if (wrapper.isEmpty()) {
        process_.start(QStringLiteral(GAME_PROGRAM), {});
    } else {
        // The wrapper's first entry is the program to run and the game's path becomes its last
        // argument: {"nice", "-n", "5"} runs the game as "nice -n 5 game".
        process_.start(wrapper.first(), wrapper.mid(1) << QStringLiteral(GAME_PROGRAM));
    }
    if (!process_.waitForStarted()) {
        *why = QStringLiteral("the game did not start");
        return false;
    }
    return true;
}

bool RealGame::start(QString* why, const QStringList& wrapper, int windowTimeoutMs) {
    if (!launch(why, wrapper)) {
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Ends at the first window id, at the timeout or when the process has gone, so a game that
    // dies at startup does not cost the full wait.
    while (windowId_.isEmpty() && waited.elapsed() < windowTimeoutMs && running()) {
        windowId_ = xdo::windowOf(process_.processId(), env_);
        if (windowId_.isEmpty()) {
            QTest::qWait(100);
        }
    }
    if (windowId_.isEmpty()) {
        *why = QStringLiteral("no window of the game appeared; it said: ") +
               QString::fromLocal8Bit(said());
        return false;
    }
    QTest::qWait(300);  // let it paint
    return true;
}

QByteArray RealGame::said() const {
    QByteArray text;
    // Standard output comes first and standard error after it, whatever order they were written
    // in. A file that cannot be opened is passed over.
    for (const char* name : {"out", "err"}) {
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::ReadOnly)) {
            text += file.readAll();
        }
    }
    return text;
}

QString RealGame::xdotool(const QStringList& arguments) const {
    return xdo::output(arguments, env_);
}

std::unique_ptr<QProcess> RealGame::startXdotoolScript(const QStringList& lines) const {
    return xdo::startScript(lines, env_);
}

bool RealGame::xdotoolScript(const QStringList& lines, int timeoutMs) const {
    return xdo::script(lines, timeoutMs, env_);
}

// For window 123, the point (40, 50) and a delay of 12 this gives "mousemove --window 123 40 50
// click --delay 12 1", where the last 1 is the left button.
QString RealGame::clickLine(QPoint at, int delayMs) const {
    return QStringLiteral("mousemove --window %1 %2 %3 click --delay %4 1")
        .arg(windowId_)
        .arg(at.x())
        .arg(at.y())
        .arg(delayMs);
}

// Gives 0 when the process has gone or its status has no such line, so a caller must not take 0
// for a measurement.
long RealGame::residentKiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(process_.processId()));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // From "VmRSS:   51200 kB" this drops the six characters of the key, trims the blanks
            // and takes 51200.
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

// Asks the game to close as a window manager would, by a WM_DELETE_WINDOW message, so the game can
// run its own closing code. True means that the X server has handled the request, not that the
// game has ended; the test has to wait for that itself.
bool RealGame::closeWindow() const {
    const QByteArray display = env_.value(QStringLiteral("DISPLAY")).toLocal8Bit();
    xcb_connection_t* x = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(x) != 0) {
        // xcb_connect() returns an object even when it fails, and that has to be released too.
        xcb_disconnect(x);
        return false;
    }
    const auto atom = [x](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = windowId_.toUInt();
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask, the server delivers the message to the client that created the
    // window, which is the game.
    xcb_send_event(x, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // A round trip, so that the server has sent the message on before this connection goes:
    // requests still unread when a client disconnects may be dropped.
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const bool sent = reply != nullptr;
    std::free(reply);
    xcb_disconnect(x);
    return sent;
}

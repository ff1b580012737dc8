/*
 * Brings up a private X server with one window manager or compositor on it, runs tools there, and
 * compares screenshots with the generated pictures pixel by pixel. start() must succeed first: it
 * sets the display name, and for Weston the socket name, that environment() puts into the
 * variables of the manager, of the tools behind run() and of screenshot(). The functions after the
 * class take images alone: findClientArea() yields the origin that showsLayout() then checks the
 * gun and the slots against. Colours are compared with the alpha byte forced to opaque, since
 * RGB32 pixels carry no meaningful alpha.
 */
#include "DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "ChildOfTest.h"
#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "Xdotool.h"

namespace {

constexpr QRgb kBlue = facts::kWindowColour;

QPoint gunPlace() {
    return facts::component(QStringLiteral("BaxAll")).box.topLeft();
}

// Polls through qWait(), so the test's own Qt events are still handled meanwhile. The time spent
// inside condition is not counted: a timeout of 10000 means 200 pauses of 50 ms plus however long
// the checks take. The check after the loop covers the last pause.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) {
            return true;
        }
        QTest::qWait(50);
    }
    return condition();
}

// Reads scan lines as QRgb, so both images must have 32 bits per pixel. A part that would stick
// out of the shot counts as no match, which also keeps the reads inside the image.
bool matchesAt(const QImage& shot, const QImage& part, QPoint at) {
    if (!shot.rect().contains(QRect(at, part.size()))) {
        return false;
    }
    for (int y = 0; y < part.height(); ++y) {
        const auto* seen = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
        const auto* want = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((seen[x] | 0xff000000) != (want[x] | 0xff000000)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// This body runs before the members are destroyed, so the managers can still reach the X server
// while they shut down. Of the members, runtime_ is declared first and so goes last, after the
// programs that keep their sockets and logs in it.
DesktopSession::~DesktopSession() {
    // The compositor or window manager, newest first; the X server goes after them.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& p = **it;
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished();
            }
        }
    }
}

bool DesktopSession::startProcess(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& env, QString* why) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    // The log is named after the last part of the path, so /usr/bin/weston would write weston.log.
    p->setStandardErrorFile(runtime_.filePath(program.section('/', -1) + ".log"));
    endWithTest(*p);  // a window manager or compositor of an aborted test goes with it
    p->start(program, arguments);
    if (!p->waitForStarted()) {
        *why = program + " did not start";
        return false;
    }
    // Kept only once it has started; on the failure path above, the unique_ptr disposes of it.
    processes_.push_back(std::move(p));
    return true;
}

bool DesktopSession::start(Kind kind, QSize screen, QString* why) {
    if (!runtime_.isValid()) {
        *why = QStringLiteral("no private directory");
        return false;
    }
    // XDG_RUNTIME_DIR is expected to be open to its owner alone, and environment() hands out this
    // directory as such.
    QFile::setPermissions(runtime_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::string failure;
    if (!xvfb_.start(
            &failure,
            {.width = screen.width(), .height = screen.height(), .screens = 1, .cookies = {}})) {
        *why = QString::fromStdString(failure);
        return false;
    }
    // Must be set before the first call of environment() below, or the manager would get an empty
    // DISPLAY.
    display_ = QString::fromStdString(xvfb_.name());

    if (kind == Kind::Openbox || kind == Kind::Fluxbox) {
        const QString manager =
            kind == Kind::Openbox ? QStringLiteral("openbox") : QStringLiteral("fluxbox");
        if (!startProcess(manager, {}, environment(), why)) {
            return false;
        }
        // Up once it has taken the root window, which it says in _NET_SUPPORTING_WM_CHECK.
        if (!waitFor(
                [this] {
                    // xprop prints "window id" when the property holds a window; while it is
                    // unset, the output lacks these words and the poll goes on.
                    return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
                        .contains("window id");
                },
                10000)) {
            *why = manager + QStringLiteral(" did not take the screen");
            return false;
        }
        return true;
    }
    waylandSocket_ = QStringLiteral("wayland-test");
    // The backend is named outright because environment() already sets WAYLAND_DISPLAY to the
    // socket that Weston itself is about to create. The output is 1200 by 900 whatever screen
    // says, so a smaller X screen cuts it off. An idle time of 0 keeps Weston from blanking while
    // no input comes.
    if (!startProcess(QStringLiteral("weston"),
                      {"--backend=x11-backend.so", "--width=1200", "--height=900",
                       "--socket=" + waylandSocket_, "--idle-time=0"},
                      environment(), why)) {
        return false;
    }
    // Up once its output window is mapped on the X server and its socket listens.
    if (!waitFor(
            [this] {
                // The file test comes first as it is cheap; xdotool is run only once the socket
                // exists.
                return QFile::exists(runtime_.filePath(waylandSocket_)) &&
                       !xdo::output({"search", "--onlyvisible", "--class", "weston"}, environment())
                            .isEmpty();
            },
            15000)) {
        *why = QStringLiteral("weston did not start");
        return false;
    }
    QTest::qWait(1000);  // its shell draws the panel and the background
    return true;
}

// Begins with the test's own environment and overrides what would lead a program to the user's
// desktop. The pairs in extra go in last, so they can replace any of these settings.
QProcessEnvironment DesktopSession::environment(const QStringList& extra) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("HOME"), runtime_.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(kNoDBus));
    // The platform chosen for the test's own Qt must not decide the one that a Qt program started
    // here uses.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (waylandSocket_.isEmpty()) {
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    } else {
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket_);
    }
    for (const QString& pair : extra) {
        // Splits at the first equals sign: "A=b=c" sets A to "b=c".
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    }
    return env;
}

QString DesktopSession::run(const QString& tool, const QStringList& arguments,
                            const QStringList& extraEnvironment) const {
    // A tool that fails to start or prints nothing gives an empty string, the same as no result.
    // One still running after 20 seconds is killed when p goes out of scope.
    QProcess p;
    p.setProcessEnvironment(environment(extraEnvironment));
    p.start(tool, arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QImage DesktopSession::screenshot() const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("import"), {"-window", "root", "png:-"});
    p.waitForFinished(20000);
    // Converted to RGB32 because matchesAt() reads 32-bit pixels. If import fails, the image is
    // null, and nothing matches in it.
    return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Looks for one telling pixel of the gun and compares the whole picture only where that pixel's
// colour turns up. A blue pixel would not do, as it would match all over the window's ground. The
// picture must hold at least one pixel that is not blue.
QPoint findClientArea(const QImage& shot) {
    static const QImage gun = generatedPicture(facts::kShotPicture[0]);
    // The first pixel of the gun that is not the blue ground anchors the search.
    QPoint anchor(-1, -1);
    for (int y = 0; y < gun.height() && anchor.x() < 0; ++y) {
        for (int x = 0; x < gun.width(); ++x) {
            if ((gun.pixel(x, y) | 0xff000000) != kBlue) {
                anchor = {x, y};
                break;
            }
        }
    }
    const QRgb key = gun.pixel(anchor) | 0xff000000;
    // Starting at the anchor's own offset leaves out places where the gun's corner would lie above
    // or left of the shot.
    for (int y = anchor.y(); y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = anchor.x(); x < shot.width(); ++x) {
            if ((line[x] | 0xff000000) == key && matchesAt(shot, gun, QPoint(x, y) - anchor)) {
                // Steps back from the pixel to the gun's corner, then to the client area: a corner
                // found at (356, 393), with the gun's place at (156, 293), gives (200, 100).
                return QPoint(x, y) - anchor - gunPlace();
            }
        }
    }
    return {};
}

bool showsLayout(const QImage& shot, QPoint origin, QString* why) {
    if (!matchesAt(shot, generatedPicture(facts::kShotPicture[0]), origin + gunPlace())) {
        *why = QStringLiteral("the gun is not at its place");
        return false;
    }
    // Built at the first call that gets this far and kept for later ones, as showsLayout() may be
    // called repeatedly.
    static const auto frames = [] {
        std::vector<QImage> all;
        for (int n = 1; n <= facts::kStorePictures; ++n) {
            all.push_back(generatedPicture(QStringLiteral("Image%1").arg(n)));
        }
        return all;
    }();
    for (int k = 1; k <= facts::kSlotCount; ++k) {
        // The middle of the slot, which no other slot overlaps.
        const QRect box = RealGame::slotBox(k);
        const QRect middle = box.adjusted(10, 5, -10, -5);
        bool found = false;
        for (const QImage& frame : frames) {
            // The same part is cut from the frame as is looked at on screen: for a slot box at
            // (30, 40) the middle starts at (40, 45), so the frame is copied from (10, 5) and
            // compared at origin + (40, 45).
            found = found || matchesAt(shot, frame.copy(middle.translated(-box.topLeft())),
                                       origin + middle.topLeft());
        }
        if (!found) {
            *why = QStringLiteral("slot %1 shows none of the target frames").arg(k);
            return false;
        }
    }
    return true;
}

// A rect that reaches outside the shot is not blue. The loops include bottom() and right(), which
// in a QRect are the last row and column inside it.
bool allBlue(const QImage& shot, const QRect& rect) {
    if (!shot.rect().contains(rect)) {
        return false;
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if ((shot.pixel(x, y) | 0xff000000) != kBlue) {
                return false;
            }
        }
    }
    return true;
}

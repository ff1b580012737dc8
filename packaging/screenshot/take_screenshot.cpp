// Takes the picture of the real game in the middle of play: runs the program in the X server
// of DISPLAY, waits until a head is at full height while other heads are up, clicks it as a
// player would, and saves the window once it shows the splat with heads still up. With a
// scale (2 or 3), the game runs on a screen scaled by it, on an X server of the tool's own
// large enough for the window, and the picture is in the screen's own pixels.
//   take_screenshot [--scale N] <output.png>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PrivateServers.h"
#include "RealGame.h"

namespace {

constexpr int kHeadsUpWanted = 2;   // besides the one that is hit
constexpr int kTimeoutMs = 120000;  // slots that have risen keep cycling, so heads get plenty

int scale = 1;

QRect scaled(const QRect& r) {
    return {r.topLeft() * scale, r.size() * scale};
}

// A store frame as the screen's scale shows it.
QImage frame(int n) {
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QImage(QStringLiteral(":/assets/Image%1%2.bmp").arg(n).arg(suffix))
        .convertToFormat(QImage::Format_RGB32);
}

// The frame in the slot's middle, which no other slot overlaps.
bool shows(const QImage& shot, int k, const QImage& frame) {
    const QRect box = RealGame::slotBox(k);
    const QRect middle = box.adjusted(10, 5, -10, -5);
    return shot.copy(scaled(middle)) == frame.copy(scaled(middle.translated(-box.topLeft())));
}

bool showsAny(const QImage& shot, int k, const QList<QImage>& frames) {
    return std::any_of(frames.begin(), frames.end(),
                       [&](const QImage& f) { return shows(shot, k, f); });
}

// The first slot showing one of the frames, or 0.
int firstShowing(const QImage& shot, const QList<QImage>& frames) {
    for (int k = 1; k <= 12; ++k) {
        if (showsAny(shot, k, frames)) {
            return k;
        }
    }
    return 0;
}

int countShowing(const QImage& shot, const QList<QImage>& frames, int except) {
    int count = 0;
    for (int k = 1; k <= 12; ++k) {
        count += k != except && showsAny(shot, k, frames);
    }
    return count;
}

int fail(const QString& why) {
    std::fprintf(stderr, "take_screenshot: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--scale") == 0) {
        scale = std::atoi(argv[2]);
    }
    const bool usage = argc == 2 || (argc == 4 && (scale == 2 || scale == 3));
    // Before the application, which joins the display.
    PrivateDisplay display;
    if (usage && scale > 1) {
        std::string why;
        if (!display.start(
                &why,
                {.width = 1024 * scale, .height = 768 * scale, .screens = 1, .cookies = {}})) {
            return fail(QString::fromStdString(why));
        }
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoDBus, 1);  // or libdbus starts a bus that stays
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    QGuiApplication app(argc, argv);
    if (!usage) {
        return fail(QStringLiteral("usage: take_screenshot [--scale 2|3] <output.png>"));
    }
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);
    const QList<QImage> fullHeight = {frame(8), frame(9)};
    const QList<QImage> headsUp = {frame(6), frame(7), frame(8), frame(9)};
    const QList<QImage> splat = {frame(11), frame(12)};

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (scale > 1) {
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    }
    RealGame game(env);
    QString why;
    if (!game.start(&why)) {
        return fail(why);
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTimeoutMs) {
        const QImage shot = game.grab();
        const int k = firstShowing(shot, fullHeight);
        if (k == 0 || countShowing(shot, headsUp, k) < kHeadsUpWanted) {
            QTest::qWait(30);
            continue;
        }
        game.click(RealGame::slotBox(k).center() * scale);
        QElapsedTimer splatClock;
        splatClock.start();
        while (splatClock.elapsed() < 1500) {  // the splat's first frames, a step of 300 ms each
            const QImage after = game.grab();
            if (showsAny(after, k, splat) && countShowing(after, headsUp, k) >= kHeadsUpWanted) {
                if (!after.save(output, "png")) {
                    return fail(QStringLiteral("cannot write %1").arg(output));
                }
                std::printf("slot %d splatting, written to %s\n", k, qPrintable(output));
                return 0;
            }
            QTest::qWait(30);
        }
    }
    return fail(QStringLiteral("no splat with %1 heads up within %2 s")
                    .arg(kHeadsUpWanted)
                    .arg(kTimeoutMs / 1000));
}

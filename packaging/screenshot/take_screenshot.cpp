// Takes the picture of the real game in the middle of play: runs the program in the X server
// of DISPLAY, waits until a head is at full height while other heads are up, clicks it as a
// player would, and saves the window once it shows the splat with heads still up.
//   take_screenshot <output.png>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "RealGame.h"

namespace {

constexpr int kHeadsUpWanted = 2;   // besides the one that is hit
constexpr int kTimeoutMs = 120000;  // slots that have risen keep cycling, so heads get plenty

QImage frame(int n) {
    return QImage(QStringLiteral(":/assets/Image%1.bmp").arg(n));
}

bool showsAny(const QImage& shot, int k, const QList<QImage>& frames) {
    return std::any_of(frames.begin(), frames.end(),
                       [&](const QImage& f) { return RealGame::shows(shot, k, f); });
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
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        return fail(QStringLiteral("usage: take_screenshot <output.png>"));
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QList<QImage> fullHeight = {frame(8), frame(9)};
    const QList<QImage> headsUp = {frame(6), frame(7), frame(8), frame(9)};
    const QList<QImage> splat = {frame(11), frame(12)};

    RealGame game;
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
        game.clickSlot(k);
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

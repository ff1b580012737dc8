/*
 * Prepares what a test needs to play the game: its environment, and xdotool scripts of clicks,
 * which are returned as lines and not run here. The click lines carry the game's window id, so the
 * RealGame must have found its window first. Random values come from the caller's generator, so
 * the same state of it gives the same script.
 */
#include "Play.h"

#include "GameFacts.h"
#include "RealGame.h"

QPoint slotMiddle(int k) {
    return RealGame::slotBox(k).topLeft() + QPoint(50, 37);
}

QProcessEnvironment gameEnvironment(const QString& runtimeDir, const QString& soundServer) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("PULSE_SERVER"), soundServer);
    return env;
}

QStringList storm(const RealGame& game, int clicks, int delayMs, std::mt19937& rng) {
    std::uniform_int_distribution<int> dx(-30, 30);
    std::uniform_int_distribution<int> dy(-20, 20);
    QStringList lines;
    for (int i = 0; i < clicks; ++i) {
        // Drawn before the call, as C++ leaves open which of two arguments is evaluated first, and
        // the script would then depend on the compiler.
        const int x = dx(rng);
        lines << game.clickLine(slotMiddle(i % facts::kSlotCount + 1) + QPoint(x, dy(rng)),
                                delayMs);
    }
    return lines;
}

QStringList randomClicks(const RealGame& game, int seconds, std::mt19937& rng) {
    std::uniform_int_distribution<int> roll(0, 99);
    const QRect client = facts::kClientArea;
    std::uniform_int_distribution<int> slot(1, facts::kSlotCount);
    std::uniform_int_distribution<int> wait(100, 1000);
    std::uniform_int_distribution<int> anyX(client.left(), client.right());
    std::uniform_int_distribution<int> anyY(client.top(), client.bottom());
    QStringList lines;
    // Adds up the pauses alone, so the last one may run up to a second past the time asked for.
    for (int waited = 0; waited < seconds * 1000;) {
        const int r = roll(rng);
        // Of 100 rolls, 75 go to a slot, 20 anywhere and 5 to the pause button.
        if (r < 75) {
            // Cut to the client area, so that no click falls outside the window.
            const QRect box = RealGame::slotBox(slot(rng)) & client;
            const int x = std::uniform_int_distribution<int>(box.left(), box.right())(rng);
            lines << game.clickLine(
                {x, std::uniform_int_distribution<int>(box.top(), box.bottom())(rng)});
        } else if (r < 95) {
            const int x = anyX(rng);
            lines << game.clickLine({x, anyY(rng)});
        } else {
            lines << game.clickLine(facts::component(QStringLiteral("PauseButton")).box.center());
        }
        const int ms = wait(rng);
        lines << QStringLiteral("sleep %1").arg(ms / 1000.0, 0, 'f', 3);
        waited += ms;
    }
    return lines;
}

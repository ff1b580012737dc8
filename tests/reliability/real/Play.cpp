/*
 * Gives slot positions in the game's window, the environment to run the game in, and scripted
 * clicks that visit the slots in turn.
 */
#include "Play.h"

#include "GameProcess.h"

QRect slotBox(int k) {
    static constexpr QPoint kPlaces[12] = {{-2, 0},   {96, 0},   {196, 0},  {296, 0},
                                           {396, 0},  {496, 0},  {0, 74},   {100, 74},
                                           {200, 74}, {300, 74}, {400, 74}, {496, 74}};
    return QRect(kPlaces[k - 1], QSize(100, 75));
}

QPoint slotMiddle(int k) {
    return slotBox(k).topLeft() + QPoint(50, 37);
}

QProcessEnvironment gameEnvironment(const QString& runtimeDir, const QString& soundServer) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("PULSE_SERVER"), soundServer);
    return env;
}

QStringList storm(const GameProcess& game, int clicks, int delayMs, std::mt19937& rng) {
    // Added to a slot's middle, these stay inside its box: 20 to 80 of 100 across, 17 to 57 of 75
    // down.
    std::uniform_int_distribution<int> dx(-30, 30);
    std::uniform_int_distribution<int> dy(-20, 20);
    QStringList lines;
    for (int i = 0; i < clicks; ++i) {
        // Drawn in its own statement, since argument evaluation order is unspecified and could
        // swap the two draws.
        const int x = dx(rng);
        lines << game.clickLine(slotMiddle(i % 12 + 1) + QPoint(x, dy(rng)), delayMs);
    }
    return lines;
}

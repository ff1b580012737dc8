#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <random>

class RealGame;

// The middle of slot k, where no other slot overlaps it.
QPoint slotMiddle(int k);

// The game's environment for a test: the test's own display, a private runtime directory,
// and the sound server at soundServer (an address that names no server for a silent game).
QProcessEnvironment gameEnvironment(const QString& runtimeDir, const QString& soundServer);

// An xdotool script of a player's clicks for about the given time: mostly on the slots, at
// times anywhere in the window or on the pause button, with pauses of a tenth of a second to
// a second between them.
QStringList randomClicks(const RealGame& game, int seconds, std::mt19937& rng);

// An xdotool script of clicks on the middles of all twelve slots in turn, at random points
// near them, delayMs apart: a player clicking as fast as the mouse allows.
QStringList storm(const RealGame& game, int clicks, int delayMs, std::mt19937& rng);

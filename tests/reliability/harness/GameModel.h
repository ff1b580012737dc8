#pragma once

#include <QPoint>
#include <QRect>
#include <array>

#include "DrawTape.h"
#include "Observation.h"

// A small reference model of the game as a player sees it, written from the tests' own facts
// (GameFacts.h) and the timer rules, never from the game's code: slots waiting, rising and
// dying, hits and the shot, the score texts and the pause.
// A checked run advances it in lockstep with the real window, on the same events and its own
// copy of the same draw tape, and compares the two at every moment.
class GameModel {
  public:
    using Millis = std::chrono::milliseconds;

    explicit GameModel(DrawTape tape);

    // Runs every tick due up to t, in time order and creation order at equal times.
    void advanceTo(Millis t);
    Millis now() const { return now_; }
    Millis nextDue() const;

    // A left click at a point of the window's client area, and the space bar on the window.
    void click(QPoint at);
    void pressSpace();

    // Slot k's box in the window, the slot that takes a click at a point (0 for none), and
    // whether a point lies on the pause button.
    static QRect slotBox(int k);
    static int slotAt(QPoint at);
    static bool onPauseButton(QPoint at);

    const Observation& observation() const { return o_; }

  private:
    TimerView& view(int number) { return o_.timers[static_cast<std::size_t>(number - 1)]; }
    void setInterval(int number, int ms);
    void setEnabled(int number, bool enabled);
    void restart(int number);
    void fire(int number);

    void waitTick(int k);
    void riseTick(int k);
    void deathTick(int k);
    void shotTick();
    void scoreTick();
    void slotClicked(int k);
    void togglePause();

    int& step(int k) { return o_.slotFrame[static_cast<std::size_t>(k - 1)]; }
    int& picture(int k) { return o_.slotPicture[static_cast<std::size_t>(k - 1)]; }

    DrawTape tape_;
    Millis now_{0};
    Observation o_;
};

#pragma once

#include <random>

#include "Event.h"

// A player who does anything at any time: waits a moment or a long while, clicks slots
// (anywhere in their boxes, the overlaps included), clicks anywhere else in the window,
// double-clicks, and pauses and resumes with the button or the space bar, never for long.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint64_t seed) : engine_(seed) {}

    Event next(bool paused);

  private:
    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    QPoint inSlot();

    std::mt19937_64 engine_;
};

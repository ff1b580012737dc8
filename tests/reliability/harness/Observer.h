#pragma once

#include <array>

#include "GameFixture.h"
#include "Observation.h"

// Reads everything the checks compare off the game's window, by the components' names, at
// every moment of a checked run; finds the components once.
class Observer {
  public:
    explicit Observer(GameFixture& game);
    Observation observe() const;

  private:
    int pictureNumber(const toolkit::TImage& image) const;

    GameFixture& game_;
    std::array<const toolkit::TTimer*, kAllTimers> timers_{};
    std::array<const toolkit::TImage*, kSlotCount> slots_{};
};

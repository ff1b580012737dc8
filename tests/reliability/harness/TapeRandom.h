#pragma once

#include "DrawTape.h"
#include "RandomSource.h"

// The game's random source in a checked run: every draw comes from a draw tape. Draws for any
// range other than 0 to 9 are counted, since the game never asks for one.
class TapeRandom final : public toolkit::RandomSource {
  public:
    explicit TapeRandom(DrawTape tape) : tape_(std::move(tape)) {}

    void Randomize() override { ++seedings_; }
    int Random(int n) override;

    std::size_t draws() const { return tape_.read(); }
    int seedings() const { return seedings_; }
    int oddRanges() const { return oddRanges_; }

  private:
    DrawTape tape_;
    int seedings_ = 0;
    int oddRanges_ = 0;
};

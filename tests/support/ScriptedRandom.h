#pragma once

#include <map>
#include <vector>

#include "RandomSource.h"
#include "TimerService.h"

// A random source whose draws are set by the test: a draw made at a planned moment of the
// manual clock returns the planned number, any other draw returns 0, which no slot waits
// for. Every draw is logged.
class ScriptedRandom final : public toolkit::RandomSource {
  public:
    explicit ScriptedRandom(const toolkit::TimerService& clock) : clock_(clock) {}

    void plan(toolkit::Millis at, int number) { planned_[at].push_back(number); }

    struct Draw {
        toolkit::Millis at;
        int n;
        int result;
    };
    const std::vector<Draw>& draws() const { return draws_; }
    int seedings() const { return seedings_; }

    void Randomize() override { ++seedings_; }
    int Random(int n) override;

  private:
    const toolkit::TimerService& clock_;
    std::map<toolkit::Millis, std::vector<int>> planned_;
    std::vector<Draw> draws_;
    int seedings_ = 0;
};

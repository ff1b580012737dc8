#pragma once

#include <map>
#include <vector>

#include "DrawTape.h"
#include "RandomSource.h"
#include "TimerService.h"

class TKiller_Kivotrin;
namespace toolkit {
class TTimer;
}

// The game's random source under test. A draw made at a planned moment of the manual clock
// returns the planned number; any other draw comes from a draw tape (by default 0 for ever,
// which starts no slot), or, once told to, is the trigger number of the slot that draws it,
// so that every slot rises at its first wait tick. Draws for a range other than 0 to 9 are
// counted, since the game never asks for one.
class ScriptedRandom final : public toolkit::RandomSource {
  public:
    explicit ScriptedRandom(const toolkit::TimerService& clock,
                            DrawTape tape = DrawTape::thenQuiet({}))
        : clock_(clock), tape_(std::move(tape)) {}

    void plan(toolkit::Millis at, int number) { planned_[at].push_back(number); }
    // From now on every waiting slot of the window draws its own trigger number.
    void riseEverySlot(const TKiller_Kivotrin& form);
    // True when no slot waits any more.
    bool allRising() const;

    struct Draw {
        toolkit::Millis at;
        int n;
        int result;
    };
    // Every draw, unless the log is switched off for long runs.
    const std::vector<Draw>& drawLog() const { return log_; }
    void keepLog(bool on) { keepLog_ = on; }
    long long drawCount() const { return drawCount_; }
    int seedings() const { return seedings_; }
    int oddRanges() const { return oddRanges_; }

    void Randomize() override { ++seedings_; }
    int Random(int n) override;

  private:
    int risingDraw() const;

    const toolkit::TimerService& clock_;
    DrawTape tape_;
    std::map<toolkit::Millis, std::vector<int>> planned_;
    struct Waiting {
        const toolkit::TTimer* timer;
        int triggerNumber;
    };
    std::vector<Waiting> waitTimers_;  // set by riseEverySlot
    std::vector<Draw> log_;
    bool keepLog_ = true;
    long long drawCount_ = 0;
    int seedings_ = 0;
    int oddRanges_ = 0;
};

#pragma once

#include "RandomSource.h"
#include "Unit1.h"

// A random source that makes every slot rise at its first wait tick, so that benchmarks reach
// steady play (all twelve slots rising) a second after start, the same way each run. A draw
// returns the trigger number of the slot whose wait tick draws it: the waiting slot whose
// latest grid point is the most recent.
class RisingRandom final : public toolkit::RandomSource {
  public:
    void watch(const TKiller_Kivotrin& form) { form_ = &form; }

    void Randomize() override {}
    int Random(int n) override;

    // True when no slot waits any more.
    bool allRising() const;

  private:
    const TKiller_Kivotrin* form_ = nullptr;
};

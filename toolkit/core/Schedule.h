#pragma once

#include <chrono>
#include <vector>

#include "Millis.h"
#include "WakeUp.h"

namespace toolkit::core {

class Timer;

enum class ClockKind {
    Real,    // the steady clock, served by the platform's wake-up
    Manual,  // a clock that only advance() moves, for tests and counted runs
};

// Schedules every timer of the program. A timer ticks on its own grid (the moment its
// countdown started plus whole periods); late ticks are merged into one, and ticks due at
// the same moment run in creation order.
class Schedule {
  public:
    // No timer ticks faster than this, about one frame of a 60 Hz display.
    static constexpr Millis kMinimumPeriod{16};

    // The real clock needs a wake-up that outlives the schedule; the manual one takes none.
    explicit Schedule(ClockKind kind, WakeUp* wakeUp = nullptr);
    ~Schedule();
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    ClockKind clock() const { return kind_; }

    // The current time. With the manual clock it reads a tick's due time while its
    // handler runs.
    Millis now() const;

    // Manual clock only: runs every tick due up to now() + by, in order, then stops there.
    void advance(Millis by);

    // Time of the earliest pending tick, or Millis::max() when nothing is due.
    Millis nextDue() const;

    // Real clock: the platform's wake-up calls this once the time it was asked for has come.
    // Runs every tick due at this moment, then asks for the next wake-up.
    void wake();

  private:
    friend class Timer;
    void add(Timer* timer);
    void remove(Timer* timer);
    void changed();

    Timer* earliestDueBy(Millis limit) const;
    void fire(Timer* timer);
    void arm();

    ClockKind kind_;
    WakeUp* wakeUp_;
    std::vector<Timer*> timers_;  // creation order
    Millis manualNow_{0};
    std::chrono::steady_clock::time_point origin_;
    Millis armedFor_ = Millis::max();
    bool dispatching_ = false;
};

}  // namespace toolkit::core

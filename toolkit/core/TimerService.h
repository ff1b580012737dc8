#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "FrontEnd.h"
#include "Millis.h"

namespace toolkit {

class TTimer;

enum class ClockKind {
    Real,    // the steady clock, served by the front end's wake-up
    Manual,  // a clock that only advance() moves, for tests and counted runs
};

// Schedules every TTimer of the program. A timer ticks on its own grid (the moment its
// countdown started plus whole periods); late ticks are merged into one, and ticks due at the
// same moment run in creation order. On the real clock the front end's wake-up is armed for
// the earliest deadline and idle while nothing is due.
class TimerService {
  public:
    using ClockKind = toolkit::ClockKind;

    // No timer ticks faster than this, about one frame of a 60 Hz display.
    static constexpr Millis kMinimumPeriod{16};

    explicit TimerService(ClockKind kind = ClockKind::Real);
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    ClockKind clock() const { return kind_; }

    // The current time. With the manual clock it reads a tick's due time while its
    // handler runs.
    Millis now() const;

    // Manual clock only: runs every tick due up to now() + by, in order, then stops there.
    void advance(Millis by);

    // Time of the earliest pending tick, or Millis::max() when nothing is due.
    Millis nextDue() const;

    // The front end's wake-up of the real clock (none for the manual one), for its own tests.
    const WakeUp* wakeUp() const { return wakeUp_.get(); }

  private:
    friend class TTimer;
    void add(TTimer* timer);
    void remove(TTimer* timer);
    void changed();

    // The wake-up has come: runs every tick due at this moment, then asks for the next one.
    void wake();
    TTimer* earliestDueBy(Millis limit) const;
    void fire(TTimer* timer);
    void arm();

    ClockKind kind_;
    std::unique_ptr<WakeUp> wakeUp_;
    std::vector<TTimer*> timers_;  // creation order
    Millis manualNow_{0};
    std::chrono::steady_clock::time_point origin_;
    Millis armedFor_ = Millis::max();
    bool dispatching_ = false;
};

}  // namespace toolkit

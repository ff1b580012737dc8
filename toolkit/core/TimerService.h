#pragma once

#include <memory>

#include "Peers.h"
#include "Schedule.h"

namespace toolkit {

// Schedules every TTimer of the program, by the rules of the platform-free schedule. The
// clock is either the real steady clock, served by the front end's wake-up armed for the
// earliest deadline (and idle while nothing is due), or a manual clock that a test moves.
class TimerService {
  public:
    using ClockKind = core::ClockKind;

    // No timer ticks faster than this, about one frame of a 60 Hz display.
    static constexpr Millis kMinimumPeriod = core::Schedule::kMinimumPeriod;

    explicit TimerService(ClockKind kind = ClockKind::Real);
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // The current time. With the manual clock it reads a tick's due time while its
    // handler runs.
    Millis now() const { return schedule_.now(); }

    // Manual clock only: runs every tick due up to now() + by, in order, then stops there.
    void advance(Millis by) { schedule_.advance(by); }

    // Time of the earliest pending tick, or Millis::max() when nothing is due.
    Millis nextDue() const { return schedule_.nextDue(); }

    // Real clock: true while the wake-up waits to run the next tick.
    bool wakeUpArmed() const { return wake_ && wake_->armed(); }

    core::Schedule& schedule() { return schedule_; }

  private:
    std::unique_ptr<WakeUpPeer> wake_;
    core::Schedule schedule_;  // after wake_, which it may arm until it is gone
};

}  // namespace toolkit

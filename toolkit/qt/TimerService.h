#pragma once

#include <QObject>
#include <QTimer>

#include "Schedule.h"

namespace toolkit {

// Schedules every TTimer of the program, by the rules of the platform-free schedule. The
// clock is either the real steady clock, served by one precise single-shot Qt timer armed
// for the earliest deadline (and idle while nothing is due), or a manual clock that a test
// moves.
class TimerService : public QObject, private core::WakeUp {
    Q_OBJECT
  public:
    using ClockKind = core::ClockKind;

    // No timer ticks faster than this, about one frame of a 60 Hz display.
    static constexpr Millis kMinimumPeriod = core::Schedule::kMinimumPeriod;

    explicit TimerService(ClockKind kind = ClockKind::Real);

    // The current time. With the manual clock it reads a tick's due time while its
    // handler runs.
    Millis now() const { return schedule_.now(); }

    // Manual clock only: runs every tick due up to now() + by, in order, then stops there.
    void advance(Millis by) { schedule_.advance(by); }

    // Time of the earliest pending tick, or Millis::max() when nothing is due.
    Millis nextDue() const { return schedule_.nextDue(); }

    // Real clock: true while the Qt timer waits to run the next tick.
    bool wakeUpArmed() const { return wake_.isActive(); }

    core::Schedule& schedule() { return schedule_; }

  private:
    void wakeAt(Millis due, Millis delay) override;
    void nothingDue() override;

    QTimer wake_;
    core::Schedule schedule_;  // after wake_, which it may arm until it is gone
};

}  // namespace toolkit

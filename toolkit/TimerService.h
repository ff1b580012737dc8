#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <vector>

namespace toolkit {

class TTimer;

using Millis = std::chrono::milliseconds;

// Schedules every TTimer of the program. A timer ticks on its own grid (the moment its
// countdown started plus whole periods); late ticks are merged into one, and ticks due at
// the same moment run in creation order. The clock is either the real steady clock, served
// by one precise Qt timer armed for the next deadline, or a manual clock that a test moves.
class TimerService : public QObject {
    Q_OBJECT
  public:
    enum class ClockKind { Real, Manual };

    // No timer ticks faster than this, about one frame of a 60 Hz display.
    static constexpr Millis kMinimumPeriod{16};

    explicit TimerService(ClockKind kind = ClockKind::Real);
    ~TimerService() override;
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // The current time. With the manual clock it reads a tick's due time while its
    // handler runs.
    Millis now() const;

    // Manual clock only: runs every tick due up to now() + by, in order, then stops there.
    void advance(Millis by);

    // Time of the earliest pending tick, or Millis::max() when nothing is due.
    Millis nextDue() const;

  private:
    friend class TTimer;
    void add(TTimer* timer);
    void remove(TTimer* timer);
    void changed();

    TTimer* earliestDueBy(Millis limit) const;
    void fire(TTimer* timer);
    void dispatchDue();
    void arm();

    ClockKind kind_;
    std::vector<TTimer*> timers_;  // creation order
    Millis manualNow_{0};
    std::chrono::steady_clock::time_point origin_;
    QTimer wake_;
    Millis armedFor_ = Millis::max();
    bool dispatching_ = false;
};

}  // namespace toolkit

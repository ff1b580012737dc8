#pragma once

#include <functional>

#include "Millis.h"
#include "TComponent.h"

namespace toolkit {

class TimerService;

// A timer component of its form's timer service: ticks every Interval milliseconds (at least
// the service's minimum period) while Interval is not 0 and Enabled is true. Assigning a
// property the value it has changes nothing; a different value restarts a full countdown if
// the timer may still tick.
class TTimer : public TComponent {
  public:
    TTimer(TForm& owner, std::string name);
    ~TTimer() override;

    // Keeps the value assigned (a negative one counts as 0), even below the minimum period.
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // True while the timer counts down to a tick, and the time that tick falls due.
    bool isTicking() const { return ticking_; }
    Millis dueAt() const { return due_; }

    // Runs at each tick. It may change any timer, this one included, or destroy others.
    std::function<void()> OnTimer;

  private:
    friend class TimerService;
    void restart();

    TimerService& service_;
    int interval_ = 1000;
    bool enabled_ = true;
    bool ticking_ = false;
    Millis start_{0};
    Millis period_{1000};
    Millis due_{0};
};

}  // namespace toolkit

#pragma once

#include <QObject>
#include <functional>

#include "TimerService.h"

namespace toolkit {

// A timer component: ticks every Interval milliseconds while Interval is not 0 and Enabled
// is true. Assigning a property the value it has changes nothing; a different value restarts
// a full countdown if the timer may still tick.
class TTimer : public QObject {
    Q_OBJECT
  public:
    TTimer(QObject* owner, TimerService& service, const QString& name);
    ~TTimer() override;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // True while the timer counts down to a tick, and the time that tick falls due.
    bool isTicking() const { return ticking_; }
    Millis dueAt() const { return due_; }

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

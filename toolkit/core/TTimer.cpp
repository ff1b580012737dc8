/*
 * Registers a timer component with its form's service and restarts the countdown when a property
 * changes.
 */
#include "TTimer.h"

#include <algorithm>

#include "TForm.h"
#include "TimerService.h"

namespace toolkit {

TTimer::TTimer(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), service_(owner.timers()) {
    // Registered before restart(), so that the service counts this timer when it looks for the
    // next due tick.
    service_.add(this);
    restart();
}

TTimer::~TTimer() {
    service_.remove(this);
}

void TTimer::setInterval(int ms) {
    ms = std::max(ms, 0);
    if (ms == interval_) {
        return;
    }
    interval_ = ms;
    restart();
}

void TTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    restart();
}

void TTimer::restart() {
    ticking_ = interval_ != 0 && enabled_;
    if (ticking_) {
        // An interval of 5 ticks every 16 ms, though Interval() still returns 5.
        period_ = std::max(Millis{interval_}, TimerService::kMinimumPeriod);
        start_ = service_.now();
        due_ = start_ + period_;
    }
    service_.changed();
}

}  // namespace toolkit

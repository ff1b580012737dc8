/*
 * Keeps a timer's countdown on a schedule, which reads its due time and moves it on at each tick.
 */
#include "Timer.h"

#include <algorithm>

namespace toolkit::core {

Timer::Timer(Schedule& schedule) : schedule_(schedule) {
    schedule_.add(this);
    restart();
}

Timer::~Timer() {
    schedule_.remove(this);
}

void Timer::setInterval(int ms) {
    ms = std::max(ms, 0);
    if (ms == interval_) {
        return;
    }
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    restart();
}

void Timer::restart() {
    ticking_ = interval_ != 0 && enabled_;
    if (ticking_) {
        period_ = std::max(Millis{interval_}, Schedule::kMinimumPeriod);
        start_ = schedule_.now();
        due_ = start_ + period_;
    }
    // Also called when the timer stops, so the schedule can drop or postpone its wake-up; during
    // dispatch this waits.
    schedule_.changed();
}

}  // namespace toolkit::core

#include "Schedule.h"

#include <algorithm>
#include <cassert>

#include "Timer.h"

namespace toolkit::core {

using std::chrono::duration_cast;
using std::chrono::steady_clock;

Schedule::Schedule(ClockKind kind, WakeUp* wakeUp)
    : kind_(kind), wakeUp_(wakeUp), origin_(steady_clock::now()) {
    assert((kind_ == ClockKind::Manual || wakeUp_ != nullptr) && "the real clock needs a wake-up");
}

Schedule::~Schedule() {
    assert(timers_.empty() && "timers must not outlive their schedule");
}

Millis Schedule::now() const {
    if (kind_ == ClockKind::Manual) {
        return manualNow_;
    }
    return duration_cast<Millis>(steady_clock::now() - origin_);
}

Millis Schedule::nextDue() const {
    Millis next = Millis::max();
    for (const Timer* t : timers_) {
        if (t->ticking_) {
            next = std::min(next, t->due_);
        }
    }
    return next;
}

void Schedule::add(Timer* timer) {
    timers_.push_back(timer);
}

void Schedule::remove(Timer* timer) {
    std::erase(timers_, timer);
    changed();
}

void Schedule::changed() {
    if (!dispatching_) {
        arm();
    }
}

Timer* Schedule::earliestDueBy(Millis limit) const {
    Timer* best = nullptr;
    for (Timer* t : timers_) {  // creation order breaks ties
        if (t->ticking_ && t->due_ <= limit && (best == nullptr || t->due_ < best->due_)) {
            best = t;
        }
    }
    return best;
}

void Schedule::fire(Timer* timer) {
    // The next tick falls on the first grid point after now; grid points missed while the
    // thread was busy are dropped. Set before the handler runs, which may restart the timer.
    const Millis late = now() - timer->start_;
    timer->due_ = timer->start_ + (late / timer->period_ + 1) * timer->period_;
    if (timer->OnTimer) {
        timer->OnTimer();
    }
}

void Schedule::advance(Millis by) {
    assert(kind_ == ClockKind::Manual);
    const Millis target = manualNow_ + by;
    dispatching_ = true;
    while (Timer* t = earliestDueBy(target)) {
        manualNow_ = t->due_;
        fire(t);
    }
    manualNow_ = target;
    dispatching_ = false;
}

void Schedule::wake() {
    // The platform's request has been served. Every tick due at this moment runs once; ticks
    // falling due while handlers run wait for the next wake-up, so that other events get
    // their turn.
    armedFor_ = Millis::max();
    const Millis limit = now();
    dispatching_ = true;
    while (Timer* t = earliestDueBy(limit)) {
        fire(t);
    }
    dispatching_ = false;
    arm();
}

void Schedule::arm() {
    if (kind_ == ClockKind::Manual) {
        return;
    }
    const Millis next = nextDue();
    if (next == armedFor_) {
        return;
    }
    armedFor_ = next;
    if (next == Millis::max()) {
        wakeUp_->nothingDue();
        return;
    }
    wakeUp_->wakeAt({next, origin_ + next, std::max(next - now(), Millis{0})});
}

}  // namespace toolkit::core

#include "TimerService.h"

#include <algorithm>
#include <cassert>

#include "TTimer.h"

namespace toolkit {

using std::chrono::duration_cast;
using std::chrono::steady_clock;

TimerService::TimerService(ClockKind kind)
    : kind_(kind),
      wakeUp_(kind == ClockKind::Real ? frontend::createWakeUp([this] { wake(); }) : nullptr),
      origin_(steady_clock::now()) {}

TimerService::~TimerService() {
    assert(timers_.empty() && "timers must not outlive their service");
}

Millis TimerService::now() const {
    if (kind_ == ClockKind::Manual) {
        return manualNow_;
    }
    return duration_cast<Millis>(steady_clock::now() - origin_);
}

Millis TimerService::nextDue() const {
    Millis next = Millis::max();
    for (const TTimer* t : timers_) {
        if (t->ticking_) {
            next = std::min(next, t->due_);
        }
    }
    return next;
}

void TimerService::add(TTimer* timer) {
    timers_.push_back(timer);
}

void TimerService::remove(TTimer* timer) {
    std::erase(timers_, timer);
    changed();
}

void TimerService::changed() {
    if (!dispatching_) {
        arm();
    }
}

TTimer* TimerService::earliestDueBy(Millis limit) const {
    TTimer* best = nullptr;
    for (TTimer* t : timers_) {  // creation order breaks ties
        if (t->ticking_ && t->due_ <= limit && (best == nullptr || t->due_ < best->due_)) {
            best = t;
        }
    }
    return best;
}

void TimerService::fire(TTimer* timer) {
    // The next tick falls on the first grid point after now; grid points missed while the
    // thread was busy are dropped. Set before the handler runs, which may restart the timer.
    const Millis late = now() - timer->start_;
    timer->due_ = timer->start_ + (late / timer->period_ + 1) * timer->period_;
    if (timer->OnTimer) {
        timer->OnTimer();
    }
}

void TimerService::advance(Millis by) {
    assert(kind_ == ClockKind::Manual);
    const Millis target = manualNow_ + by;
    dispatching_ = true;
    while (TTimer* t = earliestDueBy(target)) {
        manualNow_ = t->due_;
        fire(t);
    }
    manualNow_ = target;
    dispatching_ = false;
}

void TimerService::wake() {
    // The request has been served. Every tick due at this moment runs once; ticks falling due
    // while handlers run wait for the next wake-up, so that other events get their turn.
    armedFor_ = Millis::max();
    const Millis limit = now();
    dispatching_ = true;
    while (TTimer* t = earliestDueBy(limit)) {
        fire(t);
    }
    dispatching_ = false;
    arm();
}

void TimerService::arm() {
    if (!wakeUp_) {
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

}  // namespace toolkit

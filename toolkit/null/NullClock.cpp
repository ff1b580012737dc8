// The real clock's wake-ups, served by the null platform's loop.
#include <algorithm>
#include <vector>

#include "NullFrontEnd.h"

namespace toolkit::null {

namespace {

class SleepingWakeUp;

// The list of living wake-ups, built on first use. It owns none of them: each adds itself when
// constructed and takes itself out when destroyed.
std::vector<SleepingWakeUp*>& wakeUps() {
    static std::vector<SleepingWakeUp*> all;
    return all;
}

// One pending deadline and the call back that goes with it. Copying is barred because the list
// holds the object's own address, which a copy would not be under.
class SleepingWakeUp final : public WakeUp {
  public:
    explicit SleepingWakeUp(std::function<void()> wake) : wake_(std::move(wake)) {
        wakeUps().push_back(this);
    }
    ~SleepingWakeUp() override { std::erase(wakeUps(), this); }
    SleepingWakeUp(const SleepingWakeUp&) = delete;
    SleepingWakeUp& operator=(const SleepingWakeUp&) = delete;

    void wakeAt(const Deadline& deadline) override {
        at_ = deadline.at;
        if (recordingChanges()) {
            wakeUpRequests().push_back(deadline);
        }
    }
    void nothingDue() override {
        at_.reset();
        if (recordingChanges()) {
            wakeUpRequests().push_back({Millis::max(), {}, Millis::max()});
        }
    }

    const std::optional<std::chrono::steady_clock::time_point>& at() const { return at_; }
    void fireIfDue(std::chrono::steady_clock::time_point now) {
        if (at_ && *at_ <= now) {
            fire();
        }
    }
    // The deadline is cleared before the call back runs, since the call back may ask for the next
    // one through wakeAt(); clearing afterwards would wipe out that new request.
    void fire() {
        at_.reset();
        wake_();
    }

  private:
    std::function<void()> wake_;
    std::optional<std::chrono::steady_clock::time_point> at_;
};

}  // namespace

// An empty result means that no wake-up has a request pending, so the loop has only its own end to
// sleep for.
std::optional<std::chrono::steady_clock::time_point> nextWakeUp() {
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const SleepingWakeUp* w : wakeUps()) {
        if (w->at() && (!next || *w->at() < *next)) {
            next = w->at();
        }
    }
    return next;
}

std::vector<WakeUp::Deadline>& wakeUpRequests() {
    static std::vector<WakeUp::Deadline> log;
    return log;
}

// Firing also uses up a request that was still in the future, so a wake-up stays idle afterwards
// unless its call back asks again.
void wakeAll() {
    for (std::size_t i = 0; i < wakeUps().size(); ++i) {
        wakeUps()[i]->fire();
    }
}

void wakeDue(std::chrono::steady_clock::time_point now) {
    // A call back may make or destroy wake-ups, so each is looked up afresh.
    for (std::size_t i = 0; i < wakeUps().size(); ++i) {
        wakeUps()[i]->fireIfDue(now);
    }
}

}  // namespace toolkit::null

namespace toolkit::frontend {

std::unique_ptr<WakeUp> createWakeUp(std::function<void()> wake) {
    return std::make_unique<null::SleepingWakeUp>(std::move(wake));
}

}  // namespace toolkit::frontend

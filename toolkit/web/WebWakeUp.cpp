// The real clock's wake-up: one timeout of the page, armed for the timer service's next deadline
// and dropped while nothing is due. The clock itself is the steady clock, which is the
// page's performance.now().
#include <emscripten/emscripten.h>

#include <unordered_map>

#include "FrontEnd.h"
#include "Page.h"

namespace toolkit {

namespace {

class TimeoutWakeUp;

std::unordered_map<int, TimeoutWakeUp*>& wakeUps() {
    static std::unordered_map<int, TimeoutWakeUp*> all;
    return all;
}

class TimeoutWakeUp final : public WakeUp {
  public:
    explicit TimeoutWakeUp(std::function<void()> wake) : wake_(std::move(wake)) {
        static int lastId = 0;
        id_ = ++lastId;
        wakeUps()[id_] = this;
    }
    ~TimeoutWakeUp() override {
        kivo_wake_cancel(id_);
        wakeUps().erase(id_);
    }
    TimeoutWakeUp(const TimeoutWakeUp&) = delete;
    TimeoutWakeUp& operator=(const TimeoutWakeUp&) = delete;

    // A timeout counts whole milliseconds; the delay is rounded up, so it never comes early.
    void wakeAt(const Deadline& deadline) override {
        kivo_wake_at(id_, static_cast<double>(deadline.delay.count()));
    }
    void nothingDue() override { kivo_wake_cancel(id_); }

    void fire() { wake_(); }

  private:
    std::function<void()> wake_;
    int id_ = 0;
};

}  // namespace

namespace frontend {

std::unique_ptr<WakeUp> createWakeUp(std::function<void()> wake) {
    return std::make_unique<TimeoutWakeUp>(std::move(wake));
}

}  // namespace frontend

}  // namespace toolkit

// The page's timeout has run out.
extern "C" EMSCRIPTEN_KEEPALIVE void kivo_wake(int wake) {
    if (const auto found = toolkit::wakeUps().find(wake); found != toolkit::wakeUps().end()) {
        found->second->fire();
    }
}

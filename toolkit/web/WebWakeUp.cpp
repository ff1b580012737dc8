// The real clock's wake-up: one timeout of the page, armed for the schedule's next deadline
// and dropped while nothing is due. The clock itself is the steady clock, which is the
// page's performance.now().
#include <emscripten/emscripten.h>

#include <unordered_map>

#include "Page.h"
#include "Peers.h"

namespace toolkit {

namespace {

class TimeoutWakeUp;

std::unordered_map<int, TimeoutWakeUp*>& wakeUps() {
    static std::unordered_map<int, TimeoutWakeUp*> all;
    return all;
}

class TimeoutWakeUp final : public WakeUpPeer {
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
    void wakeAt(const core::WakeUp::Deadline& deadline) override {
        armed_ = true;
        kivo_wake_at(id_, static_cast<double>(deadline.delay.count()));
    }
    void nothingDue() override {
        armed_ = false;
        kivo_wake_cancel(id_);
    }
    bool armed() const override { return armed_; }

    void fire() {
        armed_ = false;
        wake_();
    }

  private:
    std::function<void()> wake_;
    int id_ = 0;
    bool armed_ = false;
};

}  // namespace

namespace frontend {

std::unique_ptr<WakeUpPeer> createWakeUp(std::function<void()> wake) {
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

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "Errors.h"
#include "FrontEnd.h"
#include "MessageLoop.h"
#include "Multimedia.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace toolkit {

namespace {

// The real clock's wake-up: a waitable timer that the event loop waits on with the window's
// messages. A high-resolution timer (Windows 10 1803 and later) fires within a fraction of a
// millisecond; where there is none, a plain one with the system's timer resolution raised to
// 1 ms for the program's life. (A window timer would round every wait to the 15.6 ms tick.)
class WaitableWakeUp final : public WakeUp, public win32::Waitable {
  public:
    explicit WaitableWakeUp(std::function<void()> wake) : wake_(std::move(wake)) {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
        if (timer_ == nullptr) {
            timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
            const win32::Multimedia* m = win32::multimedia();
            if (timer_ != nullptr && m != nullptr && m->timeBeginPeriod(1) == TIMERR_NOERROR) {
                timeEndPeriod_ = m->timeEndPeriod;
            }
        }
        if (timer_ == nullptr) {
            win32::failToStart("Not enough timers available");
        }
        win32::addWaitable(*this);
    }

    ~WaitableWakeUp() override {
        win32::removeWaitable(*this);
        CloseHandle(timer_);
        if (timeEndPeriod_ != nullptr) {
            timeEndPeriod_(1);
        }
    }

    WaitableWakeUp(const WaitableWakeUp&) = delete;
    WaitableWakeUp& operator=(const WaitableWakeUp&) = delete;

    void wakeAt(const Deadline& deadline) override {
        // Aimed at the steady clock's moment itself: the whole milliseconds of the delay would
        // come up to 1 ms late.
        const auto wait = deadline.at - std::chrono::steady_clock::now();
        // Relative times are negative, in units of 100 ns; at least one, as 0 is absolute.
        using Ticks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;
        LARGE_INTEGER when;
        when.QuadPart = -std::max<LONGLONG>(1, std::chrono::duration_cast<Ticks>(wait).count());
        armed_ = SetWaitableTimer(timer_, &when, 0, nullptr, nullptr, FALSE) != 0;
    }

    void nothingDue() override {
        armed_ = false;
        CancelWaitableTimer(timer_);
    }

    HANDLE handle() const override { return timer_; }

    void signalled() override {
        // Cancelling leaves a timer that had already fired signalled: no call back is due then.
        if (!armed_) {
            return;
        }
        armed_ = false;
        wake_();
    }

  private:
    std::function<void()> wake_;
    HANDLE timer_ = nullptr;
    decltype(win32::Multimedia::timeEndPeriod) timeEndPeriod_ = nullptr;  // once raised
    bool armed_ = false;                                                  // a call back is pending
};

}  // namespace

std::unique_ptr<WakeUp> frontend::createWakeUp(std::function<void()> wake) {
    return std::make_unique<WaitableWakeUp>(std::move(wake));
}

}  // namespace toolkit

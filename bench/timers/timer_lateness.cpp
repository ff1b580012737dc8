// How late the timer service's ticks come on the real clock under the game's own load: the
// real window with all twelve slots rising, its 38 timers at the game's periods, repainting
// as it plays. A 1009 ms wait timer runs beside them and shows whether its grid drifts.
//
//   bench-timers [--seconds N | --full]    N seconds of steady play (60), or ten minutes
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Killer_KivotrinDesign.h"
#include "PlainEventLoop.h"
#include "QtFrontEnd.h"
#include "ScriptedRandom.h"
#include "TTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
using toolkit::Millis;
using toolkit::TTimer;

constexpr int kDriftPeriodMs = 1009;

int secondsWanted(int argc, char** argv) {
    const std::string flag = argc > 1 ? argv[1] : "";
    if (argc == 1) {
        return 60;
    }
    if (argc == 2 && flag == "--full") {
        return 600;
    }
    if (argc == 3 && flag == "--seconds") {
        const int seconds = std::atoi(argv[2]);
        if (seconds > 0) {
            return seconds;
        }
    }
    std::fprintf(stderr, "usage: bench-timers [--seconds N | --full]\n");
    std::exit(2);
}

// Records, for every tick of every timer it watches, how long after its due time the handler
// began. A timer's due time is read before each tick, after the handler that ran before it,
// since any handler may restart any timer.
class LatenessLog {
  public:
    explicit LatenessLog(Clock::time_point origin) : origin_(origin) {}

    void watch(TTimer& timer, std::vector<double>* own = nullptr) {
        watched_.push_back({&timer, own, timer.dueAt()});
        auto handler = std::move(timer.OnTimer);
        const std::size_t index = watched_.size() - 1;
        timer.OnTimer = [this, index, handler = std::move(handler)] {
            const Clock::time_point entered = Clock::now();
            record(index, entered);
            if (handler) {
                handler();
            }
            for (Watched& w : watched_) {
                w.due = w.timer->dueAt();
            }
            if (afterTick) {
                afterTick();
            }
        };
    }

    void start() {
        measuring_ = true;
        all_.clear();
    }
    std::vector<double>& all() { return all_; }
    std::function<void()> afterTick;

  private:
    struct Watched {
        TTimer* timer;
        std::vector<double>* own;
        Millis due;
    };

    void record(std::size_t index, Clock::time_point entered) {
        if (!measuring_) {
            return;
        }
        const Watched& w = watched_[index];
        const double late =
            std::chrono::duration<double, std::milli>(entered - (origin_ + w.due)).count();
        all_.push_back(late);
        if (w.own != nullptr) {
            w.own->push_back(late);
        }
    }

    Clock::time_point origin_;
    std::vector<Watched> watched_;
    std::vector<double> all_;
    bool measuring_ = false;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

// Least-squares slope of lateness against tick number, in ms per tick.
double slopePerTick(const std::vector<double>& late) {
    const double n = static_cast<double>(late.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < late.size(); ++i) {
        const double x = static_cast<double>(i);
        sx += x;
        sy += late[i];
        sxx += x * x;
        sxy += x * late[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = secondsWanted(argc, argv);
    toolkit::qt::choosePlainEventLoop();  // the program's own event loop
    QApplication app(argc, argv);

    // The service's clock starts when it is made; this is at most a few microseconds before,
    // so lateness reads, if anything, a little high.
    const Clock::time_point origin = Clock::now();
    toolkit::TimerService service(toolkit::TimerService::ClockKind::Real);
    ScriptedRandom random(service);
    auto form = createKiller_Kivotrin(service, random);
    random.riseEverySlot(*form);

    LatenessLog log(origin);
    for (TTimer* t : form->Timer) {
        log.watch(*t);
    }
    log.watch(*form->TimerBax);
    log.watch(*form->Timer_chet);
    std::vector<double> driftLate;
    TTimer* drift = nullptr;  // made once play is steady; the form owns it
    Millis driftStart{0};

    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &app, &QApplication::quit);
    log.afterTick = [&] {
        if (drift || !random.allRising()) {
            return;
        }
        // Steady play: measure from here on.
        drift = form->add<TTimer>("Drift");
        drift->setInterval(kDriftPeriodMs);
        driftStart = service.now();
        log.watch(*drift, &driftLate);
        log.start();
        end.start(std::chrono::seconds(seconds));
    };
    QTimer::singleShot(std::chrono::seconds(30), &app, [&] {
        if (!drift) {
            std::fprintf(stderr, "bench-timers: the slots did not all rise within 30 s\n");
            QApplication::exit(1);
        }
    });

    toolkit::qt::widget(*form).show();
    if (const int status = QApplication::exec(); status != 0) {
        return status;
    }

    const auto& all = log.all();
    if (all.empty() || driftLate.size() < 2) {
        std::fprintf(stderr, "bench-timers: too few ticks to measure; give it 3 s or more\n");
        return 1;
    }
    const long expectedDriftTicks = (service.now() - driftStart).count() / kDriftPeriodMs;
    std::printf("Timer ticks under the game's load (12 slots rising), %d s, %zu ticks:\n", seconds,
                all.size());
    std::printf("  lateness median %.3f ms, 99th percentile %.3f ms, maximum %.3f ms\n",
                percentile(all, 0.5), percentile(all, 0.99),
                *std::max_element(all.begin(), all.end()));
    std::printf(
        "1009 ms wait timer: %zu ticks on %ld grid points; lateness first %.3f ms, "
        "last %.3f ms, maximum %.3f ms; drift (fitted slope) %+.4f ms per minute\n",
        driftLate.size(), expectedDriftTicks, driftLate.front(), driftLate.back(),
        *std::max_element(driftLate.begin(), driftLate.end()),
        slopePerTick(driftLate) * 60000.0 / kDriftPeriodMs);
    form.reset();
    return 0;
}

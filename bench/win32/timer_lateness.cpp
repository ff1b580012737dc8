// How late the timer service's ticks come on the Windows front end's real clock under the
// game's own load: the real window, shown and playing, with all twelve slots rising (every
// waiting slot draws its own trigger number), its 38 timers at the game's periods.
//
//   bench-timers.exe [SECONDS]    seconds of steady play (60)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "Killer_KivotrinDesign.h"
#include "TApplication.h"
#include "TTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
using toolkit::TTimer;

// Returns the trigger number of the slot whose wait timer ticks: every slot rises at its first
// wait tick and keeps rising.
class RisingRandom final : public toolkit::RandomSource {
  public:
    void Randomize() override {}
    int Random(int) override { return next; }
    int next = 0;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    toolkit::TApplication app(argc, argv);
    Clock::time_point origin;
    RisingRandom random;
    std::vector<double> late;
    bool measuring = false;
    TKiller_Kivotrin* game = nullptr;

    app.CreateForm([&](toolkit::TimerService& timers, toolkit::RandomSource&) {
        // The service's clock, to the microsecond: its count of milliseconds turns over at a
        // whole millisecond since its start.
        const toolkit::Millis before = timers.now();
        while (timers.now() == before) {
        }
        origin = Clock::now() - timers.now();
        auto form = createKiller_Kivotrin(timers, random);
        game = form.get();
        std::vector<TTimer*> watched(form->Timer.begin(), form->Timer.end());
        watched.push_back(form->TimerBax);
        watched.push_back(form->Timer_chet);
        // Each timer's due time, read after every tick: the schedule moves a timer's own due
        // time on before its handler runs, and any handler may restart any timer.
        auto dues = std::make_shared<std::vector<toolkit::Millis>>();
        for (TTimer* t : watched) {
            dues->push_back(t->dueAt());
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            TTimer* t = watched[i];
            int trigger = -1;
            for (const SlotRow& row : kSlotTable) {
                if (form->Timer[row.waitTimer] == t) {
                    trigger = row.triggerNumber;
                }
            }
            t->OnTimer = [&, i, dues, watched, trigger, handler = std::move(t->OnTimer)] {
                const auto due = origin + (*dues)[i];
                if (measuring) {
                    late.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - due).count());
                }
                if (trigger >= 0) {
                    random.next = trigger;
                }
                handler();
                for (std::size_t j = 0; j < watched.size(); ++j) {
                    (*dues)[j] = watched[j]->dueAt();
                }
            };
        }
        // Steady play once every slot rises, for the seconds asked; then the program ends.
        auto* settle = form->add<TTimer>("Settle");
        settle->setInterval(100);
        settle->OnTimer = [&, settle] {
            for (const SlotRow& row : kSlotTable) {
                if (game->Timer[row.waitTimer]->isTicking()) {
                    return;
                }
            }
            settle->setInterval(0);
            measuring = true;
            auto* end = game->add<TTimer>("End");
            end->setInterval(seconds * 1000);
            end->OnTimer = [] { PostQuitMessage(0); };
        };
        return form;
    });
    app.Run();
    if (late.empty()) {
        std::fprintf(stderr, "bench-timers: no tick was measured\n");
        return 1;
    }
    std::printf("Timer ticks under the game's load (12 slots rising), %d s, %zu ticks:\n", seconds,
                late.size());
    std::printf("  lateness median %.3f ms, 99th percentile %.3f ms, maximum %.3f ms\n",
                percentile(late, 0.5), percentile(late, 0.99),
                *std::max_element(late.begin(), late.end()));
    return 0;
}

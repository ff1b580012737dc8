// The game's work in instructions, for callgrind: one rise tick with its repaint, one shot of
// ten ticks with their repaints, and one second of steady play with all twelve slots rising.
// The real window runs on the offscreen platform with the manual clock; after each tick the
// window repaints what that tick changed, as between two wake-ups of the real event loop.
// Each part is counted between CALLGRIND_ZERO_STATS and CALLGRIND_DUMP_STATS_AT(part):
//
//   valgrind --tool=callgrind --instr-atstart=no bench-instructions
//
// It also prints which components each part painted. Without valgrind the counts are not
// taken and it only runs the parts.
#include <valgrind/callgrind.h>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "Killer_KivotrinDesign.h"
#include "QtFrontEnd.h"
#include "ScriptedRandom.h"

namespace {

using toolkit::Millis;
using toolkit::TTimer;

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "bench-instructions: %s\n", why);
    std::exit(1);
}

// Counts the paint events each component receives while on.
class PaintLog : public QObject {
  public:
    std::map<QString, int> painted;
    bool on = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (on && event->type() == QEvent::Paint) {
            ++painted[watched->objectName()];
        }
        return false;
    }
};

class Game {
  public:
    Game() {
        form_ = createKiller_Kivotrin(clock_, random_);
        random_.riseEverySlot(*form_);
        window().show();
        if (!QTest::qWaitForWindowExposed(&window())) {
            fail("the window was never exposed");
        }
        repaint();
    }
    ~Game() { form_.reset(); }

    TKiller_Kivotrin& form() { return *form_; }
    QWidget& window() const { return toolkit::qt::widget(*form_); }
    Millis now() const { return clock_.now(); }
    Millis nextDue() const { return clock_.nextDue(); }
    bool allRising() const { return random_.allRising(); }

    // The timers whose next tick is the earliest due.
    std::vector<TTimer*> nextTicks() const {
        std::vector<TTimer*> next;
        const Millis due = clock_.nextDue();
        for (const auto& c : form_->Components()) {
            auto* t = dynamic_cast<TTimer*>(c.get());
            if (t != nullptr && t->isTicking() && t->dueAt() == due) {
                next.push_back(t);
            }
        }
        return next;
    }

    // Runs the ticks due next, then the repaint they asked for.
    void step() {
        clock_.advance(clock_.nextDue() - clock_.now());
        repaint();
    }

    // Plays tick by tick until the clock reaches until.
    void playTo(Millis until) {
        while (clock_.nextDue() <= until) {
            step();
        }
        clock_.advance(until - clock_.now());
    }

    void click(QPoint at) {
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, at);
        repaint();
    }

    int slotAtFullHeight() const {
        for (int k = 1; k <= kSlotCount; ++k) {
            const int frame = form_->state().SlotFrame[k];
            if (form_->Timer[slotRow(k).riseTimer]->isTicking() && frame >= 8 && frame <= 11) {
                return k;
            }
        }
        return 0;
    }

    // Clicks a head at full height once there is one; the shot then starts.
    void shoot() {
        int k = 0;
        while ((k = slotAtFullHeight()) == 0 || form_->state().ShotLock) {
            step();
        }
        click(toolkit::qt::widget(*form_->Kivo[k]).geometry().center());
        if (!form_->TimerBax->isTicking()) {
            fail("the click on a head at full height started no shot");
        }
    }

  private:
    static void repaint() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

    toolkit::TimerService clock_{toolkit::TimerService::ClockKind::Manual};
    ScriptedRandom random_{clock_};
    std::unique_ptr<TKiller_Kivotrin> form_;
};

// One counted part: the steps passed to count(), from its start to end().
class Part {
  public:
    Part(const char* name, PaintLog& paints) : name_(name), paints_(paints) {
        paints_.painted.clear();
        CALLGRIND_ZERO_STATS;
    }
    template <typename F>
    void count(F&& step) {
        paints_.on = true;
        CALLGRIND_START_INSTRUMENTATION;
        step();
        CALLGRIND_STOP_INSTRUMENTATION;
        paints_.on = false;
    }
    void end(int ticks) {
        CALLGRIND_DUMP_STATS_AT(name_);
        std::printf("%s: %d ticks, painted", name_, ticks);
        for (const auto& [name, times] : paints_.painted) {
            std::printf(" %s×%d", qPrintable(name), times);
        }
        std::printf("\n");
    }

  private:
    const char* name_;
    PaintLog& paints_;
};

bool changesPicture(const TKiller_Kivotrin& form, int k) {
    const int next = form.state().SlotFrame[k] + 1;
    return (next >= 2 && next <= 9) || (next >= 11 && next <= 18);
}

// The slot whose rise tick alone is due next and changes its picture, or 0.
int loneRiseTick(Game& game) {
    const auto next = game.nextTicks();
    if (next.size() != 1) {
        return 0;
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        if (next.front() == game.form().Timer[slotRow(k).riseTimer]) {
            return changesPicture(game.form(), k) ? k : 0;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The same run each time: no display, no sound, and Qt's hashing unseeded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_HASH_SEED", "0");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    QApplication app(argc, argv);
    PaintLog paints;
    app.installEventFilter(&paints);
    Game game;

    // Warm up every path once: steady play, a shot, the splat, the slot rising again.
    game.playTo(game.now() + Millis{5000});
    game.shoot();
    game.playTo(game.now() + Millis{6000});

    {
        Part part("rise tick", paints);
        while (loneRiseTick(game) == 0) {
            game.step();
        }
        part.count([&] { game.step(); });
        part.end(1);
    }
    {
        game.shoot();
        Part part("shot of ten ticks", paints);
        // Counts every step in which the shot ticks, with any tick that falls due with it.
        int ticks = 0;
        while (game.form().TimerBax->isTicking()) {
            const auto next = game.nextTicks();
            if (std::find(next.begin(), next.end(), game.form().TimerBax) != next.end()) {
                ticks += static_cast<int>(next.size());
                part.count([&] { game.step(); });
            } else {
                game.step();
            }
        }
        part.end(ticks);
    }
    game.playTo(game.now() + Millis{6000});
    if (!game.allRising()) {
        fail("not every slot is rising");
    }
    {
        Part part("second of steady play", paints);
        int ticks = 0;
        const Millis until = game.now() + Millis{1000};
        while (game.nextDue() <= until) {
            ticks += static_cast<int>(game.nextTicks().size());
            part.count([&] { game.step(); });
        }
        part.end(ticks);
    }
    return 0;
}

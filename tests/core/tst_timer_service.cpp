// The timer rules and the timer service, on the manual clock, and on the real one with the
// null front end's wake-up in the platform's place, the test waking the service when it asks.
#include <QTest>
#include <string>
#include <thread>
#include <vector>

#include "NullFrontEnd.h"
#include "TForm.h"
#include "TTimer.h"
#include "TimerService.h"

using toolkit::ClockKind;
using toolkit::Millis;
using toolkit::TForm;
using toolkit::TimerService;
using toolkit::TTimer;
namespace null = toolkit::null;

namespace {

using Ticks = std::vector<long long>;

// A change made to the timer at a moment of the manual clock.
struct Change {
    enum class Property { Interval, Enabled };
    long long at;
    Property property;
    int value;
};
using Script = std::vector<Change>;

// A timer service and a form whose timers it schedules.
struct Timers {
    explicit Timers(ClockKind kind) : s(kind) {}
    TimerService s;
    TForm form{s, "form"};
};

// A timer that records the clock at each of its ticks.
struct Recorder {
    Recorder(TForm& form, int interval) : service(form.timers()), timer(form, "recorded") {
        timer.setInterval(interval);
        timer.OnTimer = [this] { ticks.push_back(service.now().count()); };
    }
    TimerService& service;
    TTimer timer;
    Ticks ticks;
};

// The real clock with the null front end's wake-up, which records what the service asks for.
struct RealClock : Timers {
    RealClock() : Timers(ClockKind::Real) {
        null::wakeUpRequests().clear();
        null::recordingChanges() = true;
    }
    ~RealClock() { null::recordingChanges() = false; }
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;

    // Each request's due time, Millis::max() for "nothing due".
    std::vector<Millis> requests() const {
        std::vector<Millis> due;
        for (const auto& r : null::wakeUpRequests()) {
            due.push_back(r.due);
        }
        return due;
    }
    Millis lastDelay() const { return null::wakeUpRequests().back().delay; }
    std::chrono::steady_clock::time_point lastAt() const {
        return null::wakeUpRequests().back().at;
    }
    void wake() const { null::wakeAll(); }
};

}  // namespace

Q_DECLARE_METATYPE(Script)

class TimerServiceRules : public QObject {
    Q_OBJECT
  private slots:
    // One timer, changed at given moments: the ticks it gives, and the Interval it keeps.
    void aTimerTicksByTheRules_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<Script>("script");
        QTest::addColumn<int>("until");
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<int>("finalInterval");
        using enum Change::Property;
        QTest::newRow("it ticks on its grid")
            << 300 << Script{} << 1000 << Ticks{300, 600, 900} << 300;
        QTest::newRow("Interval 0 stops it") << 0 << Script{} << 5000 << Ticks{} << 0;
        QTest::newRow("the same Interval keeps the countdown")
            << 300 << Script{{250, Interval, 300}} << 650 << Ticks{300, 600} << 300;
        QTest::newRow("the same Enabled keeps the countdown")
            << 300 << Script{{250, Enabled, 1}} << 650 << Ticks{300, 600} << 300;
        QTest::newRow("a different Interval restarts a full countdown")
            << 300 << Script{{250, Interval, 200}} << 750 << Ticks{450, 650} << 200;
        QTest::newRow("disabling keeps the Interval, enabling restarts the countdown")
            << 300 << Script{{250, Enabled, 0}, {1250, Enabled, 1}} << 1950 << Ticks{1550, 1850}
            << 300;
        QTest::newRow("an Interval set while disabled waits for enabling")
            << 0 << Script{{0, Enabled, 0}, {0, Interval, 100}, {500, Enabled, 1}} << 750
            << Ticks{600, 700} << 100;
        QTest::newRow("short intervals tick no faster than the minimum period")
            << 1 << Script{} << 50 << Ticks{16, 32, 48} << 1;
    }
    void aTimerTicksByTheRules() {
        QFETCH(int, interval);
        QFETCH(Script, script);
        QFETCH(int, until);
        QFETCH(Ticks, ticks);
        QFETCH(int, finalInterval);
        Timers t(ClockKind::Manual);
        TimerService& s = t.s;
        Recorder r(t.form, interval);
        for (const Change& change : script) {
            s.advance(Millis{change.at} - s.now());
            if (change.property == Change::Property::Interval) {
                r.timer.setInterval(change.value);
            } else {
                r.timer.setEnabled(change.value != 0);
            }
        }
        s.advance(Millis{until} - s.now());
        QCOMPARE(r.ticks, ticks);
        QCOMPARE(r.timer.Interval(), finalInterval);
        QCOMPARE(s.now(), Millis{until});
        if (ticks.empty()) {
            QCOMPARE(s.nextDue(), Millis::max());
        }
    }

    void aNewTimerTakesIntervalOneThousandAndEnabled() {
        Timers timers(ClockKind::Manual);
        TimerService& s = timers.s;
        TTimer t(timers.form, "t");
        QCOMPARE(t.Interval(), 1000);
        QVERIFY(t.Enabled());
        int ticks = 0;
        t.OnTimer = [&] { ++ticks; };
        s.advance(Millis{2500});
        QCOMPARE(ticks, 2);
    }

    void aHandlerThatRestartsItsOwnTimerGetsAFullCountdown() {
        Timers t(ClockKind::Manual);
        TimerService& s = t.s;
        Recorder r(t.form, 100);
        r.timer.OnTimer = [&] {
            r.ticks.push_back(s.now().count());
            r.timer.setInterval(r.timer.Interval() == 100 ? 250 : 100);
        };
        s.advance(Millis{800});
        QCOMPARE(r.ticks, (Ticks{100, 350, 450, 700, 800}));
    }

    void simultaneousTicksRunInCreationOrder() {
        Timers t(ClockKind::Manual);
        TimerService& s = t.s;
        std::string order;
        TTimer a(t.form, "a"), b(t.form, "b"), c(t.form, "c");
        c.setInterval(500);  // c changes first, yet a and b were created before it
        a.setInterval(500);
        b.setInterval(250);
        a.OnTimer = [&] { order += 'a'; };
        b.OnTimer = [&] { order += 'b'; };
        c.OnTimer = [&] { order += 'c'; };
        s.advance(Millis{500});
        QCOMPARE(order, std::string("babc"));
    }

    void aTimerDestroyedBeforeItsTickNeverTicks() {
        Timers timers(ClockKind::Manual);
        TimerService& s = timers.s;
        int ticks = 0;
        {
            TTimer t(timers.form, "t");
            t.OnTimer = [&] { ++ticks; };
        }
        s.advance(Millis{3000});
        QCOMPARE(ticks, 0);
    }

    // A thread held up for several periods gets one tick, and the next tick comes back on the
    // timer's grid.
    void missedPeriodsOnTheRealClockYieldASingleTick() {
        RealClock s;
        Recorder r(s.form, 40);
        const long long start = r.timer.dueAt().count() - 40;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        s.wake();
        QCOMPARE(r.ticks.size(), std::size_t{1});
        QVERIFY(r.ticks[0] - start >= 150);
        const long long next = r.timer.dueAt().count();
        QCOMPARE((next - start) % 40, 0LL);
        QVERIFY2(next > r.ticks[0] && next <= r.ticks[0] + 40,
                 qPrintable(QString("tick %1, next %2").arg(r.ticks[0]).arg(next)));
        QCOMPARE(s.requests().back(), Millis{next});
        QVERIFY(s.lastAt() <= std::chrono::steady_clock::now() + s.lastDelay());

        // Woken at the very moment it was asked for, the service finds the tick due.
        std::this_thread::sleep_until(s.lastAt());
        s.wake();
        QCOMPARE(r.ticks.size(), std::size_t{2});
        QVERIFY(r.ticks[1] >= next);
    }

    // The wake-up is asked only when the earliest deadline changes, once per wake-up however
    // many timers its handlers touch, and told when nothing is due.
    void theWakeUpIsAskedForTheEarliestDeadlineOnly() {
        RealClock s;
        const RealClock& w = s;
        QVERIFY(w.requests().empty());
        TTimer slow(s.form, "slow");
        slow.setInterval(5000);  // a full countdown again, from now
        QCOMPARE(w.requests().size(), std::size_t{2});
        QCOMPARE(w.requests().back(), slow.dueAt());
        QVERIFY(w.lastDelay() > Millis{4900} && w.lastDelay() <= Millis{5000});

        TTimer fast(s.form, "fast");
        QCOMPARE(w.requests().back(), fast.dueAt());
        slow.setInterval(6000);  // not the earliest: nothing to ask
        fast.setInterval(20);
        fast.setInterval(20);  // the same value: nothing changes
        QCOMPARE(w.requests().size(), std::size_t{4});
        QCOMPARE(w.requests().back(), fast.dueAt());

        s.wake();  // early: nothing runs, and the same deadline is asked for again
        QCOMPARE(w.requests().size(), std::size_t{5});
        QCOMPARE(w.requests().back(), fast.dueAt());

        int ticks = 0;
        fast.OnTimer = [&] {
            ++ticks;
            slow.setInterval(3000);
            slow.setInterval(4000);
            fast.setInterval(30);
        };
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + w.lastDelay());
        s.wake();
        QCOMPARE(ticks, 1);
        QCOMPARE(w.requests().size(), std::size_t{6});
        QCOMPARE(w.requests().back(), fast.dueAt());

        fast.setEnabled(false);
        QCOMPARE(w.requests().back(), slow.dueAt());
        slow.setInterval(0);
        QCOMPARE(w.requests().back(), Millis::max());
        const auto idle = w.requests().size();
        s.wake();  // a stray wake-up while nothing is due asks for nothing
        QCOMPARE(w.requests().size(), idle);
    }
};

QTEST_APPLESS_MAIN(TimerServiceRules)
#include "tst_timer_service.moc"

// The timer rules and the schedule, on the manual clock, and on the real one with the test in
// the platform's place, waking the schedule when it asks.
#include <QTest>
#include <string>
#include <thread>
#include <vector>

#include "Schedule.h"
#include "Timer.h"

using toolkit::Millis;
using toolkit::core::ClockKind;
using toolkit::core::Schedule;
using toolkit::core::Timer;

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

// A timer that records the clock at each of its ticks.
struct Recorder {
    Recorder(Schedule& s, int interval) : schedule(s), timer(s) {
        timer.setInterval(interval);
        timer.OnTimer = [this] { ticks.push_back(schedule.now().count()); };
    }
    Schedule& schedule;
    Timer timer;
    Ticks ticks;
};

// Stands in for a platform's wake-up: records what the schedule asks for.
struct RecordingWakeUp final : toolkit::core::WakeUp {
    void wakeAt(const Deadline& deadline) override {
        requests.push_back(deadline.due);
        lastDelay = deadline.delay;
        lastAt = deadline.at;
    }
    void nothingDue() override { requests.push_back(Millis::max()); }
    std::vector<Millis> requests;  // Millis::max() for "nothing due"
    Millis lastDelay{-1};
    std::chrono::steady_clock::time_point lastAt;
};

}  // namespace

Q_DECLARE_METATYPE(Script)

class ScheduleRules : public QObject {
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
        Schedule s(ClockKind::Manual);
        Recorder r(s, interval);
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
        Schedule s(ClockKind::Manual);
        Timer t(s);
        QCOMPARE(t.Interval(), 1000);
        QVERIFY(t.Enabled());
        int ticks = 0;
        t.OnTimer = [&] { ++ticks; };
        s.advance(Millis{2500});
        QCOMPARE(ticks, 2);
    }

    void aHandlerThatRestartsItsOwnTimerGetsAFullCountdown() {
        Schedule s(ClockKind::Manual);
        Recorder r(s, 100);
        r.timer.OnTimer = [&] {
            r.ticks.push_back(s.now().count());
            r.timer.setInterval(r.timer.Interval() == 100 ? 250 : 100);
        };
        s.advance(Millis{800});
        QCOMPARE(r.ticks, (Ticks{100, 350, 450, 700, 800}));
    }

    void simultaneousTicksRunInCreationOrder() {
        Schedule s(ClockKind::Manual);
        std::string order;
        Timer a(s), b(s), c(s);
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
        Schedule s(ClockKind::Manual);
        int ticks = 0;
        {
            Timer t(s);
            t.OnTimer = [&] { ++ticks; };
        }
        s.advance(Millis{3000});
        QCOMPARE(ticks, 0);
    }

    // A thread held up for several periods gets one tick, and the next tick comes back on the
    // timer's grid.
    void missedPeriodsOnTheRealClockYieldASingleTick() {
        RecordingWakeUp wakeUp;
        Schedule s(ClockKind::Real, &wakeUp);
        Recorder r(s, 40);
        const long long start = r.timer.dueAt().count() - 40;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        s.wake();
        QCOMPARE(r.ticks.size(), std::size_t{1});
        QVERIFY(r.ticks[0] - start >= 150);
        const long long next = r.timer.dueAt().count();
        QCOMPARE((next - start) % 40, 0LL);
        QVERIFY2(next > r.ticks[0] && next <= r.ticks[0] + 40,
                 qPrintable(QString("tick %1, next %2").arg(r.ticks[0]).arg(next)));
        QCOMPARE(wakeUp.requests.back(), Millis{next});
        QVERIFY(wakeUp.lastAt <= std::chrono::steady_clock::now() + wakeUp.lastDelay);

        // Woken at the very moment it was asked for, the schedule finds the tick due.
        std::this_thread::sleep_until(wakeUp.lastAt);
        s.wake();
        QCOMPARE(r.ticks.size(), std::size_t{2});
        QVERIFY(r.ticks[1] >= next);
    }

    // The platform is asked only when the earliest deadline changes, once per wake-up however
    // many timers its handlers touch, and told when nothing is due.
    void theWakeUpIsAskedForTheEarliestDeadlineOnly() {
        RecordingWakeUp w;
        Schedule s(ClockKind::Real, &w);
        QVERIFY(w.requests.empty());
        Timer slow(s);
        slow.setInterval(5000);  // a full countdown again, from now
        QCOMPARE(w.requests.size(), std::size_t{2});
        QCOMPARE(w.requests.back(), slow.dueAt());
        QVERIFY(w.lastDelay > Millis{4900} && w.lastDelay <= Millis{5000});

        Timer fast(s);
        QCOMPARE(w.requests.back(), fast.dueAt());
        slow.setInterval(6000);  // not the earliest: nothing to ask
        fast.setInterval(20);
        fast.setInterval(20);  // the same value: nothing changes
        QCOMPARE(w.requests.size(), std::size_t{4});
        QCOMPARE(w.requests.back(), fast.dueAt());

        s.wake();  // early: nothing runs, and the same deadline is asked for again
        QCOMPARE(w.requests.size(), std::size_t{5});
        QCOMPARE(w.requests.back(), fast.dueAt());

        int ticks = 0;
        fast.OnTimer = [&] {
            ++ticks;
            slow.setInterval(3000);
            slow.setInterval(4000);
            fast.setInterval(30);
        };
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + w.lastDelay);
        s.wake();
        QCOMPARE(ticks, 1);
        QCOMPARE(w.requests.size(), std::size_t{6});
        QCOMPARE(w.requests.back(), fast.dueAt());

        fast.setEnabled(false);
        QCOMPARE(w.requests.back(), slow.dueAt());
        slow.setInterval(0);
        QCOMPARE(w.requests.back(), Millis::max());
        const auto idle = w.requests.size();
        s.wake();  // a stray wake-up while nothing is due asks for nothing
        QCOMPARE(w.requests.size(), idle);
    }
};

QTEST_APPLESS_MAIN(ScheduleRules)
#include "tst_schedule.moc"

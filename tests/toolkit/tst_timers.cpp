// The timer service's rules, on the manual clock and on the real one.
#include <QTest>
#include <thread>
#include <vector>

#include "TTimer.h"

using toolkit::Millis;
using toolkit::TimerService;
using toolkit::TTimer;

namespace {

// A timer that records the clock at each of its ticks.
struct Recorder {
    // Ties a timer to a list of its tick times. The handler captures this object's address, so a
    // recorder must stay where it was built, and the service must outlive it.
    Recorder(TimerService& s, const QString& name, int interval)
        : service(s), timer(nullptr, s, name) {
        timer.setInterval(interval);
        timer.OnTimer = [this] { ticks.push_back(service.now().count()); };
    }
    TimerService& service;
    TTimer timer;
    std::vector<long long> ticks;
};

using Ticks = std::vector<long long>;

}  // namespace

class TimerRules : public QObject {
    Q_OBJECT
  private slots:
    void aTimerTicksOnItsGridAndReadsTheDueTime() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 300);
        // A single advance runs all three ticks, and each handler reads its own due time, not the
        // 1000 that the clock ends on.
        s.advance(Millis{1000});
        QCOMPARE(r.ticks, (Ticks{300, 600, 900}));
        QCOMPARE(s.now(), Millis{1000});
    }

    void aNewTimerTakesIntervalOneThousandAndEnabled() {
        TimerService s(TimerService::ClockKind::Manual);
        TTimer t(nullptr, s, "t");
        QCOMPARE(t.Interval(), 1000);
        QVERIFY(t.Enabled());
        int ticks = 0;
        t.OnTimer = [&] { ++ticks; };
        // Ticks fall due at 1000 and 2000; the third would come at 3000.
        s.advance(Millis{2500});
        QCOMPARE(ticks, 2);
    }

    void intervalZeroStopsTheTimer() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 0);
        s.advance(Millis{5000});
        QVERIFY(r.ticks.empty());
        // The largest time stands for no tick being due.
        QCOMPARE(s.nextDue(), Millis::max());
    }

    void assigningTheSameValueKeepsTheCountdown_data() {
        QTest::addColumn<bool>("touchEnabled");
        QTest::newRow("Interval") << false;
        QTest::newRow("Enabled") << true;
    }
    void assigningTheSameValueKeepsTheCountdown() {
        QFETCH(bool, touchEnabled);
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 300);
        // Stops 50 ms short of the first tick. Had the assignment below restarted the countdown,
        // the only tick by 650 would be at 550.
        s.advance(Millis{250});
        if (touchEnabled) {
            r.timer.setEnabled(true);
        } else {
            r.timer.setInterval(300);
        }
        s.advance(Millis{400});
        QCOMPARE(r.ticks, (Ticks{300, 600}));
    }

    void aDifferentIntervalRestartsAFullCountdown() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 300);
        s.advance(Millis{250});
        // The 250 ms already waited are lost: the new countdown runs from 250, giving 450 and 650.
        r.timer.setInterval(200);
        s.advance(Millis{500});
        QCOMPARE(r.ticks, (Ticks{450, 650}));
    }

    void disablingKeepsTheIntervalAndEnablingRestartsTheCountdown() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 300);
        s.advance(Millis{250});
        r.timer.setEnabled(false);
        QCOMPARE(r.timer.Interval(), 300);
        s.advance(Millis{1000});  // now 1250
        QVERIFY(r.ticks.empty());
        // The countdown starts afresh at 1250, not from the 50 ms that were left when the timer
        // was disabled, so the ticks come at 1550 and 1850.
        r.timer.setEnabled(true);
        s.advance(Millis{700});
        QCOMPARE(r.ticks, (Ticks{1550, 1850}));
    }

    void anIntervalSetWhileDisabledWaitsForEnabling() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 0);
        r.timer.setEnabled(false);
        r.timer.setInterval(100);
        s.advance(Millis{500});
        QVERIFY(r.ticks.empty());
        // Counts from 500, the time of enabling, and not from when the interval was set at 0.
        r.timer.setEnabled(true);
        s.advance(Millis{250});
        QCOMPARE(r.ticks, (Ticks{600, 700}));
    }

    void aHandlerThatRestartsItsOwnTimerGetsAFullCountdown() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 100);
        // This replaces the recorder's own handler, so it has to record the tick itself.
        r.timer.OnTimer = [&] {
            r.ticks.push_back(s.now().count());
            // The interval alternates, starting at 100: the tick at 100 sets 250, the one at 350
            // sets 100, the one at 450 sets 250, and so on to 800.
            r.timer.setInterval(r.timer.Interval() == 100 ? 250 : 100);
        };
        s.advance(Millis{800});
        QCOMPARE(r.ticks, (Ticks{100, 350, 450, 700, 800}));
    }

    void simultaneousTicksRunInCreationOrder() {
        TimerService s(TimerService::ClockKind::Manual);
        std::vector<QString> order;
        TTimer a(nullptr, s, "a"), b(nullptr, s, "b"), c(nullptr, s, "c");
        c.setInterval(500);  // c changes first, yet a and b were created before it
        a.setInterval(500);
        b.setInterval(250);
        for (TTimer* t : {&a, &b, &c}) {
            t->OnTimer = [&order, t] { order.push_back(t->objectName()); };
        }
        s.advance(Millis{500});
        // Only b is due at 250. At 500 all three are, and they run as a, b, c.
        QCOMPARE(order, (std::vector<QString>{"b", "a", "b", "c"}));
    }

    void shortIntervalsTickNoFasterThanTheMinimumPeriod() {
        TimerService s(TimerService::ClockKind::Manual);
        Recorder r(s, "t", 1);
        s.advance(Millis{50});
        // An interval of 1 ticks every 16 ms, so the next tick would be at 64. The property itself
        // still reads back as 1, as set.
        QCOMPARE(r.ticks, (Ticks{16, 32, 48}));
        QCOMPARE(r.timer.Interval(), 1);
    }

    void aTimerDestroyedBeforeItsTickNeverTicks() {
        TimerService s(TimerService::ClockKind::Manual);
        int ticks = 0;
        {
            // The inner scope destroys the timer before the clock moves; alive, it would have
            // ticked three times by 3000.
            TTimer t(nullptr, s, "t");
            t.OnTimer = [&] { ++ticks; };
        }
        s.advance(Millis{3000});
        QCOMPARE(ticks, 0);
    }

    // On the real clock a thread held up for several periods gets one tick, and the next tick
    // comes back on the timer's grid.
    void missedPeriodsOnTheRealClockYieldASingleTick() {
        TimerService s(TimerService::ClockKind::Real);
        Recorder r(s, "t", 40);
        // Read after the timer was started, so the timer's grid may begin slightly earlier than
        // this. That is why remainders of 38 and 39 are accepted below.
        const long long start = s.now().count();
        // Sleeps past the grid points at 40, 80 and 120 without running the event loop, so three
        // ticks are overdue at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QCoreApplication::processEvents();
        QTRY_COMPARE_WITH_TIMEOUT(r.ticks.size(), std::size_t{1}, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(r.ticks.size() >= 2, 1000);
        // The late tick reads the real time at which it ran, not the 40 at which it was first due.
        QVERIFY(r.ticks[0] - start >= 150);
        // The second tick falls on the first grid point after the late one: 160 or later,
        // never at late + 40.
        QVERIFY2((r.ticks[1] - start) % 40 <= 15 || (r.ticks[1] - start) % 40 >= 38,
                 qPrintable(QString::number(r.ticks[1] - start)));
    }

    void theRealClockTicksWhileTheEventLoopRuns() {
        TimerService s(TimerService::ClockKind::Real);
        Recorder r(s, "t", 20);
        QTRY_VERIFY_WITH_TIMEOUT(r.ticks.size() >= 5, 2000);
        r.timer.setInterval(0);
        // No events are handled between stopping the timer and this count, so a tick in the next
        // 100 ms, five of the old periods, would show.
        const auto stopped = r.ticks.size();
        QTest::qWait(100);
        QCOMPARE(r.ticks.size(), stopped);
    }
};

// A core application is enough here: the real clock needs an event loop but no screen.
QTEST_GUILESS_MAIN(TimerRules)
#include "tst_timers.moc"

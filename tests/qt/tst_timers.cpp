// The timer service on Qt: its rules are tested in the core; here, that the Qt wake-up wakes
// the service on the real clock, is idle while nothing is due, and that timer
// components live and die with their forms.
#include <QTest>
#include <memory>
#include <vector>

#include "QtFrontEnd.h"
#include "TForm.h"
#include "TTimer.h"
#include "TimerService.h"

using toolkit::Millis;
using toolkit::TForm;
using toolkit::TimerService;
using toolkit::TTimer;

class TimerService_ : public QObject {
    Q_OBJECT
  private slots:
    void theRealClockTicksWhileTheEventLoopRunsAndIdlesWhenNothingIsDue() {
        TimerService s(TimerService::ClockKind::Real);
        QVERIFY(!toolkit::qt::wakeUpArmed(s));
        TForm form(s, "form");
        TTimer& t = *form.add<TTimer>("t");
        std::vector<Millis> ticks;
        t.OnTimer = [&] { ticks.push_back(s.now()); };
        t.setInterval(20);
        QVERIFY(toolkit::qt::wakeUpArmed(s));
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 5, 2000);
        t.setInterval(0);
        QVERIFY(!toolkit::qt::wakeUpArmed(s));
        const auto stopped = ticks.size();
        QTest::qWait(100);
        QCOMPARE(ticks.size(), stopped);
    }

    void aTimerComponentGoesWithItsOwnerAndTheManualClockArmsNothing() {
        TimerService s(TimerService::ClockKind::Manual);
        auto owner = std::make_unique<TForm>(s, "form");
        auto* t = owner->add<TTimer>("t");
        QCOMPARE(owner->find<TTimer>("t"), t);
        int ticks = 0;
        t->OnTimer = [&] { ++ticks; };
        QVERIFY(!toolkit::qt::wakeUpArmed(s));
        s.advance(Millis{1000});
        QCOMPARE(ticks, 1);
        owner.reset();
        QCOMPARE(s.nextDue(), Millis::max());
        s.advance(Millis{5000});
        QCOMPARE(ticks, 1);
    }
};

QTEST_MAIN(TimerService_)
#include "tst_timers.moc"

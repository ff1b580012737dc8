// Each slot's wait, rise and death sequences on the real window with the manual clock.
#include <QTest>
#include <vector>

#include "GameFixture.h"

namespace {

void addSlotRows() {
    QTest::addColumn<int>("k");
    for (int k = 1; k <= facts::kSlotCount; ++k) {
        QTest::addRow("%s", facts::slot(k).picture) << k;
    }
}

// How many slots have a wait tick at t ms after the start, by their periods.
int waitTicksAt(int t) {
    int ticks = 0;
    for (const facts::Slot& s : facts::kSlots) {
        ticks += t % s.waitPeriodMs == 0;
    }
    return ticks;
}

// The first wait ticks of slot k at which no other slot ticks too, so that a number planned
// for that moment is drawn by slot k.
std::vector<int> ownWaitTicks(int k, int count) {
    std::vector<int> ticks;
    for (int t = facts::slot(k).waitPeriodMs; static_cast<int>(ticks.size()) < count;
         t += facts::slot(k).waitPeriodMs) {
        if (waitTicksAt(t) == 1) {
            ticks.push_back(t);
        }
    }
    return ticks;
}

}  // namespace

class SlotCycle : public QObject {
    Q_OBJECT
  private slots:
    // Each wait tick draws one number from 0 to 9, at the slot's own period, and the slot
    // goes on waiting on the empty water.
    void aWaitingSlotDrawsOneNumberPerWaitTick_data() { addSlotRows(); }
    void aWaitingSlotDrawsOneNumberPerWaitTick() {
        QFETCH(int, k);
        GameFixture g;
        const int period = facts::slot(k).waitPeriodMs;
        for (int tick = 1; tick <= 3; ++tick) {
            const int t = tick * period;
            g.advance(static_cast<int>(t - g.clock().now().count()));
            int drawnNow = 0;
            for (const auto& d : g.random().drawLog()) {
                QCOMPARE(d.n, 10);
                drawnNow += d.at.count() == t;
            }
            QCOMPARE(drawnNow, waitTicksAt(t));
            QCOMPARE(g.pictureShown(facts::slot(k).picture), QStringLiteral("Image1"));
        }
        QCOMPARE(g.state().SlotFrame[k], 0);
        QCOMPARE(g.timer(facts::slot(k).riseTimer).Interval(), 0);
    }

    // Only its own trigger number starts a slot: the numbers next to it do not, and the
    // trigger number sets the rise timer going and stops the wait timer.
    void aSlotRisesWhenItsWaitTickDrawsItsTriggerNumber_data() { addSlotRows(); }
    void aSlotRisesWhenItsWaitTickDrawsItsTriggerNumber() {
        QFETCH(int, k);
        const facts::Slot& slot = facts::slot(k);
        GameFixture g;
        const std::vector<int> ticks = ownWaitTicks(k, 3);
        g.random().plan(toolkit::Millis{ticks[0]}, (slot.triggerNumber + 9) % 10);
        g.random().plan(toolkit::Millis{ticks[1]}, (slot.triggerNumber + 1) % 10);
        g.random().plan(toolkit::Millis{ticks[2]}, slot.triggerNumber);
        g.advance(ticks[1]);
        QCOMPARE(g.timer(slot.riseTimer).Interval(), 0);
        QCOMPARE(g.timer(slot.waitTimer).Interval(), slot.waitPeriodMs);
        g.advance(ticks[2] - ticks[1]);
        QCOMPARE(g.timer(slot.riseTimer).Interval(), facts::kStepMs);
        QCOMPARE(g.timer(slot.waitTimer).Interval(), 0);
        g.advance(2 * facts::kStepMs);
        QCOMPARE(g.pictureShown(slot.picture), QStringLiteral("Image2"));
    }

    void allTwelveSlotsDrawAtTheirOwnPeriods() {
        GameFixture g;
        g.advance(12000);
        int expected = 0;
        for (const facts::Slot& s : facts::kSlots) {
            expected += 12000 / s.waitPeriodMs;
        }
        QCOMPARE(static_cast<int>(g.random().drawLog().size()), expected);
    }

    void aRisingSlotShowsTheNineteenStepCycleAndCountsAMissAtStep18_data() { addSlotRows(); }
    void aRisingSlotShowsTheNineteenStepCycleAndCountsAMissAtStep18() {
        QFETCH(int, k);
        const facts::Slot& slot = facts::slot(k);
        GameFixture g;
        g.startRise(k);
        QCOMPARE(g.timer(slot.riseTimer).Interval(), facts::kStepMs);
        QCOMPARE(g.timer(slot.waitTimer).Interval(), 0);
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int tick = 1; tick <= facts::kRiseSteps; ++tick) {
                g.advance(facts::kStepMs);
                const int step = tick % facts::kRiseSteps;
                QCOMPARE(g.state().SlotFrame[k], step);
                QCOMPARE(g.pictureShown(slot.picture),
                         QString::fromLatin1(facts::kRisePicture[static_cast<std::size_t>(step)]));
                QCOMPARE(g.state().MissCount, cycle + (tick >= facts::kMissStep ? 1 : 0));
            }
        }
        // It never goes back to waiting without a hit.
        QCOMPARE(g.timer(slot.waitTimer).Interval(), 0);
    }

    void theHeadShowsAt600msAndTheCycleLasts5700ms() {
        GameFixture g;
        g.startRise(4);
        const auto start = g.clock().now().count();
        g.advance(599);
        QCOMPARE(g.frameShown(4), 1);
        g.advance(1);
        QCOMPARE(g.frameShown(4), 2);
        g.advance(5400 - 600 - 1);
        QCOMPARE(g.state().MissCount, 0);
        g.advance(1);
        QCOMPARE(g.state().MissCount, 1);
        g.advance(5700);
        QCOMPARE(g.state().MissCount, 2);
        QCOMPARE(g.clock().now().count() - start, 5400 + 5700);
    }

    void aHitSlotPlaysTheSplatThenWaitsAgain_data() { addSlotRows(); }
    void aHitSlotPlaysTheSplatThenWaitsAgain() {
        QFETCH(int, k);
        const facts::Slot& slot = facts::slot(k);
        GameFixture g;
        g.riseTo(k, 9);
        g.clickSlot(k);
        QCOMPARE(g.state().HitCount, 1);
        QString before = QStringLiteral("Image9");  // unchanged until the first death tick
        for (int step = 1; step <= facts::kDeathSteps; ++step) {
            g.advance(facts::kStepMs - 1);
            QCOMPARE(g.pictureShown(slot.picture), before);
            g.advance(1);
            before = QString::fromLatin1(facts::kDeathPicture[static_cast<std::size_t>(step)]);
            QCOMPARE(g.pictureShown(slot.picture), before);
            QCOMPARE(g.state().SlotFrame[k], step % facts::kDeathSteps);
        }
        const auto& wait = g.timer(slot.waitTimer);
        QCOMPARE(wait.Interval(), slot.waitPeriodMs);
        QCOMPARE(g.timer(slot.deathTimer).Interval(), 0);
        QCOMPARE(wait.dueAt(), g.clock().now() + toolkit::Millis{slot.waitPeriodMs});
        QCOMPARE(g.state().MissCount, 0);
    }

    // Slots 1 and 3 both wait for a 2: each wait tick takes the next number of the one
    // generator at its own moment, and only the slot whose tick drew the 2 rises.
    void slotsSharingATriggerNumberStartIndependently() {
        GameFixture g;
        g.random().plan(toolkit::Millis{1100}, 2);  // slot 1's first tick
        g.advance(1800);                            // slot 3 has ticked at 900 and 1800
        QCOMPARE(g.timer("Timer2").Interval(), 300);
        QCOMPARE(g.timer("Timer8").Interval(), 0);
        QCOMPARE(g.timer("Timer7").Interval(), 900);
        g.random().plan(toolkit::Millis{2700}, 2);  // slot 3's third tick
        g.advance(900);
        QCOMPARE(g.timer("Timer8").Interval(), 300);
        QCOMPARE(g.timer("Timer7").Interval(), 0);
    }
};

QTEST_MAIN(SlotCycle)
#include "tst_slot_cycle.moc"

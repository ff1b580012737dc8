// Each slot's wait, rise and death sequences on the real window with the manual clock.
#include <QTest>

#include "GameFixture.h"

namespace {

// The picture shown after each rise step 1 to 18; step 0 (the 19th tick) changes nothing.
constexpr int kRisePicture[19] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1};

void addSlotRows() {
    QTest::addColumn<int>("k");
    for (const SlotRow& row : kSlotTable) {
        QTest::addRow("slot %d", row.slot) << row.slot;
    }
}

}  // namespace

class SlotCycle : public QObject {
    Q_OBJECT
  private slots:
    void aWaitingSlotDrawsOneNumberPerWaitTick_data() { addSlotRows(); }
    void aWaitingSlotDrawsOneNumberPerWaitTick() {
        QFETCH(int, k);
        GameFixture g;
        const auto& wait = *g.form().Timer[slotRow(k).waitTimer];
        const int period = slotRow(k).waitPeriodMs;
        QCOMPARE(wait.Interval(), period);
        g.advance(3 * period);
        int drawsAtItsTicks = 0;
        for (const auto& d : g.random().draws()) {
            QCOMPARE(d.n, 10);
            drawsAtItsTicks += d.at.count() % period == 0;
        }
        QVERIFY(drawsAtItsTicks >= 3);
        QCOMPARE(g.frameShown(k), 1);
        QCOMPARE(g.state().SlotFrame[k], 0);
        QCOMPARE(g.form().Timer[slotRow(k).riseTimer]->Interval(), 0);
    }

    void allTwelveSlotsDrawAtTheirOwnPeriods() {
        GameFixture g;
        g.advance(12000);
        int expected = 0;
        for (const SlotRow& row : kSlotTable) {
            expected += 12000 / row.waitPeriodMs;
        }
        QCOMPARE(static_cast<int>(g.random().draws().size()), expected);
    }

    void aRisingSlotShowsTheNineteenStepCycleAndCountsAMissAtStep18_data() { addSlotRows(); }
    void aRisingSlotShowsTheNineteenStepCycleAndCountsAMissAtStep18() {
        QFETCH(int, k);
        GameFixture g;
        g.startRise(k);
        QCOMPARE(g.form().Timer[slotRow(k).riseTimer]->Interval(), 300);
        QCOMPARE(g.form().Timer[slotRow(k).waitTimer]->Interval(), 0);
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int step = 1; step <= 19; ++step) {
                g.advance(300);
                const int expectedStep = step % 19;
                QCOMPARE(g.state().SlotFrame[k], expectedStep);
                QCOMPARE(g.frameShown(k), kRisePicture[expectedStep]);
                const int misses = cycle + (step >= 18 ? 1 : 0);
                QCOMPARE(g.state().MissCount, misses);
            }
        }
        // It never goes back to waiting without a hit.
        QCOMPARE(g.form().Timer[slotRow(k).waitTimer]->Interval(), 0);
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
        GameFixture g;
        g.riseTo(k, 9);
        g.clickSlot(k);
        QCOMPARE(g.state().HitCount, 1);
        QCOMPARE(g.frameShown(k), 9);  // unchanged until the first death tick
        for (int step = 1; step <= 8; ++step) {
            g.advance(299);
            QCOMPARE(g.frameShown(k), step == 1 ? 9 : 8 + step);
            g.advance(1);
            QCOMPARE(g.frameShown(k), 9 + step);
            QCOMPARE(g.state().SlotFrame[k], step);
        }
        g.advance(300);
        QCOMPARE(g.frameShown(k), 1);
        QCOMPARE(g.state().SlotFrame[k], 0);
        const auto& wait = *g.form().Timer[slotRow(k).waitTimer];
        QCOMPARE(wait.Interval(), slotRow(k).waitPeriodMs);
        QCOMPARE(g.form().Timer[slotRow(k).deathTimer]->Interval(), 0);
        QCOMPARE(wait.dueAt(), g.clock().now() + toolkit::Millis{slotRow(k).waitPeriodMs});
        QCOMPARE(g.state().MissCount, 0);
    }

    // Slots 1 and 3 both wait for a 2: each wait tick takes the next number of the one
    // generator at its own moment, and only the slot whose tick drew the 2 rises.
    void slotsSharingATriggerNumberStartIndependently() {
        GameFixture g;
        g.random().plan(toolkit::Millis{1100}, 2);  // slot 1's first tick
        g.advance(1800);                            // slot 3 has ticked at 900 and 1800
        QCOMPARE(g.form().Timer[2]->Interval(), 300);
        QCOMPARE(g.form().Timer[8]->Interval(), 0);
        QCOMPARE(g.form().Timer[7]->Interval(), 900);
        g.random().plan(toolkit::Millis{2700}, 2);  // slot 3's third tick
        g.advance(900);
        QCOMPARE(g.form().Timer[8]->Interval(), 300);
        QCOMPARE(g.form().Timer[7]->Interval(), 0);
    }
};

QTEST_MAIN(SlotCycle)
#include "tst_slot_cycle.moc"

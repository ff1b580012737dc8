// Clicks on the slots, the shot sequence and the standing figure.
#include <QTest>

#include "GameFixture.h"

namespace {

bool exactlyOneFigureVisible(TKiller_Kivotrin& f) {
    return f.Zorp1->Visible() != f.Zorp2->Visible();
}

// Runs the shot's ten ticks.
void finishShot(GameFixture& g) {
    g.advance(10 * 16);
}

}  // namespace

class HitsAndShot : public QObject {
    Q_OBJECT
  private slots:
    void onlyAHeadAtFullHeightCanBeHit_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("hit");
        for (int step = 1; step <= 18; ++step) {
            QTest::addRow("step %d", step) << step << (step >= 8 && step <= 11);
        }
    }
    void onlyAHeadAtFullHeightCanBeHit() {
        QFETCH(int, step);
        QFETCH(bool, hit);
        GameFixture g;
        g.riseTo(5, step);
        g.clickSlot(5);
        QCOMPARE(g.state().HitCount, hit ? 1 : 0);
        QCOMPARE(g.state().SlotFrame[5], hit ? 0 : step);
        QCOMPARE(g.timer("Timer14").Interval(), hit ? 0 : 300);
        QCOMPARE(g.timer("Timer15").Interval(), hit ? 300 : 0);
        QCOMPARE(g.timer("Timer13").Interval(), 0);
        QCOMPARE(g.form().TimerBax->Interval(), hit ? 1 : 0);
    }

    void aWaitingSlotTakesNoHit() {
        GameFixture g;
        g.advance(500);
        g.clickSlot(1);
        QCOMPARE(g.state().HitCount, 0);
        QCOMPARE(g.form().TimerBax->Interval(), 0);
    }

    void theShotRunsTenTicksWithTheBangFirstAndSwapsTheFigureAtTheEnd() {
        GameFixture g;
        g.riseTo(4, 8);
        g.clickSlot(4);
        auto& f = g.form();
        QVERIFY(!g.state().ShotLock);  // not yet: the first tick sets it
        QCOMPARE(g.shotFrameShown(), 1);
        for (int tick = 1; tick <= 10; ++tick) {
            g.advance(16);
            QCOMPARE(f.boom->timesPlayed(), 1);
            QCOMPARE(g.state().ShotLock, tick < 10);
            QCOMPARE(g.state().ShotFrame, tick % 10);
            QCOMPARE(g.shotFrameShown(), tick >= 2 && tick <= 9 ? tick : 1);
            QCOMPARE(f.Zorp1->Visible(), tick < 10);
            QVERIFY(exactlyOneFigureVisible(f));
        }
        QCOMPARE(f.TimerBax->Interval(), 0);
        QCOMPARE(g.state().SoundTick, 0);
        // Back to the stored gun at rest, not the copy it started with.
        QVERIFY(f.BaxAll->Picture().sameAs(f.Bax[1]->Picture()));
        g.advance(1000);
        QCOMPARE(f.boom->timesPlayed(), 1);
        QVERIFY(f.Zorp2->Visible());
    }

    void everyShotSwapsTheFigureBack() {
        GameFixture g;
        for (int shot = 1; shot <= 3; ++shot) {
            g.riseTo(7, 9);
            g.clickSlot(7);
            finishShot(g);
            QCOMPARE(g.form().Zorp2->Visible(), shot % 2 == 1);
            QVERIFY(exactlyOneFigureVisible(g.form()));
            g.advance(2700);  // the splat ends and the slot waits again
        }
        QCOMPARE(g.form().boom->timesPlayed(), 3);
        QCOMPARE(g.state().HitCount, 3);
    }

    void clicksDuringAShotAreIgnored() {
        GameFixture g;
        g.random().plan(toolkit::Millis{1000}, facts::slot(2).triggerNumber);
        g.random().plan(toolkit::Millis{1009}, facts::slot(4).triggerNumber);
        g.advance(1009 + 8 * 300);  // both heads at full height
        g.clickSlot(2);
        g.advance(16);
        QVERIFY(g.state().ShotLock);
        QCOMPARE(g.state().SlotFrame[4], 8);
        g.clickSlot(4);
        QCOMPARE(g.state().HitCount, 1);
        QCOMPARE(g.state().SlotFrame[4], 8);
        QCOMPARE(g.timer("Timer11").Interval(), 300);
        finishShot(g);
        QVERIFY(!g.state().ShotLock);
        g.clickSlot(4);  // step 8 still: the shot is over, so this one counts
        QCOMPARE(g.state().HitCount, 2);
    }

    // Between a hit and the shot's first tick a second head at full height can be hit; both
    // hits share one shot, one bang and one swap of the figure.
    void twoHitsBeforeTheFirstShotTickShareOneShot() {
        GameFixture g;
        g.random().plan(toolkit::Millis{1000}, facts::slot(2).triggerNumber);
        g.random().plan(toolkit::Millis{1009}, facts::slot(4).triggerNumber);
        g.advance(1009 + 8 * 300);  // slot 4 at step 8, slot 2 at step 8 too (since 3400)
        QCOMPARE(g.state().SlotFrame[2], 8);
        QCOMPARE(g.state().SlotFrame[4], 8);
        g.clickSlot(2);
        const auto firstTick = g.timer("TimerBax").dueAt();
        QCOMPARE(firstTick, g.clock().now() + toolkit::Millis{facts::kShortestTickMs});
        g.advance(facts::kShortestTickMs / 2);
        g.clickSlot(4);
        QCOMPARE(g.state().HitCount, 2);
        QCOMPARE(g.timer("TimerBax").dueAt(), firstTick);  // the second hit does not hold it up
        g.advance(facts::kShortestTickMs / 2);
        QCOMPARE(g.state().ShotFrame, 1);
        finishShot(g);
        g.advance(1000);
        QCOMPARE(g.form().boom->timesPlayed(), 1);
        QVERIFY(g.form().Zorp2->Visible());
        QCOMPARE(g.timer("Timer6").Interval(), 300);
        QCOMPARE(g.timer("Timer12").Interval(), 300);
    }

    // The eighth death step leaves the counter at 8, so the fading splat is a target again:
    // the splat restarts while the death timer keeps its countdown.
    void theFadingSplatCanBeHitAgain() {
        GameFixture g;
        g.riseTo(9, 8);
        g.clickSlot(9);
        const auto hitAt = g.clock().now();
        finishShot(g);
        g.advance(static_cast<int>((hitAt + toolkit::Millis{8 * 300} - g.clock().now()).count()));
        QCOMPARE(g.frameShown(9), 17);
        QCOMPARE(g.state().SlotFrame[9], 8);
        const auto due = g.timer("Timer27").dueAt();
        g.clickSlot(9);
        QCOMPARE(g.state().HitCount, 2);
        QCOMPARE(g.state().SlotFrame[9], 0);
        QCOMPARE(g.timer("Timer27").dueAt(), due);
        g.advance(static_cast<int>((due - g.clock().now()).count()));
        QCOMPARE(g.frameShown(9), 10);
    }

    // A hit during a pause: the shot runs at once, the slot keeps its full-height frame and
    // its splat waits for the resume; the slot takes no further hit meanwhile.
    void aHitDuringAPause() {
        GameFixture g;
        g.riseTo(11, 10);
        g.clickPause();
        g.clickSlot(11);
        QCOMPARE(g.state().HitCount, 1);
        finishShot(g);
        QCOMPARE(g.form().boom->timesPlayed(), 1);
        QVERIFY(g.form().Zorp2->Visible());
        g.advance(3000);
        QCOMPARE(g.frameShown(11), 9);
        g.clickSlot(11);
        QCOMPARE(g.state().HitCount, 1);
        g.clickPause();
        g.advance(300);
        QCOMPARE(g.frameShown(11), 10);
    }
};

QTEST_MAIN(HitsAndShot)
#include "tst_hits_and_shot.moc"

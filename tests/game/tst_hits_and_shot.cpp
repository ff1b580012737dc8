// Clicks on the slots, the shot sequence and the standing figure.
#include <QTest>

#include "GameFixture.h"
#include "HitScenarios.h"

namespace {

// Comparing the two flags with != works as an exclusive or: the check fails when both poses show
// and also when neither does.
bool exactlyOneFigureVisible(TKiller_Kivotrin& f) {
    return f.Zorp1->Visible() != f.Zorp2->Visible();
}

// Runs the shot's ten ticks.
void finishShot(GameFixture& g) {
    // The shot's timer is set to an interval of 1 but ticks every 16 ms here, so ten ticks end
    // exactly 160 ms after the click.
    g.advance(10 * 16);
}

}  // namespace

// Each test builds its own GameFixture, so no slot, count or timer carries over from one test to
// the next. Time moves only through advance and the fixture's helpers, which is why the checks can
// name the exact tick a change falls on.
class HitsAndShot : public QObject {
    Q_OBJECT
  private slots:
    void onlyAHeadAtFullHeightCanBeHit_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("hit");
        for (int step = 1; step <= 18; ++step) {
            // Of the 18 steps only 8, 9, 10 and 11 expect a hit. Step 0 has no row because a slot
            // at 0 is waiting, which aWaitingSlotTakesNoHit covers.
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
        // For slot 5, Timer13 waits, Timer14 drives the rise and Timer15 the splat. A hit swaps
        // the 300 ms interval from the rise to the splat; a click that misses leaves the rise
        // running at its step. Timer13 stays stopped either way, since the slot waits again only
        // after its splat.
        QCOMPARE(g.timer("Timer14").Interval(), hit ? 0 : 300);
        QCOMPARE(g.timer("Timer15").Interval(), hit ? 300 : 0);
        QCOMPARE(g.timer("Timer13").Interval(), 0);
        QCOMPARE(g.form().TimerBax->Interval(), hit ? 1 : 0);
    }

    void aWaitingSlotTakesNoHit() {
        GameFixture g;
        // Slot 1 has its first wait tick at 1100 ms, so at 500 it still shows empty water.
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
        // At tick 1 the bang plays, the lock closes and picture 1 stays; ticks 2 to 9 show the
        // picture of their own number. Tick 10 wraps the frame to 10 % 10 = 0, goes back to
        // picture 1, opens the lock and swaps the figure.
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
        QVERIFY(f.BaxAll->Picture().sharesPixelsWith(f.Bax[1]->Picture()));
        // At 16 ms a tick this would be some sixty more ticks if the timer still ran, enough for
        // further bangs and for the figure to swap back.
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
            // Shots 1 and 3 leave the second pose showing, shot 2 brings the first one back.
            QCOMPARE(g.form().Zorp2->Visible(), shot % 2 == 1);
            QVERIFY(exactlyOneFigureVisible(g.form()));
            g.advance(2700);  // the splat ends and the slot waits again
        }
        QCOMPARE(g.form().boom->timesPlayed(), 3);
        QCOMPARE(g.state().HitCount, 3);
    }

    // The hit scenarios shared with the checked runs: after every step of the player's, what
    // shows is what the scenario says.
    void hitScenariosShowWhatThePlayerSees_data() {
        QTest::addColumn<int>("scenario");
        const auto& all = hitScenarios();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The row carries only the scenario's index, and the test looks the scenario up again
            // by it.
            QTest::newRow(all[i].name) << static_cast<int>(i);
        }
    }
    void hitScenariosShowWhatThePlayerSees() {
        QFETCH(int, scenario);
        const HitScenario& s = hitScenarios()[static_cast<std::size_t>(scenario)];
        GameFixture g(firstTicks(s.rising));
        // Only Wait steps add to this time, so clicks made one after another are reported at the
        // same moment.
        int at = 0;
        for (const auto& [step, seen] : s.steps) {
            switch (step.kind) {
                case PlayerStep::Kind::Wait:
                    g.advance(step.value);
                    at += step.value;
                    break;
                case PlayerStep::Kind::ClickSlot:
                    g.clickSlot(step.value);
                    break;
                case PlayerStep::Kind::ClickPause:
                    g.clickPause();
                    break;
            }
            const QByteArray where = QByteArray("at ") + QByteArray::number(at) + " ms";
            auto& f = g.form();
            QVERIFY2(exactlyOneFigureVisible(f), where);
            // The condition asks whether the scenario states a value, not whether the value is
            // nonzero: an expected count of 0 is still compared, and an unstated one is skipped.
            if (seen.hits) {
                QVERIFY2(g.state().HitCount == *seen.hits, where);
            }
            if (seen.bangs) {
                QVERIFY2(f.boom->timesPlayed() == *seen.bangs, where);
            }
            if (seen.secondPose) {
                QVERIFY2(f.Zorp2->Visible() == *seen.secondPose, where);
            }
            if (seen.shotPicture) {
                QVERIFY2(g.shotFrameShown() == *seen.shotPicture, where);
            }
            // Only the slots the scenario names are compared; the others may show anything at this
            // step.
            for (const auto& [k, picture] : seen.pictures) {
                QVERIFY2(g.frameShown(k) == picture, where + ": Kivo" + QByteArray::number(k) +
                                                         " shows Image" +
                                                         QByteArray::number(g.frameShown(k)));
            }
        }
    }
};

QTEST_MAIN(HitsAndShot)
#include "tst_hits_and_shot.moc"

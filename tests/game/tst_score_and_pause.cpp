// The score texts and the pause button.
#include <QRegularExpression>
#include <QTest>

#include "GameFixture.h"

namespace {

// These are references to the shared texts, each with a place for its count that arg() fills.
// Binding a reference reads nothing, so the order in which the globals are initialised does not
// matter.
const QString& kHits = facts::kHitsText;
const QString& kMisses = facts::kMissesText;

}  // namespace

// The labels change only when Timer_chet ticks, once a second, while the counts change at the
// moment of a hit or miss. The tests therefore read the state for the count and the caption for
// what was last written, and step the clock to either side of a tick.
class ScoreAndPause : public QObject {
    Q_OBJECT
  private slots:
    void theLabelsShowTheirDesignCaptionsUntilTheFirstScoreTick() {
        GameFixture g;
        // One millisecond short of the first score tick at 1000 ms.
        g.advance(999);
        QCOMPARE(shownCaption(*g.form().Label1), QStringLiteral("Label1"));
        QCOMPARE(shownCaption(*g.form().Label2), QStringLiteral("Label2"));
        g.advance(1);
        QCOMPARE(shownCaption(*g.form().Label1), kHits.arg(0));
        QCOMPARE(shownCaption(*g.form().Label2), kMisses.arg(0));
    }

    // A hit or a miss shows at the next score tick, not at once; the texts refresh during a
    // pause too.
    void theTextsFollowTheCountsOncePerSecondAlsoWhenPaused() {
        GameFixture g;
        g.riseTo(8, 18);  // slot 8 rises from 920: its miss comes at 6320
        QCOMPARE(g.state().MissCount, 1);
        // The last score tick was at 6000, before the miss at 6320, so the caption still says 0.
        // The next one, at 7000, falls within the second that follows.
        QCOMPARE(shownCaption(*g.form().Label2), kMisses.arg(0));
        g.advance(1000);
        QCOMPARE(shownCaption(*g.form().Label2), kMisses.arg(1));
        g.riseTo(1, 8);
        g.clickPause();
        // The head is at full height, and the click counts although the game is paused.
        g.clickSlot(1);
        QCOMPARE(g.state().HitCount, 1);
        const auto next = g.form().Timer_chet->dueAt();
        // Stopping 1 ms before the tick's due time works wherever riseTo left the clock.
        g.advance(static_cast<int>((next - g.clock().now()).count()) - 1);
        QCOMPARE(shownCaption(*g.form().Label1), kHits.arg(0));
        g.advance(1);
        QCOMPARE(shownCaption(*g.form().Label1), kHits.arg(1));
        // Other slots may have missed in the meantime, so the expected number is read from the
        // state.
        QCOMPARE(shownCaption(*g.form().Label2), kMisses.arg(g.state().MissCount));
    }

    // Twelve slots left alone pass 10000 misses after about 80 minutes; the count is written
    // with its digits only, no grouping.
    void largeCountsAreWrittenWithDigitsOnly() {
        GameFixture g;
        for (const facts::Slot& s : facts::kSlots) {
            g.random().plan(toolkit::Millis{s.waitPeriodMs}, s.triggerNumber);
        }
        // This stops 1 ms before the score tick at 4800000 ms, so that dueAt still names that tick
        // and the next line lands on it. With one miss per 5700 ms cycle, each slot has about 841
        // misses by then, some 10090 together.
        g.advance(80 * 60 * 1000 - 1);
        g.advance(static_cast<int>((g.timer("Timer_chet").dueAt() - g.clock().now()).count()));
        const int misses = g.state().MissCount;  // as the score tick just read it
        QVERIFY2(misses >= 10000, qPrintable(QString::number(misses)));
        // The wording is spelled out here instead of taken from kMisses, so a change to the shared
        // text shows up as a failure.
        QCOMPARE(shownCaption(g.label("Label2")), QStringLiteral("Вы пожалели - ") +
                                                      QString::number(misses) +
                                                      QStringLiteral(" Дрымбасо"));
        QVERIFY(shownCaption(g.label("Label2")).contains(QRegularExpression(" \\d{5} ")));
    }

    void pausingFreezesTheSlotsAndResumingRestartsFullCountdowns() {
        GameFixture g;
        g.riseTo(3, 5);
        // Half of a 300 ms step has gone by when the pause comes; the end of the test shows that
        // this half is not credited on resuming.
        g.advance(150);
        g.clickPause();
        auto& f = g.form();
        QCOMPARE(shownCaption(*f.PauseButton), QStringLiteral("Снять паузу"));
        QVERIFY(g.state().Paused);
        // The Timer array holds the slots' timers only. The score and shot timers are outside it
        // and go on during a pause.
        for (auto* t : f.Timer) {
            QVERIFY(!t->Enabled());
        }
        QVERIFY(f.Timer_chet->Enabled());
        QVERIFY(f.TimerBax->Enabled());
        const int misses = g.state().MissCount;
        // An unchanged draw count shows that no wait tick happened in the paused minute.
        const int draws = static_cast<int>(g.random().drawLog().size());
        g.advance(60000);
        QCOMPARE(g.state().SlotFrame[3], 5);
        QCOMPARE(g.frameShown(3), 5);
        QCOMPARE(g.state().MissCount, misses);
        QCOMPARE(static_cast<int>(g.random().drawLog().size()), draws);

        g.clickPause();
        QCOMPARE(shownCaption(*f.PauseButton), QStringLiteral("Пауза"));
        QVERIFY(!g.state().Paused);
        for (auto* t : f.Timer) {
            QVERIFY(t->Enabled());
            // A timer with interval 0 is enabled again like the others but must not tick; one with
            // an interval is due a full interval from now.
            if (t->Interval() != 0) {
                QCOMPARE(t->dueAt(), g.clock().now() + toolkit::Millis{t->Interval()});
            } else {
                QVERIFY(!t->isTicking());
            }
        }
        // A countdown resumed from the middle would have reached step 6 after 150 ms. The step is
        // still 5 at 299 and changes at 300.
        g.advance(299);
        QCOMPARE(g.state().SlotFrame[3], 5);
        g.advance(1);
        QCOMPARE(g.state().SlotFrame[3], 6);
    }

    void theSpaceBarTogglesThePauseOnceTheButtonHasTheFocus() {
        GameFixture g;
        g.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.window()));
        // The button is the window's only focus stop, so it has the focus from the start.
        QVERIFY(g.widget("PauseButton").hasFocus());
        g.clickPause();
        QVERIFY(g.state().Paused);
        // The key goes to the window, not to the button, so Qt's own focus handling has to deliver
        // it. That is why the window must be active first.
        QTest::keyClick(g.window().windowHandle(), Qt::Key_Space);
        QVERIFY(!g.state().Paused);
        QTest::keyClick(g.window().windowHandle(), Qt::Key_Space);
        QVERIFY(g.state().Paused);
        QCOMPARE(shownCaption(*g.form().PauseButton), QStringLiteral("Снять паузу"));
    }
};

QTEST_MAIN(ScoreAndPause)
#include "tst_score_and_pause.moc"

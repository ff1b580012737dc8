// The real window against the reference model of the rules: seeded random players, scripted
// edge cases, and a game broken on purpose, which the checks must catch.
#include <QTest>
#include <functional>

#include "GameFacts.h"
#include "HitScenarios.h"
#include "Lockstep.h"
#include "RandomPlayer.h"

namespace {

using Tamper = std::function<void(TKiller_Kivotrin&)>;

// Plays a script of event lines (as counterexamples print them) separated by ';'.
bool play(Lockstep& run, const QString& script) {
    // Empty parts are skipped, so a trailing ';' is harmless.
    for (const QString& line : script.split(';', Qt::SkipEmptyParts)) {
        Event e;
        if (!Event::parse(line, &e)) {
            // A line that does not parse is a mistake in the test's script, not in the game, so it
            // ends the program instead of returning false.
            qFatal("not an event: %s", qPrintable(line));
        }
        // Stops at the first event that breaks a rule, so later events do not pile onto the run
        // that the caller reports.
        if (!run.apply(e)) {
            return false;
        }
    }
    return true;
}

// The player's step as an event of the checked run.
Event eventOf(const PlayerStep& step) {
    Event e;
    switch (step.kind) {
        case PlayerStep::Kind::Wait:
            return Event::advance(step.value);
        case PlayerStep::Kind::ClickSlot:
            // Goes through the parser so that slot names turn into points in one place: a step
            // value of 3 becomes "click Kivo3".
            if (!Event::parse(QStringLiteral("click Kivo%1").arg(step.value), &e)) {
                qFatal("no slot %d", step.value);
            }
            return e;
        case PlayerStep::Kind::ClickPause:
            return Event::click(kPauseButtonCentre);
    }
    return e;
}

}  // namespace

// Qt Test carries these types through its data columns as metatypes, and the macro must stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Tamper)
Q_DECLARE_METATYPE(DrawTape)

class Lockstep_ : public QObject {
    Q_OBJECT
  private slots:
    void seededRandomPlayersKeepEveryRule_data() {
        QTest::addColumn<quint64>("seed");
        for (const quint64 seed : {1u, 2u, 3u, 20240u, 77777u, 4242424u}) {
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
        }
    }
    void seededRandomPlayersKeepEveryRule() {
        QFETCH(quint64, seed);
        // One seed feeds both the draws and the player, and arg() fills both %1 marks, so the
        // label alone is enough to repeat the run.
        Lockstep run(DrawTape(seed), QStringLiteral("tape seed %1, player seed %1").arg(seed));
        RandomPlayer player(seed);
        for (int i = 0; i < 4000 && !run.failed(); ++i) {
            // The player learns of a pause from the model, not from the window, so its choices do
            // not depend on a window that has gone wrong.
            run.apply(player.next(run.model().observation().paused));
        }
        // Comes before the counts below, so a broken rule is reported as such and not as too few
        // hits.
        QVERIFY_CHECKED_RUN(run);
        // The run reached the interesting places: hits, misses and pauses.
        const Observation& end = run.model().observation();
        QVERIFY(end.hits > 10);
        QVERIFY(end.misses > 10);
        QVERIFY(end.bangs > 5);
    }

    void scriptedEdgeCasesKeepEveryRule_data() {
        QTest::addColumn<DrawTape>("tape");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("bangs");
        QTest::addColumn<bool>("secondPose");
        QTest::addColumn<bool>("paused");
        // Slot 3 rises from 900 ms: step 8 at 3300, step 12 at 4500, a miss at 6300 and every
        // 5.7 s after.
        QTest::newRow("a head left alone misses every 5.7 s")
            << firstTicks({3}) << "advance 18000 ms" << 0 << 3 << 0 << false << false;
        // The click comes exactly at the first hittable step: 900 + 8 * 300 = 3300 ms.
        QTest::newRow("a head at full height takes the hit")
            << firstTicks({3}) << "advance 3300 ms; click Kivo3; advance 3000 ms" << 1 << 0 << 1
            << true << false;
        // Tries both sides of the hittable steps 8 to 11: 3000 ms is step 7, and 4500 ms is step
        // 12.
        QTest::newRow("a head below full height takes none")
            << firstTicks({3}) << "advance 3000 ms; click Kivo3; advance 1500 ms; click Kivo3" << 0
            << 0 << 0 << false << false;
        // Ten shot ticks of at least 16 ms take 160 ms or more, so a pause 32 ms after the click
        // falls inside the shot, and 500 ms lets it finish.
        QTest::newRow("a shot runs to its end during a pause")
            << firstTicks({3})
            << "advance 3300 ms; click Kivo3; advance 32 ms; space bar; advance 500 ms" << 1 << 0
            << 1 << true << true;
        // 3600 ms is the tick of step 9. The miss at step 18 is nine steps on, 2700 ms, which fits
        // in the 3000 ms after resuming. If the ten paused minutes counted, there would be about a
        // hundred misses.
        QTest::newRow("a pause at the moment of a tick, and a long one")
            << firstTicks({3})
            << "advance 3600 ms; space bar; advance 600000 ms; space bar; advance 3000 ms" << 0 << 1
            << 0 << false << false;
        // Slots 2 and 1 both at step 8 from 3500 ms; slot 2 at step 9 from 3700.
        QTest::newRow("Kivo1 lies over Kivo2")
            << firstTicks({1, 2})
            << "advance 3500 ms; click 97,30; advance 200 ms; click 98,30; advance 500 ms" << 2 << 0
            << 2 << false << false;
        // Slots 11 and 12 rise from 985 and 923 ms.
        QTest::newRow("Kivo11 lies over Kivo12, Kivo6 over Kivo12 on their shared line")
            << firstTicks({11, 12})
            << "advance 3385 ms; click 499,74; advance 200 ms; click 500,74; "
               "advance 200 ms; click 500,75; advance 500 ms"
            << 2 << 0 << 2 << false << false;
        QTest::newRow("a double click on a head is one hit")
            << firstTicks({3}) << "advance 3300 ms; double-click Kivo3; advance 1000 ms" << 1 << 0
            << 1 << true << false;
        // Two presses toggle the pause twice, so the run must end unpaused.
        QTest::newRow("a double click on the button pauses and resumes")
            << firstTicks({}) << "advance 500 ms; double-click PauseButton; advance 2000 ms" << 0
            << 0 << 0 << false << false;
        // The points lie on Label1, BaxAll, Zorp1 and just outside PauseButton's lower left
        // corner. Slot 3 is at step 8 meanwhile, so a hit wrongly given would show in the counts.
        QTest::newRow("clicks beside the slots do nothing")
            << firstTicks({3})
            << "advance 3300 ms; click 300,200; click 250,350; click 480,300; "
               "click 1,420; advance 500 ms"
            << 0 << 0 << 0 << false << false;
    }
    void scriptedEdgeCasesKeepEveryRule() {
        QFETCH(DrawTape, tape);
        QFETCH(QString, script);
        // The row's name labels the run, so a counterexample says which script it came from.
        Lockstep run(tape, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(play(run, script), qPrintable(run.report()));
        const Observation& end = run.model().observation();
        QTEST(end.hits, "hits");
        QTEST(end.misses, "misses");
        QTEST(end.bangs, "bangs");
        QTEST(end.zorp2, "secondPose");
        QTEST(end.paused, "paused");
    }

    // The hit scenarios shared with the in-process tests: the model agrees with the window
    // after every step, and sees what the scenario says the player sees.
    void hitScenariosKeepEveryRule_data() {
        // The row holds an index and the test looks the scenario up again, so the scenario type
        // needs no metatype.
        QTest::addColumn<int>("scenario");
        const auto& all = hitScenarios();
        for (std::size_t i = 0; i < all.size(); ++i) {
            QTest::newRow(all[i].name) << static_cast<int>(i);
        }
    }
    void hitScenariosKeepEveryRule() {
        QFETCH(int, scenario);
        const HitScenario& s = hitScenarios()[static_cast<std::size_t>(scenario)];
        Lockstep run(firstTicks(s.rising), QString::fromLatin1(s.name));
        for (const auto& [step, seen] : s.steps) {
            QVERIFY2(run.apply(eventOf(step)), qPrintable(run.report()));
            const Observation& o = run.model().observation();
            const QByteArray where = QByteArray("at ") + QByteArray::number(o.now.count()) + " ms";
            // Each expectation is optional: one left unset is not compared, though apply() has
            // already checked the step against the model.
            if (seen.hits) {
                QVERIFY2(o.hits == *seen.hits, where);
            }
            if (seen.bangs) {
                QVERIFY2(o.bangs == *seen.bangs, where);
            }
            if (seen.secondPose) {
                QVERIFY2(o.zorp2 == *seen.secondPose, where);
            }
            if (seen.shotPicture) {
                QVERIFY2(o.shotPicture == *seen.shotPicture, where);
            }
            for (const auto& [k, picture] : seen.pictures) {
                QVERIFY2(o.picture(k) == picture, where + ": Kivo" + QByteArray::number(k));
            }
        }
    }

    void aBrokenGameIsCaughtWithItsEvents_data() {
        QTest::addColumn<Tamper>("tamper");
        QTest::addColumn<QString>("caught");
        QTest::newRow("a slot shows the wrong picture")
            << Tamper([](TKiller_Kivotrin& f) { f.Kivo[3]->setPicture(f.Image[5]->Picture()); })
            << "Kivo3 shows Image: game 5, model 1";
        // Timer3 is slot 1's death timer, and 300 ms is its usual step, so the interval itself
        // looks normal; what is wrong is that it runs beside another timer of the slot.
        QTest::newRow("a slot runs two timers")
            << Tamper([](TKiller_Kivotrin& f) { f.Timer[3]->setInterval(300); })
            << "slot 1 is in no state";
        QTest::newRow("both poses show")
            << Tamper([](TKiller_Kivotrin& f) { f.Zorp2->setVisible(true); })
            << "Zorp1 and Zorp2 are both visible";
        QTest::newRow("a slot timer disabled while running")
            << Tamper([](TKiller_Kivotrin& f) { f.Timer[7]->setEnabled(false); })
            << "Timer7 is disabled while Paused is false";
        // No miss is possible by 1500 ms, since a head needs 18 steps of 300 ms to reach one, so a
        // text claiming 3 must be false.
        QTest::newRow("a score text that lies")
            << Tamper([](TKiller_Kivotrin& f) { f.Label2->setCaption("Вы пожалели - 3 Дрымбасо"); })
            << "Label2: game";
        QTest::newRow("the gun drawn mid-shot while idle")
            << Tamper([](TKiller_Kivotrin& f) { f.BaxAll->setPicture(f.Bax[4]->Picture()); })
            << "the shot is neither idle nor running";
    }
    void aBrokenGameIsCaughtWithItsEvents() {
        QFETCH(Tamper, tamper);
        QFETCH(QString, caught);
        Lockstep run(DrawTape(5), QStringLiteral("tape seed 5"));
        // The click cannot hit: Kivo4 first ticks at 1009 ms and needs 8 more steps, 2400 ms, to
        // become hittable. The gun is therefore idle when the tampering starts.
        QVERIFY2(play(run, QStringLiteral("advance 1500 ms; click Kivo4")),
                 qPrintable(run.report()));
        tamper(run.game().form());
        // Tampering is not an event, so one more is needed for the checks to look at the form. One
        // millisecond leaves the game little chance to repaint over the damage.
        QVERIFY(!run.apply(Event::advance(1)));
        const QString report = run.report();
        QVERIFY2(report.contains(caught), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Counterexample (tape seed 5)")),
                 qPrintable(report));
        // Kivo4's box starts at 296,0 and measures 100 by 75, so its centre in whole pixels is
        // 345,37. The report must give the point as well as the name.
        QVERIFY2(report.contains(QStringLiteral("  2: click 345,37 (Kivo4)\n")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("  1: advance 1500 ms\n")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("  3: advance 1 ms\n")), qPrintable(report));
    }

    // A printed counterexample can be pasted into play() as a script only while describe() and
    // parse() agree on the format.
    void counterexampleLinesReadBackAsTheSameEvents() {
        for (const Event& e :
             {Event::advance(300), Event::click({97, 30}), Event::doubleClick({500, 74}),
              Event::space(), Event::click(kPauseButtonCentre), Event::click({300, 300})}) {
            Event back;
            QVERIFY2(Event::parse(e.describe(), &back), qPrintable(e.describe()));
            // Events are compared by their text, so a field that describe() leaves out would not
            // be noticed here.
            QCOMPARE(back.describe(), e.describe());
        }
        Event unused;
        // Slots end at 12, so the next number must be refused, not turned into some point.
        QVERIFY(!Event::parse(QStringLiteral("click Kivo13"), &unused));
        QVERIFY(!Event::parse(QStringLiteral("jump"), &unused));
    }
};

QTEST_MAIN(Lockstep_)
#include "tst_lockstep.moc"

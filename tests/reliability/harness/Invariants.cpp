/*
 * Judges one Observation by itself, without the model or any earlier state, and returns a line of
 * text for each rule it breaks. invariantBreaches() passes the same list through the slot, timer,
 * shot and pause checks, so one bad moment can give several lines, and an empty list means that
 * all the rules held. Lockstep::check() runs it on the real window's observation, next to the
 * comparison with the model.
 */
#include "Invariants.h"

#include "GameFacts.h"

namespace {

QString yesNo(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The button names what pressing it would do, so the running game shows the word for pausing and
// the paused game the one for lifting the pause.
const QString kRunning = QStringLiteral("Пауза");
const QString kPausedCaption = QStringLiteral("Снять паузу");

// A slot is waiting, rising or dying, as its three timers' intervals say, and its step and
// picture fit that state.
void checkSlot(const Observation& o, int k, QStringList& out) {
    // Slot k waits on Timer(3k-2), rises on Timer(3k-1) and dies on Timer(3k).
    const int w = o.timer(3 * k - 2).interval;
    const int r = o.timer(3 * k - 1).interval;
    const int d = o.timer(3 * k).interval;
    const int step = o.frame(k);
    const int picture = o.picture(k);
    const auto breach = [&](const char* what) {
        out << QStringLiteral("slot %1 %2 (W %3, R %4, D %5, SlotFrame %6, Image%7)")
                   .arg(k)
                   .arg(what)
                   .arg(w)
                   .arg(r)
                   .arg(d)
                   .arg(step)
                   .arg(picture);
    };
    // Exactly one of the three intervals may be non-zero, and it picks the state. Enabled plays no
    // part here, so a paused slot still counts as waiting, rising or dying; checkPause() looks at
    // the enabling.
    if (w == facts::slot(k).waitPeriodMs && r == 0 && d == 0) {
        if (step != 0 || picture != 1) {
            breach("waits but does not show empty water at step 0");
        }
    } else if (w == 0 && r == facts::kStepMs && d == 0) {
        // The range comes first because risePicture() uses the step as an array index without
        // checking it.
        if (step < 0 || step > 18) {
            breach("rises beyond its 19 steps");
        } else if (picture != (step == 0 ? 1 : risePicture(step))) {
            breach("rises with the wrong picture");
        }
    } else if (w == 0 && r == 0 && d == facts::kStepMs) {
        // A hit sets the step to 0 but leaves the picture alone until the first death tick, so at
        // step 0 the slot still shows the head as it was hit: Image8, 9 or 17. From then on the
        // picture follows the step: step 3 shows Image12 and step 8 shows Image17. The tick after
        // step 8 puts the slot back to waiting at step 0, so a step of 9 is not seen from outside.
        if (step < 0 || step > 8) {
            breach("dies beyond its 9 steps");
        } else if (step == 0 ? picture != 8 && picture != 9 && picture != 17
                             : picture != 9 + step) {
            breach("dies with the wrong picture");
        }
    } else {
        breach("is in no state");
    }
}

// Between the hit and the first tick of TimerBax the shot is running at frame 0, with the lock
// still open; the first tick closes it. Frames 0 and 1 both show Bax1, and later frames show their
// own number: at frame 4, SoundTick is 4, the lock is closed and BaxAll shows Bax4. The last tick
// resets everything at once, so frame 9 is the highest that can be observed.
void checkShot(const Observation& o, QStringList& out) {
    const TimerView& bax = o.timer(kTimerBax);
    const bool idle = bax.interval == 0 && o.shotFrame == 0 && o.soundTick == 0 && !o.shotLock &&
                      o.shotPicture == 1;
    const bool running = bax.interval == 1 && bax.ticking && o.shotFrame >= 0 && o.shotFrame <= 9 &&
                         o.soundTick == o.shotFrame && o.shotLock == (o.shotFrame > 0) &&
                         o.shotPicture == (o.shotFrame <= 1 ? 1 : o.shotFrame);
    if (!idle && !running) {
        out << QStringLiteral(
                   "the shot is neither idle nor running (TimerBax %1, ShotFrame %2, SoundTick %3, "
                   "ShotLock %4, BaxAll shows Bax%5)")
                   .arg(bax.interval)
                   .arg(o.shotFrame)
                   .arg(o.soundTick)
                   .arg(yesNo(o.shotLock))
                   .arg(o.shotPicture);
    }
}

void checkPause(const Observation& o, QStringList& out) {
    if (o.pauseCaption != (o.paused ? kPausedCaption : kRunning)) {
        out << QStringLiteral("the pause button reads \"%1\" while Paused is %2")
                   .arg(o.pauseCaption, yesNo(o.paused));
    }
    // Enabled and Paused must be opposites for the numbered timers, so equal values are the
    // breach.
    for (int n = 1; n <= kTimerCount; ++n) {
        if (o.timer(n).enabled == o.paused) {
            out << QStringLiteral("%1 is %2 while Paused is %3")
                       .arg(timerName(n), o.timer(n).enabled ? "enabled" : "disabled",
                            yesNo(o.paused));
        }
    }
    // The pause leaves these two alone: a shot under way runs to its end, and the score texts go
    // on being refreshed.
    for (const int n : {kTimerBax, kTimer_chet}) {
        if (!o.timer(n).enabled) {
            out << QStringLiteral("%1 is disabled").arg(timerName(n));
        }
    }
    if (!o.buttonFocused) {
        out << QStringLiteral("the pause button lost the keyboard focus");
    }
}

// A timer counts down exactly while its Interval is not 0 and it is enabled, and its next
// tick lies ahead.
void checkTimers(const Observation& o, QStringList& out) {
    // An observation is taken after the ticks of its moment have run, so a due time equal to now
    // already means a missed tick. Stopped timers carry a due time of 0 and are left out of that
    // test.
    for (int n = 1; n <= kAllTimers; ++n) {
        const TimerView& t = o.timer(n);
        if (t.ticking != (t.interval != 0 && t.enabled)) {
            out << QStringLiteral("%1 is %2 with Interval %3 and Enabled %4")
                       .arg(timerName(n), t.ticking ? "ticking" : "stopped")
                       .arg(t.interval)
                       .arg(yesNo(t.enabled));
        } else if (t.ticking && t.due <= o.now) {
            out << QStringLiteral("%1 is due at %2 ms, not after now (%3 ms)")
                       .arg(timerName(n))
                       .arg(t.due.count())
                       .arg(o.now.count());
        }
    }
}

}  // namespace

// Skips the five letters of "Image" and reads the rest, so Image12 gives 12. The step must lie
// within the table, which checkSlot() makes sure of before it calls.
int risePicture(int step) {
    const QString name = QString::fromLatin1(facts::kRisePicture[static_cast<std::size_t>(step)]);
    return name.mid(5).toInt();
}

QStringList invariantBreaches(const Observation& o) {
    QStringList out;
    // The end of a shot flips both figures, so exactly one of them is visible at any moment.
    if (o.zorp1 == o.zorp2) {
        out << QStringLiteral("Zorp1 and Zorp2 are both %1").arg(o.zorp1 ? "visible" : "hidden");
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        checkSlot(o, k, out);
    }
    checkTimers(o, out);
    checkShot(o, out);
    checkPause(o, out);
    // One observation can only show a count below zero; Lockstep::check() remembers the last
    // counts and catches one that goes down.
    if (o.hits < 0 || o.misses < 0) {
        out << QStringLiteral("a count is negative (%1 hits, %2 misses)").arg(o.hits).arg(o.misses);
    }
    return out;
}

/*
 * Compares two Observations and describes what differs, one line per timer or field, with the
 * game's value before the model's. differences() goes through the timers, then the slots, then the
 * single fields, and an empty list means that they agree. The time of the observation is not
 * compared; only the timers' due times are.
 */
#include "Observation.h"

namespace {

QString text(const TimerView& t) {
    QString s =
        QStringLiteral("Interval %1, %2").arg(t.interval).arg(t.enabled ? "enabled" : "disabled");
    if (t.ticking) {
        s += QStringLiteral(", due at %1 ms").arg(t.due.count());
    } else {
        s += QStringLiteral(", not ticking");
    }
    return s;
}

// One overload for each type that compare() is used with. They have to stand above the template,
// because for built-in types a call inside it finds only the functions declared before it. Without
// the bool overload, true would be promoted to int and print as 1.
QString shown(int v) {
    return QString::number(v);
}
QString shown(long long v) {
    return QString::number(v);
}
QString shown(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
QString shown(const QString& v) {
    return '"' + v + '"';
}

// Names the field only when it differs: this runs at every moment of a checked run.
template <typename T>
void compare(QStringList& out, const char* what, const T& game, const T& model, int slot = 0) {
    // Only the slot fields carry a place for the number: "Kivo%1 shows Image" with slot 4 becomes
    // "Kivo4 shows Image". The three texts are then filled in by a single arg() call, so a percent
    // sign inside a caption is not taken for a place marker.
    if (!(game == model)) {
        QString name = QString::fromUtf8(what);
        if (slot != 0) {
            name = name.arg(slot);
        }
        out << QStringLiteral("%1: game %2, model %3").arg(name, shown(game), shown(model));
    }
}

}  // namespace

QString timerName(int number) {
    if (number == kTimerBax) {
        return QStringLiteral("TimerBax");
    }
    if (number == kTimer_chet) {
        return QStringLiteral("Timer_chet");
    }
    return QStringLiteral("Timer%1").arg(number);
}

QStringList differences(const Observation& game, const Observation& model) {
    QStringList out;
    for (int n = 1; n <= kAllTimers; ++n) {
        // A timer is compared as a whole and gives one line with both full descriptions, so a
        // wrong interval and the due time that follows from it are read together.
        if (!(game.timer(n) == model.timer(n))) {
            out << QStringLiteral("%1: game %2; model %3")
                       .arg(timerName(n), text(game.timer(n)), text(model.timer(n)));
        }
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        compare(out, "SlotFrame[%1]", game.frame(k), model.frame(k), k);
        compare(out, "Kivo%1 shows Image", game.picture(k), model.picture(k), k);
    }
    compare(out, "HitCount", game.hits, model.hits);
    compare(out, "MissCount", game.misses, model.misses);
    compare(out, "ShotFrame", game.shotFrame, model.shotFrame);
    compare(out, "SoundTick", game.soundTick, model.soundTick);
    compare(out, "ShotLock", game.shotLock, model.shotLock);
    compare(out, "Paused", game.paused, model.paused);
    compare(out, "BaxAll shows Bax", game.shotPicture, model.shotPicture);
    compare(out, "Zorp1 visible", game.zorp1, model.zorp1);
    compare(out, "Zorp2 visible", game.zorp2, model.zorp2);
    compare(out, "PauseButton caption", game.pauseCaption, model.pauseCaption);
    compare(out, "Label1", game.label1, model.label1);
    compare(out, "Label2", game.label2, model.label2);
    compare(out, "bangs played", game.bangs, model.bangs);
    // Both sides read the same tape, so once these counts differ they are at different places in
    // it, and later differences in the slots may only be the result.
    compare(out, "random draws", game.draws, model.draws);
    compare(out, "draws from a range other than 0 to 9", game.oddDraws, model.oddDraws);
    compare(out, "random seedings", game.seedings, model.seedings);
    compare(out, "PauseButton has the focus", game.buttonFocused, model.buttonFocused);
    return out;
}

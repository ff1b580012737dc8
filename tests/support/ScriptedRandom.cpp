/*
 * Answers the game's draws from the first source that applies: a number planned for the current
 * clock time, then the drawing slot's trigger number once riseEverySlot has filled waitTimers_,
 * then the tape.
 */
#include "ScriptedRandom.h"

#include "GameFacts.h"
#include "TTimer.h"
#include "Unit1.h"

void ScriptedRandom::riseEverySlot(const TKiller_Kivotrin& form) {
    waitTimers_.clear();
    for (const facts::Slot& slot : facts::kSlots) {
        waitTimers_.push_back({form.find<toolkit::TTimer>(slot.waitTimer), slot.triggerNumber});
    }
}

bool ScriptedRandom::allRising() const {
    for (const Waiting& w : waitTimers_) {
        if (w.timer->isTicking()) {
            return false;
        }
    }
    // Without the check for an empty list, this would be true before riseEverySlot was called.
    return !waitTimers_.empty();
}

// The slot drawing now is the waiting one whose latest grid point is the most recent.
int ScriptedRandom::risingDraw() const {
    const Waiting* drawing = nullptr;
    toolkit::Millis latest = toolkit::Millis::min();
    for (const Waiting& w : waitTimers_) {
        // A timer due at 1800 with an interval of 900 has its latest grid point at 900. On a tie
        // the slot listed first is kept.
        const toolkit::Millis gridPoint = w.timer->dueAt() - toolkit::Millis{w.timer->Interval()};
        if (w.timer->isTicking() && gridPoint > latest) {
            latest = gridPoint;
            drawing = &w;
        }
    }
    return drawing != nullptr ? drawing->triggerNumber : 0;
}

int ScriptedRandom::Random(int n) {
    const auto now = clock_.now();
    int result = 0;
    if (auto it = planned_.find(now); it != planned_.end() && !it->second.empty()) {
        result = it->second.front();
        // Each planned number serves one draw; further draws at the same moment take the next one,
        // or fall through to the other sources.
        it->second.erase(it->second.begin());
    } else if (!waitTimers_.empty()) {
        result = risingDraw();
    } else {
        result = tape_.next();
    }
    ++drawCount_;
    if (n != 10) {
        ++oddRanges_;
        // A 7 drawn for a range of 5 becomes 2, and a range of zero or less gives 0 without
        // dividing.
        result = n > 0 ? result % n : 0;
    }
    if (keepLog_) {
        log_.push_back({now, n, result});
    }
    return result;
}

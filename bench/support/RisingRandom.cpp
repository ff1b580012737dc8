/*
 * Picks the drawing slot from the wait timers' schedule alone, without hooking their handlers.
 */
#include "RisingRandom.h"

namespace {

const toolkit::TTimer& waitTimer(const TKiller_Kivotrin& form, const SlotRow& row) {
    return *form.Timer[row.waitTimer];
}

}  // namespace

int RisingRandom::Random(int n) {
    if (form_ == nullptr) {
        return 0;
    }
    const SlotRow* drawing = nullptr;
    toolkit::Millis latest = toolkit::Millis::min();
    for (const SlotRow& row : kSlotTable) {
        const toolkit::TTimer& wait = waitTimer(*form_, row);
        // With an interval of 1000, a timer due at 5000 has grid point 4000 and beats one at 3700;
        // on a tie the earlier row stays.
        const toolkit::Millis gridPoint = wait.dueAt() - toolkit::Millis{wait.Interval()};
        if (wait.isTicking() && gridPoint > latest) {
            latest = gridPoint;
            drawing = &row;
        }
    }
    return drawing != nullptr && drawing->triggerNumber < n ? drawing->triggerNumber : 0;
}

// Needs watch() to have been called first.
bool RisingRandom::allRising() const {
    for (const SlotRow& row : kSlotTable) {
        if (waitTimer(*form_, row).isTicking()) {
            return false;
        }
    }
    return true;
}

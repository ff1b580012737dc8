// The cycle of one target slot: waiting for its number, rising and sinking until hit, and
// the splat after a hit.
#include "Unit1.h"

void TKiller_Kivotrin::SlotWaitTimer(int k) {
    if (random_.Random(10) == slotRow(k).triggerNumber) {
        riseTimer(k).setInterval(kStepPeriodMs);
        waitTimer(k).setInterval(0);
    }
}

// Nineteen steps: empty water, the head rising to full height (steps 8 to 11 are hittable),
// sinking back, and a miss counted at step 18. The cycle repeats until a hit.
void TKiller_Kivotrin::SlotRiseTimer(int k) {
    auto& frame = state_.SlotFrame[k];
    if (++frame == 19) {
        frame = 0;
        return;
    }
    showFrame(k, frame <= 9 ? frame : 19 - frame);
    if (frame == 18) {
        ++state_.MissCount;
    }
}

// Eight steps of splat, then back to empty water and waiting.
void TKiller_Kivotrin::SlotDeathTimer(int k) {
    auto& frame = state_.SlotFrame[k];
    ++frame;
    if (frame >= 1 && frame <= 8) {
        showFrame(k, 9 + frame);
    } else if (frame == 9) {
        deathTimer(k).setInterval(0);
        waitTimer(k).setInterval(slotRow(k).waitPeriodMs);
        frame = 0;
        showFrame(k, 1);
    }
}

void TKiller_Kivotrin::KivoClick(int k) {
    if (state_.ShotLock) {
        return;
    }
    auto& frame = state_.SlotFrame[k];
    if (frame < 8 || frame > 11) {
        return;
    }
    riseTimer(k).setInterval(0);
    deathTimer(k).setInterval(kStepPeriodMs);
    TimerBax->setInterval(1);
    frame = 0;
    ++state_.HitCount;
}

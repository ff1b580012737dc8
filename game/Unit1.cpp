/*
 * Sets up the window's starting state; FormCreate draws through Kivo and Image, so the design must
 * have filled both before it runs.
 */
#include "Unit1.h"

TKiller_Kivotrin::TKiller_Kivotrin(toolkit::TimerService& timers, toolkit::RandomSource& random)
    : TForm(timers, "Killer_Kivotrin"), random_(random) {}

void TKiller_Kivotrin::FormCreate() {
    for (int k = 1; k <= kSlotCount; ++k) {
        showFrame(k, 1);
    }
    random_.Randomize();
    state_.HitCount = 0;
    state_.MissCount = 0;
    state_.ShotFrame = 0;
    for (auto& frame : state_.SlotFrame) {
        frame = 0;
    }
    state_.SoundTick = 0;
    state_.Paused = false;
}

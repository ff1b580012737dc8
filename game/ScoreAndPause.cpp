// The score texts, rewritten once a second, and the pause button, which freezes the slots.
#include <string>

#include "Unit1.h"

void TKiller_Kivotrin::Timer_chetTimer() {
    Label1->setCaption("Вы разможили бошку - " + std::to_string(state_.HitCount) + " Дрымбасо");
    Label2->setCaption("Вы пожалели - " + std::to_string(state_.MissCount) + " Дрымбасо");
}

void TKiller_Kivotrin::PauseButtonClick() {
    const bool pausing = !state_.Paused;
    PauseButton->setCaption(pausing ? "Снять паузу" : "Пауза");
    state_.Paused = pausing;
    for (auto* timer : Timer) {
        timer->setEnabled(!pausing);
    }
}

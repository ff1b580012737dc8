// The score texts, rewritten once a second, and the pause button, which freezes the slots.
#include "Unit1.h"

void TKiller_Kivotrin::Timer_chetTimer() {
    Label1->setCaption(QStringLiteral("Вы разможили бошку - ") + QString::number(state_.HitCount) +
                       QStringLiteral(" Дрымбасо"));
    Label2->setCaption(QStringLiteral("Вы пожалели - ") + QString::number(state_.MissCount) +
                       QStringLiteral(" Дрымбасо"));
}

void TKiller_Kivotrin::PauseButtonClick() {
    const bool pausing = !state_.Paused;
    PauseButton->setCaption(pausing ? QStringLiteral("Снять паузу") : QStringLiteral("Пауза"));
    state_.Paused = pausing;
    for (auto* timer : Timer) {
        timer->setEnabled(!pausing);
    }
}

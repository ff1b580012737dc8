// The shot: ten ticks of the gun animation with the bang on the first, and a change of the
// standing figure's pose at the end.
#include "Unit1.h"

void TKiller_Kivotrin::TimerBaxTimer() {
    state_.ShotLock = true;
    ++state_.ShotFrame;
    ++state_.SoundTick;
    if (state_.SoundTick == 1) {
        boom->Play();
    }
    if (state_.ShotFrame >= 2 && state_.ShotFrame <= 9) {
        BaxAll->setPicture(Bax[state_.ShotFrame]->Picture());
    }
    if (state_.ShotFrame == 10) {
        state_.ShotFrame = 0;
        state_.SoundTick = 0;
        TimerBax->setInterval(0);
        BaxAll->setPicture(Bax[1]->Picture());
        state_.ShotLock = false;
        Zorp1->setVisible(!Zorp1->Visible());
        Zorp2->setVisible(!Zorp2->Visible());
    }
}

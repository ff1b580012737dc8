#pragma once

#include "FrameCounts.h"
#include "GameState.h"
#include "Numbered.h"
#include "RandomSource.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTimer.h"
#include "TWave.h"

// The game's window. Its components are created and bound to the handlers below by the
// window's design; every rule of the game lives in these handlers and acts only through the
// components.
class TKiller_Kivotrin : public toolkit::TForm {
  public:
    TKiller_Kivotrin(toolkit::TimerService& timers, toolkit::RandomSource& random);

    // The components, under their names in the design.
    Numbered<toolkit::TImage*, kSlotCount> Kivo;          // the target slots the player clicks
    Numbered<toolkit::TImage*, kTargetFrameCount> Image;  // hidden store of target frames
    Numbered<toolkit::TImage*, kShotFrameCount> Bax;      // hidden store of shot frames
    toolkit::TImage* BaxAll = nullptr;                    // shows the shot
    toolkit::TImage* Zorp1 = nullptr;                     // the standing figure's two poses
    toolkit::TImage* Zorp2 = nullptr;
    toolkit::TLabel* Label1 = nullptr;  // hits
    toolkit::TLabel* Label2 = nullptr;  // misses
    toolkit::TButton* PauseButton = nullptr;
    Numbered<toolkit::TTimer*, kTimerCount> Timer;  // wait, rise and death timer of each slot
    toolkit::TTimer* TimerBax = nullptr;            // the shot
    toolkit::TTimer* Timer_chet = nullptr;          // the score texts
    toolkit::TWave* boom = nullptr;                 // the bang

    // Handlers. One implementation of each slot handler serves all twelve slots; the design
    // binds Timer(3k-2), Timer(3k-1), Timer(3k) and Kivo k of slot k to them.
    void FormCreate();
    void SlotWaitTimer(int k);
    void SlotRiseTimer(int k);
    void SlotDeathTimer(int k);
    void KivoClick(int k);
    void TimerBaxTimer();
    void Timer_chetTimer();
    void PauseButtonClick();

    const GameState& state() const { return state_; }

  private:
    toolkit::TTimer& waitTimer(int k) { return *Timer[slotRow(k).waitTimer]; }
    toolkit::TTimer& riseTimer(int k) { return *Timer[slotRow(k).riseTimer]; }
    toolkit::TTimer& deathTimer(int k) { return *Timer[slotRow(k).deathTimer]; }
    void showFrame(int k, int image) { Kivo[k]->setPicture(Image[image]->Picture()); }

    toolkit::RandomSource& random_;
    GameState state_;
};

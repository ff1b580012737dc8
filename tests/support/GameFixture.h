#pragma once

#include <QPoint>
#include <memory>

#include "Killer_KivotrinDesign.h"
#include "ScriptedRandom.h"
#include "TimerService.h"

// The real window, built by the real design, shown on the current platform, with the manual
// clock and a scripted random source. Clicks go through the window, so the stacking order
// decides which component takes them.
class GameFixture {
  public:
    GameFixture();
    ~GameFixture();

    TKiller_Kivotrin& form() { return *form_; }
    const GameState& state() const { return form_->state(); }
    toolkit::TimerService& clock() { return timers_; }
    ScriptedRandom& random() { return random_; }

    void advance(int ms) { timers_.advance(toolkit::Millis{ms}); }
    void click(QPoint at);
    void doubleClick(QPoint at);
    void clickSlot(int k);
    void clickPause();

    // The store frame (1 to 18) that slot k shows, or 0 if it shows none of them.
    int frameShown(int k) const;
    // The shot frame (1 to 10) that BaxAll shows, or 0 if none; BaxAll starts on its own copy
    // of frame 1, which counts as 1.
    int shotFrameShown() const;

    // Makes slot k's next wait tick draw its trigger number, and runs the clock to it.
    void startRise(int k);
    // Starts slot k rising and runs it until its counter reaches step.
    void riseTo(int k, int step);

  private:
    toolkit::TimerService timers_{toolkit::TimerService::ClockKind::Manual};
    ScriptedRandom random_{timers_};
    std::unique_ptr<TKiller_Kivotrin> form_;
    toolkit::TPicture baxAtStart_;
};

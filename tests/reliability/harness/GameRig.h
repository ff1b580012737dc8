#pragma once

#include <QPoint>
#include <array>
#include <memory>

#include "DrawTape.h"
#include "Killer_KivotrinDesign.h"
#include "Observation.h"
#include "TapeRandom.h"
#include "TimerService.h"

// The real game window, built by its real design, shown and active on the current platform,
// with the manual clock and a draw tape for its random source. Input goes through the window,
// as a player's would, so the stacking order and the focus decide where it lands.
class GameRig {
  public:
    explicit GameRig(DrawTape tape);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    TKiller_Kivotrin& form() { return *form_; }
    toolkit::TimerService& clock() { return timers_; }

    void click(QPoint at);
    void doubleClick(QPoint at);
    void pressSpace();

    // Everything the checks compare, read from the window's components and state.
    Observation observe() const;

  private:
    int storeFrameShown(const toolkit::TImage& image) const;
    int shotFrameShown() const;

    toolkit::TimerService timers_{toolkit::TimerService::ClockKind::Manual};
    TapeRandom random_;
    std::unique_ptr<TKiller_Kivotrin> form_;
    std::array<qint64, 18> imageKeys_{};
    std::array<qint64, 10> baxKeys_{};
    qint64 baxAtStart_ = 0;  // BaxAll starts on its own copy of the gun at rest
};

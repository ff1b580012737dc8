/*
 * Copies the game's state at one moment into an Observation, ready to be compared with the
 * model's. The constructor looks up the timers and slot images once and keeps plain pointers to
 * them, so the game's components must outlive the observer. Each observe() then reads through
 * those pointers, the form's state and its widgets, turning pictures into numbers with
 * pictureNumber().
 */
#include "Observer.h"

#include <QWidget>

#include "TButton.h"
#include "TLabel.h"
#include "TWave.h"

Observer::Observer(GameFixture& game) : game_(game) {
    for (int n = 1; n <= kAllTimers; ++n) {
        timers_[static_cast<std::size_t>(n - 1)] = &game.timer(timerName(n));
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        slots_[static_cast<std::size_t>(k - 1)] = &game.slot(k);
    }
}

// The number n of the generated picture (Image n or Bax n) shown, or 0 for none.
int Observer::pictureNumber(const toolkit::TImage& image) const {
    const QString name = game_.pictureShown(image);
    int n = 0;
    for (const QChar c : name) {
        // A character that is no digit resets n, so only trailing digits count: Image12 gives 12,
        // an empty name 0.
        n = c.isDigit() ? n * 10 + c.digitValue() : 0;
    }
    return n;
}

Observation Observer::observe() const {
    TKiller_Kivotrin& form = game_.form();
    Observation o;
    o.now = game_.clock().now();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const toolkit::TTimer& t = *timers_[i];
        // A stopped timer gets a due time of zero, so that two stopped timers do not differ by a
        // stale one.
        o.timers[i] = TimerView{t.Interval(), t.Enabled(), t.isTicking(),
                                t.isTicking() ? t.dueAt() : toolkit::Millis{0}};
    }
    const GameState& s = form.state();
    for (int k = 1; k <= kSlotCount; ++k) {
        o.slotFrame[static_cast<std::size_t>(k - 1)] = s.SlotFrame[k];
        o.slotPicture[static_cast<std::size_t>(k - 1)] =
            pictureNumber(*slots_[static_cast<std::size_t>(k - 1)]);
    }
    o.hits = s.HitCount;
    o.misses = s.MissCount;
    o.shotFrame = s.ShotFrame;
    o.soundTick = s.SoundTick;
    o.shotLock = s.ShotLock;
    o.paused = s.Paused;
    o.shotPicture = pictureNumber(*form.BaxAll);
    o.zorp1 = form.Zorp1->Visible();
    o.zorp2 = form.Zorp2->Visible();
    o.pauseCaption = shownCaption(*form.PauseButton);
    o.label1 = shownCaption(*form.Label1);
    o.label2 = shownCaption(*form.Label2);
    o.bangs = form.boom->timesPlayed();
    o.draws = game_.random().drawCount();
    o.oddDraws = game_.random().oddRanges();
    o.seedings = game_.random().seedings();
    o.buttonFocused = game_.widget("PauseButton").hasFocus();
    return o;
}

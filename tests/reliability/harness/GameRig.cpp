/*
 * Drives the real window with synthetic Qt input and reads its state back as an Observation. The
 * constructor shows the window, waits until it is active, and records the cache keys of its stored
 * pictures. observe() later compares those keys with the pixmaps on show to turn them back into
 * picture numbers. Time stands still unless the caller moves the clock that clock() hands out, so
 * an observation describes one fixed moment.
 */
#include "GameRig.h"

#include <QTest>

GameRig::GameRig(DrawTape tape) : random_(std::move(tape)) {
    form_ = createKiller_Kivotrin(timers_, random_);
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) {
        qFatal("the game window was never shown and activated");
    }
    // Copies of a QPixmap share one cache key, so a component that shows a copy of Image[n] can be
    // recognised as n without comparing pixels. The keys are taken here, before any tick or input
    // has had a chance to change a picture.
    for (int n = 1; n <= 18; ++n) {
        imageKeys_[static_cast<std::size_t>(n - 1)] =
            form_->Image[n]->Picture().pixmap().cacheKey();
    }
    for (int n = 1; n <= 10; ++n) {
        baxKeys_[static_cast<std::size_t>(n - 1)] = form_->Bax[n]->Picture().pixmap().cacheKey();
    }
    baxAtStart_ = form_->BaxAll->Picture().pixmap().cacheKey();
}

GameRig::~GameRig() {
    form_.reset();  // its timers go before the service
}

void GameRig::click(QPoint at) {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, at);
}

void GameRig::doubleClick(QPoint at) {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, at);
}

void GameRig::pressSpace() {
    QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
}

// The array counts from 0 and the pictures from 1, so a match at index 7 is Image8. A key that
// matches none gives 0, which is outside 1 to 18 and so cannot pass for a real picture.
int GameRig::storeFrameShown(const toolkit::TImage& image) const {
    const qint64 key = image.Picture().pixmap().cacheKey();
    for (std::size_t i = 0; i < imageKeys_.size(); ++i) {
        if (imageKeys_[i] == key) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The gun at rest can carry two different keys: the one BaxAll starts with and that of Bax[1],
// shown once a shot has changed the picture. Both give 1. As above, 0 means that the picture is
// unknown.
int GameRig::shotFrameShown() const {
    const qint64 key = form_->BaxAll->Picture().pixmap().cacheKey();
    if (key == baxAtStart_) {
        return 1;
    }
    for (std::size_t i = 0; i < baxKeys_.size(); ++i) {
        if (baxKeys_[i] == key) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

Observation GameRig::observe() const {
    Observation o;
    o.now = timers_.now();
    // A stopped timer reports a due time of 0, just as GameModel::restart() sets it, so two
    // stopped timers compare equal whatever they were last due at.
    const auto view = [](const toolkit::TTimer& t) {
        return TimerView{t.Interval(), t.Enabled(), t.isTicking(),
                         t.isTicking() ? t.dueAt() : toolkit::Millis{0}};
    };
    for (int n = 1; n <= kTimerCount; ++n) {
        o.timers[static_cast<std::size_t>(n - 1)] = view(*form_->Timer[n]);
    }
    o.timers[kTimerBax - 1] = view(*form_->TimerBax);
    o.timers[kTimer_chet - 1] = view(*form_->Timer_chet);
    const GameState& s = form_->state();
    for (int k = 1; k <= kSlotCount; ++k) {
        o.slotFrame[static_cast<std::size_t>(k - 1)] = s.SlotFrame[k];
        o.slotPicture[static_cast<std::size_t>(k - 1)] = storeFrameShown(*form_->Kivo[k]);
    }
    o.hits = s.HitCount;
    o.misses = s.MissCount;
    o.shotFrame = s.ShotFrame;
    o.soundTick = s.SoundTick;
    o.shotLock = s.ShotLock;
    o.paused = s.Paused;
    o.shotPicture = shotFrameShown();
    o.zorp1 = form_->Zorp1->Visible();
    o.zorp2 = form_->Zorp2->Visible();
    o.pauseCaption = form_->PauseButton->Caption();
    o.label1 = form_->Label1->Caption();
    o.label2 = form_->Label2->Caption();
    o.bangs = form_->boom->timesPlayed();
    o.draws = static_cast<long long>(random_.draws());
    o.oddDraws = random_.oddRanges();
    o.seedings = random_.seedings();
    o.buttonFocused = form_->PauseButton->hasFocus();
    return o;
}

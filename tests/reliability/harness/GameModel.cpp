#include "GameModel.h"

#include "GameFacts.h"

#include <algorithm>

namespace {

// The number at the end of a component's name: 13 for Timer13, 9 for Image9.
int numberIn(const char* name) {
    int n = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        n = *c >= '0' && *c <= '9' ? n * 10 + (*c - '0') : 0;
    }
    return n;
}

int waitTimer(int k) {
    return numberIn(facts::slot(k).waitTimer);
}
int riseTimer(int k) {
    return numberIn(facts::slot(k).riseTimer);
}
int deathTimer(int k) {
    return numberIn(facts::slot(k).deathTimer);
}

const QRect kClientArea = facts::kClientArea;

}  // namespace

GameModel::GameModel(DrawTape tape) : tape_(std::move(tape)) {
    // Every timer starts enabled at time 0; slot timers wait, the score timer runs each second.
    for (int k = 1; k <= facts::kSlotCount; ++k) {
        view(waitTimer(k)).interval = facts::slot(k).waitPeriodMs;
    }
    view(kTimer_chet).interval = facts::kScoreMs;
    for (int n = 1; n <= kAllTimers; ++n) {
        restart(n);
    }
    // The window's start: empty water everywhere, the gun at rest, the first pose, the design's
    // captions, and the random source seeded once.
    o_.slotPicture.fill(1);
    o_.shotPicture = 1;
    o_.pauseCaption = facts::kPauseCaption;
    o_.label1 = QStringLiteral("Label1");
    o_.label2 = QStringLiteral("Label2");
    o_.seedings = 1;
}

QRect GameModel::slotBox(int k) {
    return facts::component(facts::slot(k).picture).box;
}

// The topmost slot under the point: the components are listed from the bottom up.
int GameModel::slotAt(QPoint at) {
    if (!kClientArea.contains(at)) {
        return 0;
    }
    const auto& all = facts::components();
    for (auto c = all.rbegin(); c != all.rend(); ++c) {
        if (c->visible && c->box.contains(at)) {
            const QString name = QString::fromLatin1(c->name);
            return name.startsWith(QLatin1String("Kivo")) ? name.mid(4).toInt() : 0;
        }
    }
    return 0;
}

bool GameModel::onPauseButton(QPoint at) {
    return facts::component(QStringLiteral("PauseButton")).box.contains(at);
}

void GameModel::setInterval(int number, int ms) {
    if (view(number).interval != ms) {
        view(number).interval = ms;
        restart(number);
    }
}

void GameModel::setEnabled(int number, bool enabled) {
    if (view(number).enabled != enabled) {
        view(number).enabled = enabled;
        restart(number);
    }
}

// A fresh full countdown from now, if the timer may tick at all.
void GameModel::restart(int number) {
    TimerView& t = view(number);
    t.ticking = t.interval != 0 && t.enabled;
    t.due =
        t.ticking ? now_ + std::max(Millis{t.interval}, Millis{facts::kShortestTickMs}) : Millis{0};
}

GameModel::Millis GameModel::nextDue() const {
    Millis next = Millis::max();
    for (const TimerView& t : o_.timers) {
        if (t.ticking) {
            next = std::min(next, t.due);
        }
    }
    return next;
}

void GameModel::advanceTo(Millis t) {
    for (;;) {
        int earliest = 0;
        for (int n = 1; n <= kAllTimers; ++n) {
            const TimerView& v = view(n);
            if (v.ticking && v.due <= t && (earliest == 0 || v.due < view(earliest).due)) {
                earliest = n;
            }
        }
        if (earliest == 0) {
            break;
        }
        now_ = view(earliest).due;
        fire(earliest);
    }
    now_ = t;
    o_.now = t;
}

void GameModel::fire(int number) {
    // The next tick is one period on; the handler may restart the timer.
    view(number).due += std::max(Millis{view(number).interval}, Millis{facts::kShortestTickMs});
    if (number == kTimerBax) {
        shotTick();
    } else if (number == kTimer_chet) {
        scoreTick();
    } else {
        const int k = (number + 2) / 3;
        switch (number % 3) {
            case 1:
                waitTick(k);
                break;
            case 2:
                riseTick(k);
                break;
            default:
                deathTick(k);
                break;
        }
    }
}

// A waiting slot draws a number at each tick and starts to rise on its own number.
void GameModel::waitTick(int k) {
    ++o_.draws;
    if (tape_.next() == facts::slot(k).triggerNumber) {
        setInterval(waitTimer(k), 0);
        setInterval(riseTimer(k), facts::kStepMs);
    }
}

// A rising slot steps through its cycle for ever, showing each step's picture; the step that
// shows the water again is a miss.
void GameModel::riseTick(int k) {
    step(k) = (step(k) + 1) % facts::kRiseSteps;
    picture(k) = numberIn(facts::kRisePicture[static_cast<std::size_t>(step(k))]);
    if (step(k) == facts::kMissStep) {
        ++o_.misses;
    }
}

// A dying slot shows the splat step by step, then the water, and waits again.
void GameModel::deathTick(int k) {
    ++step(k);
    picture(k) = numberIn(facts::kDeathPicture[static_cast<std::size_t>(step(k))]);
    if (step(k) == facts::kDeathSteps) {
        step(k) = 0;
        setInterval(deathTimer(k), 0);
        setInterval(waitTimer(k), facts::slot(k).waitPeriodMs);
    }
}

// The gun fires with the bang, shows its frames, comes back to rest and the figure turns.
void GameModel::shotTick() {
    o_.shotLock = true;
    ++o_.shotFrame;
    o_.soundTick = o_.shotFrame;
    o_.bangs += o_.shotFrame == 1;
    o_.shotPicture = numberIn(facts::kShotPicture[static_cast<std::size_t>(o_.shotFrame)]);
    if (o_.shotFrame == facts::kShotTicks) {
        o_.shotFrame = 0;
        o_.soundTick = 0;
        o_.shotLock = false;
        setInterval(kTimerBax, 0);
        o_.zorp1 = !o_.zorp1;
        o_.zorp2 = !o_.zorp2;
    }
}

void GameModel::scoreTick() {
    o_.label1 = facts::kHitsText.arg(o_.hits);
    o_.label2 = facts::kMissesText.arg(o_.misses);
}

// A head at full height is hit unless a shot is under way: the slot starts dying and the
// gun fires.
void GameModel::slotClicked(int k) {
    const bool fullHeight =
        step(k) >= facts::kFirstHittableStep && step(k) <= facts::kLastHittableStep;
    if (o_.shotLock || !fullHeight) {
        return;
    }
    step(k) = 0;
    ++o_.hits;
    setInterval(riseTimer(k), 0);
    setInterval(deathTimer(k), facts::kStepMs);
    setInterval(kTimerBax, facts::kShotInterval);
}

void GameModel::togglePause() {
    o_.paused = !o_.paused;
    o_.pauseCaption = o_.paused ? facts::kResumeCaption : facts::kPauseCaption;
    for (int n = 1; n <= kTimerCount; ++n) {
        setEnabled(n, !o_.paused);
    }
}

void GameModel::click(QPoint at) {
    if (const int k = slotAt(at)) {
        slotClicked(k);
    } else if (onPauseButton(at)) {
        togglePause();
    }
}

void GameModel::pressSpace() {
    togglePause();
}

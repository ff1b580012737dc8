#include "GameModel.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kMinimumPeriod{16};

// The slots' boxes from the top of the stacking order down: the second row lies over the
// first, Kivo1 over Kivo2, and Kivo12 at the bottom.
struct Box {
    int slot;
    QRect rect;
};
constexpr int kW = 100;
constexpr int kH = 75;
const std::array<Box, kSlotCount> kStacking{{
    {11, {400, 74, kW, kH}},
    {10, {300, 74, kW, kH}},
    {9, {200, 74, kW, kH}},
    {8, {100, 74, kW, kH}},
    {7, {0, 74, kW, kH}},
    {6, {496, 0, kW, kH}},
    {5, {396, 0, kW, kH}},
    {4, {296, 0, kW, kH}},
    {3, {196, 0, kW, kH}},
    {1, {-2, 0, kW, kH}},
    {2, {96, 0, kW, kH}},
    {12, {496, 74, kW, kH}},
}};
const QRect kPauseButton(2, 392, 153, 25);
const QRect kClientArea(0, 0, 595, 423);

}  // namespace

GameModel::GameModel(DrawTape tape) : tape_(std::move(tape)) {
    // Every timer starts enabled at time 0; slot timers wait, the score timer runs each second.
    for (const SlotRow& row : kSlotTable) {
        view(row.waitTimer).interval = row.waitPeriodMs;
    }
    view(kTimer_chet).interval = 1000;
    for (int n = 1; n <= kAllTimers; ++n) {
        restart(n);
    }
    // The window's start: empty water everywhere, the gun at rest, the first pose, the design's
    // captions, and the random source seeded once.
    o_.slotPicture.fill(1);
    o_.shotPicture = 1;
    o_.pauseCaption = QStringLiteral("Пауза");
    o_.label1 = QStringLiteral("Label1");
    o_.label2 = QStringLiteral("Label2");
    o_.seedings = 1;
}

QRect GameModel::slotBox(int k) {
    for (const Box& box : kStacking) {
        if (box.slot == k) {
            return box.rect;
        }
    }
    return {};
}

int GameModel::slotAt(QPoint at) {
    if (!kClientArea.contains(at)) {
        return 0;
    }
    for (const Box& box : kStacking) {
        if (box.rect.contains(at)) {
            return box.slot;
        }
    }
    return 0;
}

bool GameModel::onPauseButton(QPoint at) {
    return kPauseButton.contains(at);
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
    t.due = t.ticking ? now_ + std::max(Millis{t.interval}, kMinimumPeriod) : Millis{0};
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
    view(number).due += std::max(Millis{view(number).interval}, kMinimumPeriod);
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

void GameModel::waitTick(int k) {
    ++o_.draws;
    if (tape_.next() == slotRow(k).triggerNumber) {
        setInterval(slotRow(k).riseTimer, kStepPeriodMs);
        setInterval(slotRow(k).waitTimer, 0);
    }
}

// Steps 1 to 9 raise the head through Image1 to Image9, 10 to 18 lower it back to Image1,
// and the cycle restarts at step 0 without a new picture; step 18 is a miss.
void GameModel::riseTick(int k) {
    static constexpr std::array<int, 19> kPicture{0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                  9, 8, 7, 6, 5, 4, 3, 2, 1};
    step(k) = (step(k) + 1) % 19;
    if (step(k) != 0) {
        picture(k) = kPicture[static_cast<std::size_t>(step(k))];
    }
    if (step(k) == 18) {
        ++o_.misses;
    }
}

void GameModel::deathTick(int k) {
    ++step(k);
    if (step(k) <= 8) {
        picture(k) = 9 + step(k);
        return;
    }
    setInterval(slotRow(k).deathTimer, 0);
    setInterval(slotRow(k).waitTimer, slotRow(k).waitPeriodMs);
    step(k) = 0;
    picture(k) = 1;
}

void GameModel::shotTick() {
    o_.shotLock = true;
    ++o_.shotFrame;
    ++o_.soundTick;
    if (o_.soundTick == 1) {
        ++o_.bangs;
    }
    if (o_.shotFrame >= 2 && o_.shotFrame <= 9) {
        o_.shotPicture = o_.shotFrame;
    }
    if (o_.shotFrame == 10) {
        o_.shotFrame = 0;
        o_.soundTick = 0;
        setInterval(kTimerBax, 0);
        o_.shotPicture = 1;
        o_.shotLock = false;
        o_.zorp1 = !o_.zorp1;
        o_.zorp2 = !o_.zorp2;
    }
}

void GameModel::scoreTick() {
    o_.label1 = QStringLiteral("Вы разможили бошку - %1 Дрымбасо").arg(o_.hits);
    o_.label2 = QStringLiteral("Вы пожалели - %1 Дрымбасо").arg(o_.misses);
}

void GameModel::slotClicked(int k) {
    if (o_.shotLock || step(k) < 8 || step(k) > 11) {
        return;
    }
    setInterval(slotRow(k).riseTimer, 0);
    setInterval(slotRow(k).deathTimer, kStepPeriodMs);
    setInterval(kTimerBax, 1);
    step(k) = 0;
    ++o_.hits;
}

void GameModel::togglePause() {
    o_.paused = !o_.paused;
    o_.pauseCaption = o_.paused ? QStringLiteral("Снять паузу") : QStringLiteral("Пауза");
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

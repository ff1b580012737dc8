#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <chrono>

#include "SlotTable.h"

// Everything a checked run compares between the game and its reference model, read at one
// moment of the manual clock.
struct TimerView {
    int interval = 0;
    bool enabled = true;
    bool ticking = false;
    std::chrono::milliseconds due{0};  // meaningful only while ticking

    bool operator==(const TimerView&) const = default;
};

// Timer numbers as the observation holds them: Timer1 to Timer36, then these two.
inline constexpr int kTimerBax = kTimerCount + 1;
inline constexpr int kTimer_chet = kTimerCount + 2;
inline constexpr int kAllTimers = kTimerCount + 2;

struct Observation {
    std::chrono::milliseconds now{0};
    std::array<TimerView, kAllTimers> timers;   // [n - 1] is timer number n
    std::array<int, kSlotCount> slotFrame{};    // [k - 1] is slot k
    std::array<int, kSlotCount> slotPicture{};  // the store frame shown, 1 to 18; 0 for none
    int hits = 0;
    int misses = 0;
    int shotFrame = 0;
    int soundTick = 0;
    bool shotLock = false;
    bool paused = false;
    int shotPicture = 0;  // the shot frame BaxAll shows, 1 to 10; 0 for none
    bool zorp1 = true;
    bool zorp2 = false;
    QString pauseCaption;
    QString label1;
    QString label2;
    int bangs = 0;        // times the bang was played
    long long draws = 0;  // random numbers drawn
    int oddDraws = 0;     // of them, drawn from a range other than 0 to 9
    int seedings = 0;     // times the random source was seeded
    bool buttonFocused = true;

    const TimerView& timer(int number) const {
        return timers[static_cast<std::size_t>(number - 1)];
    }
    int frame(int k) const { return slotFrame[static_cast<std::size_t>(k - 1)]; }
    int picture(int k) const { return slotPicture[static_cast<std::size_t>(k - 1)]; }
};

// The name of timer number n (1 to kAllTimers) in the window's design.
QString timerName(int number);

// One line for every field in which the two differ.
QStringList differences(const Observation& game, const Observation& model);

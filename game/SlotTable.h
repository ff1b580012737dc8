#pragma once

#include <array>

// Each target slot k shows in Kivo k and runs on three timers: it waits on its wait timer,
// drawing a number from 0 to 9 at every tick, and starts to rise when the number equals its
// trigger number. No two wait periods are equal; several slots share a trigger number.
struct SlotRow {
    int slot;
    int waitTimer;
    int riseTimer;
    int deathTimer;
    int waitPeriodMs;
    int triggerNumber;
};

inline constexpr int kSlotCount = 12;
inline constexpr int kTimerCount = 3 * kSlotCount;

inline constexpr std::array<SlotRow, kSlotCount> kSlotTable{{
    {1, 1, 2, 3, 1100, 2},
    {2, 4, 5, 6, 1000, 3},
    {3, 7, 8, 9, 900, 2},
    {4, 10, 11, 12, 1009, 4},
    {5, 13, 14, 15, 1050, 6},
    {6, 16, 17, 18, 950, 8},
    {7, 19, 20, 21, 930, 9},
    {8, 22, 23, 24, 920, 1},
    {9, 25, 26, 27, 910, 9},
    {10, 28, 29, 30, 980, 8},
    {11, 31, 32, 33, 985, 5},
    {12, 34, 35, 36, 923, 1},
}};

// Rise and death sequences step every 300 ms.
inline constexpr int kStepPeriodMs = 300;

inline constexpr const SlotRow& slotRow(int k) {
    return kSlotTable[static_cast<std::size_t>(k - 1)];
}

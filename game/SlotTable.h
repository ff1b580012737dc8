#pragma once

#include <array>
#include <cstddef>

// Each target slot k shows in Kivo k and runs on three timers: it waits on its wait timer,
// drawing a number from 0 to 9 at every tick, and starts to rise when the number equals its
// trigger number. No two wait periods are equal; several slots share a trigger number.
//
// The slot's place in the window and its rank in the stacking order (1 at the bottom) live
// here too, so that the design, the rules and the tools that click the slots read one table.
struct SlotRow {
    int slot;
    int left;
    int top;
    int stackRank;
    int waitTimer;
    int riseTimer;
    int deathTimer;
    int waitPeriodMs;
    int triggerNumber;
};

inline constexpr int kSlotCount = 12;
inline constexpr int kTimerCount = 3 * kSlotCount;
inline constexpr int kSlotWidth = 100;
inline constexpr int kSlotHeight = 75;

// The two rows overlap by one pixel, Kivo1 and Kivo2 by two columns, Kivo11 and Kivo12 by
// four; where they overlap, the slot of the higher rank takes the click.
inline constexpr std::array<SlotRow, kSlotCount> kSlotTable{{
    {1, -2, 0, 3, 1, 2, 3, 1100, 2},
    {2, 96, 0, 2, 4, 5, 6, 1000, 3},
    {3, 196, 0, 4, 7, 8, 9, 900, 2},
    {4, 296, 0, 5, 10, 11, 12, 1009, 4},
    {5, 396, 0, 6, 13, 14, 15, 1050, 6},
    {6, 496, 0, 7, 16, 17, 18, 950, 8},
    {7, 0, 74, 8, 19, 20, 21, 930, 9},
    {8, 100, 74, 9, 22, 23, 24, 920, 1},
    {9, 200, 74, 10, 25, 26, 27, 910, 9},
    {10, 300, 74, 11, 28, 29, 30, 980, 8},
    {11, 400, 74, 12, 31, 32, 33, 985, 5},
    {12, 496, 74, 1, 34, 35, 36, 923, 1},
}};

// The hidden store pictures lie in the stacking order above the slots of these lowest ranks.
inline constexpr int kSlotsBelowStore = 2;

// Rise and death sequences step every 300 ms.
inline constexpr int kStepPeriodMs = 300;

inline constexpr const SlotRow& slotRow(int k) {
    return kSlotTable[static_cast<std::size_t>(k - 1)];
}

// Every slot has its row, in order, with its own three timers, a period, and a rank of its own:
// a row left out would otherwise be filled with zeros, a slot without a place or a period.
constexpr bool slotTableIsWhole() {
    std::array<bool, kSlotCount + 1> rankTaken{};
    for (std::size_t i = 0; i < kSlotTable.size(); ++i) {
        const SlotRow& row = kSlotTable[i];
        const int k = static_cast<int>(i) + 1;
        if (row.slot != k || row.waitTimer != 3 * k - 2 || row.riseTimer != 3 * k - 1 ||
            row.deathTimer != 3 * k || row.waitPeriodMs <= 0 || row.triggerNumber < 0 ||
            row.triggerNumber > 9 || row.stackRank < 1 || row.stackRank > kSlotCount ||
            rankTaken[static_cast<std::size_t>(row.stackRank)]) {
            return false;
        }
        rankTaken[static_cast<std::size_t>(row.stackRank)] = true;
    }
    return true;
}
static_assert(slotTableIsWhole(), "every slot needs its own complete row in kSlotTable");

// The slot of each stacking rank, from the bottom up.
constexpr std::array<int, kSlotCount> slotsFromTheBottom() {
    std::array<int, kSlotCount> order{};
    for (const SlotRow& row : kSlotTable) {
        order[static_cast<std::size_t>(row.stackRank - 1)] = row.slot;
    }
    return order;
}

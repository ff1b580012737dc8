#pragma once

#include <cstdint>

#include "Numbered.h"
#include "SlotTable.h"

// Everything the game keeps between events. Nothing of it outlives the window.
struct GameState {
    std::int32_t HitCount = 0;
    std::int32_t MissCount = 0;
    // One step counter per slot, shared by its rise and its death sequence; 0 while waiting.
    Numbered<std::int32_t, kSlotCount> SlotFrame;
    std::int32_t ShotFrame = 0;
    std::int32_t SoundTick = 0;
    bool ShotLock = false;  // set while a shot runs; clicks on targets are ignored then
    bool Paused = false;
};

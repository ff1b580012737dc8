#pragma once

// What a test waits to see in the real program's window.
class RealGame;

// Waits until a screenshot shows a head at full height in some slot (the picture of the first
// step a click hits); returns the slot, or 0 when none came within the time.
int waitForAHeadAtFullHeight(const RealGame& game, int timeoutMs);

// Whether the rows of slots show any change within the time.
bool slotsMoveWithin(const RealGame& game, int ms);

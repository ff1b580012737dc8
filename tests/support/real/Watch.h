#pragma once

// What a test waits to see in the real program's window.
class RealGame;

// Waits until screenshots show a head just come up to full height (the picture of the first
// step a click hits, right after the one below it), so that the whole time it stays there is
// left, in some slot, or in slot `only` where given; returns the slot, or 0 when none came
// within the time.
int waitForAHeadAtFullHeight(const RealGame& game, int timeoutMs, int only = 0);

// Whether the rows of slots show any change within the time.
bool slotsMoveWithin(const RealGame& game, int ms);

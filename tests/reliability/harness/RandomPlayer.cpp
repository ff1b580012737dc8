#include "RandomPlayer.h"

QPoint RandomPlayer::inSlot() {
    // Slot boxes: six across at 0, 100, ... 500 (the end ones cut by the window's edges), two
    // rows overlapping on the line y = 74.
    const int column = uniform(0, 5);
    const int row = uniform(0, 1);
    const int x = column * 100 - 4 + uniform(0, 103);
    return clickablePoint(x, row * 74 + uniform(0, 74));
}

Event RandomPlayer::next(bool paused) {
    if (paused && uniform(0, 3) == 0) {
        return uniform(0, 1) == 0 ? Event::click(kPauseButtonCentre) : Event::space();
    }
    const int roll = uniform(0, 99);
    if (roll < 45) {
        return Event::advance(uniform(1, 700));
    }
    if (roll < 50) {
        return Event::advance(uniform(1000, 20000));
    }
    if (roll < 80) {
        return Event::click(inSlot());
    }
    if (roll < 88) {
        const int x = uniform(0, 594);
        return Event::click(clickablePoint(x, uniform(0, 422)));
    }
    if (roll < 92) {
        return Event::doubleClick(inSlot());
    }
    if (roll < 96) {
        return Event::click(kPauseButtonCentre);
    }
    return Event::space();
}

#pragma once

#include <QStringList>

#include "Observation.h"

// The rules that hold at every moment of the game, whatever happened before: one line for each
// that the observation breaks.
QStringList invariantBreaches(const Observation& o);

// The picture a slot shows at each step of its rise, 1 to 18 (at step 0 it shows Image1).
int risePicture(int step);

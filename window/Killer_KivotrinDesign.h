#pragma once

#include <memory>

#include "RandomSource.h"
#include "TimerService.h"
#include "Unit1.h"

// Creates the game's window with all of its components laid out and bound to their
// handlers, then runs its OnCreate.
std::unique_ptr<TKiller_Kivotrin> createKiller_Kivotrin(toolkit::TimerService& timers,
                                                        toolkit::RandomSource& random);

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "DrawTape.h"

// The hit scenarios, written once: what the player does, step by step, and what the player
// sees after each step. The in-process tests play them on the window and check what shows;
// the checked runs play them on the window and the reference model and check that both agree.
struct PlayerStep {
    enum class Kind { Wait, ClickSlot, ClickPause };
    Kind kind = Kind::Wait;
    int value = 0;  // Wait: milliseconds; ClickSlot: the slot number
};

// What shows after a step; fields left empty are not checked at that step.
struct Seen {
    std::optional<int> hits = std::nullopt;          // hits counted so far
    std::optional<int> bangs = std::nullopt;         // times the bang was heard
    std::optional<bool> secondPose = std::nullopt;   // the figure's second pose (Zorp2) shows
    std::optional<int> shotPicture = std::nullopt;   // BaxAll shows Bax n
    std::vector<std::pair<int, int>> pictures = {};  // slot k shows Image n
};

struct HitScenario {
    const char* name;
    std::vector<int> rising;  // the slots that start to rise at their first wait tick
    std::vector<std::pair<PlayerStep, Seen>> steps;
};

const std::vector<HitScenario>& hitScenarios();

// A tape that starts the listed slots at their first wait tick and no slot after that.
DrawTape firstTicks(const std::vector<int>& rising);

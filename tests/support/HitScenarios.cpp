#include "HitScenarios.h"

#include <algorithm>

#include "GameFacts.h"

namespace {

std::pair<PlayerStep, Seen> wait(int ms, Seen seen = {}) {
    return {{PlayerStep::Kind::Wait, ms}, seen};
}
std::pair<PlayerStep, Seen> click(int k, Seen seen = {}) {
    return {{PlayerStep::Kind::ClickSlot, k}, seen};
}
std::pair<PlayerStep, Seen> clickPause(Seen seen = {}) {
    return {{PlayerStep::Kind::ClickPause, 0}, seen};
}

}  // namespace

DrawTape firstTicks(const std::vector<int>& rising) {
    // The first wait ticks run in the order of the slots' wait periods.
    std::vector<int> order(facts::kSlotCount);
    for (int k = 1; k <= facts::kSlotCount; ++k) {
        order[static_cast<std::size_t>(k - 1)] = k;
    }
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return facts::slot(a).waitPeriodMs < facts::slot(b).waitPeriodMs;
    });
    std::vector<int> draws(facts::kSlotCount, 0);
    for (const int k : rising) {
        const auto at = std::find(order.begin(), order.end(), k) - order.begin();
        draws[static_cast<std::size_t>(at)] = facts::slot(k).triggerNumber;
    }
    return DrawTape::thenQuiet(draws);
}

const std::vector<HitScenario>& hitScenarios() {
    // Slot 3 rises from 900 ms and is at full height (step 8) at 3300; slots 2 and 4 rise from
    // 1000 and 1009 ms and are both at step 8 from 3409 to 3700.
    static const std::vector<HitScenario> all{
        // Between a hit and the shot's first tick a second head at full height can be hit;
        // both hits share one shot, one bang and one swap of the figure, and the second hit
        // does not hold the shot up.
        {"two hits before the first shot tick share one shot",
         {2, 4},
         {
             wait(3409, {.hits = 0, .pictures = {{2, 8}}}),
             click(2, {.hits = 1, .bangs = 0}),
             wait(8),
             click(4, {.hits = 2, .bangs = 0}),
             wait(8, {.bangs = 1, .shotPicture = 1}),
             wait(16, {.shotPicture = 2}),
             wait(1000, {.hits = 2,
                         .bangs = 1,
                         .secondPose = true,
                         .shotPicture = 1,
                         .pictures = {{2, 12}, {4, 12}}}),
         }},
        // A click on a head at full height while the shot runs is lost; once the shot is
        // over, the same head, still at full height, takes it.
        {"a click during the shot is lost, one after it counts",
         {2, 4},
         {
             wait(3409),
             click(2, {.hits = 1}),
             wait(16, {.bangs = 1}),
             click(4, {.hits = 1, .pictures = {{4, 8}}}),
             wait(160, {.secondPose = true, .shotPicture = 1, .pictures = {{4, 8}}}),
             click(4, {.hits = 2}),
             wait(1000, {.hits = 2, .bangs = 2, .secondPose = false}),
         }},
        // The eighth death step leaves the counter at full height, so the fading splat is a
        // target again: the splat starts over while the death timer keeps its beat.
        {"the fading splat takes a hit again",
         {3},
         {
             wait(3300),
             click(3, {.hits = 1}),
             wait(2400, {.pictures = {{3, 17}}}),
             wait(100),
             click(3, {.hits = 2, .pictures = {{3, 17}}}),
             wait(199, {.pictures = {{3, 17}}}),
             wait(1, {.bangs = 2, .pictures = {{3, 10}}}),
             wait(4000, {.hits = 2, .bangs = 2, .secondPose = false, .pictures = {{3, 1}}}),
         }},
        // A hit during a pause: the shot runs at once, the slot keeps its full-height picture
        // and takes no further hit, and its splat waits for the resume.
        {"a hit during a pause, its splat after the resume",
         {3},
         {
             wait(3300),
             clickPause(),
             click(3, {.hits = 1}),
             wait(160, {.bangs = 1, .secondPose = true, .shotPicture = 1}),
             wait(3000, {.pictures = {{3, 8}}}),
             click(3, {.hits = 1, .bangs = 1}),
             clickPause({.pictures = {{3, 8}}}),
             wait(300, {.pictures = {{3, 10}}}),
             wait(3000, {.hits = 1, .bangs = 1, .secondPose = true, .pictures = {{3, 1}}}),
         }},
    };
    return all;
}

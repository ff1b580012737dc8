/*
 * Draws the shotgun sequence, one image per pose, in the order of the table. Each pose is rendered
 * supersampled and then flattened onto the shot ground colour, and all the motion lies in the
 * table's values.
 */
#include "colours.h"
#include "frames.h"
#include "shotgun.h"
#include "supersample.h"

std::vector<QImage> drawShotFrames(int scale) {
    using shotgun::Pose;
    // Fields not named keep Pose's defaults. The two open poses differ only in shellReach, which
    // brings the shell from 31 to 14.5 below the chamber.
    const Pose poses[] = {
        {},                                // at rest
        {.offset = {0, -3}, .flash = 26},  // the shot
        {.angle = -2, .offset = {0, -9}, .flash = 17, .smoke = 0.6},
        {.angle = 6, .offset = {4, -6}, .smoke = 0.8, .hand = true},  // thrown up and aside
        {.angle = 16, .offset = {10, 0}, .smoke = 1.0, .hand = true},
        {.angle = 24, .offset = {-2, -6}, .hand = true},
        {.angle = 18, .offset = {-12, -20}, .open = true, .shellsIn = 1, .shellReach = 0.0},
        {.angle = 18, .offset = {-12, -20}, .open = true, .shellsIn = 1, .shellReach = 0.75},
        {.angle = 10, .offset = {2, 10}, .hand = true},  // closed, coming back
        {.angle = 3, .offset = {1, 8}},
    };
    std::vector<QImage> frames;
    for (const Pose& pose : poses) {
        const QImage drawn =
            renderSupersampled({200, 130}, scale, [&pose](QPainter& p) { shotgun::draw(p, pose); });
        frames.push_back(flattenOnto(drawn, colours::kShotGround.rgb()));
    }
    return frames;
}

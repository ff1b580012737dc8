#pragma once

#include <QPainter>
#include <QPointF>

// The double-barrelled shotgun as the shooter sees it, pointing ahead from the bottom edge of
// the 200 x 130 frame.
namespace shotgun {

struct Pose {
    double angle = 0.0;       // degrees clockwise about a point below the frame
    QPointF offset;           // moved after turning
    double flash = 0.0;       // muzzle flash size, 0 for none
    double smoke = 0.0;       // amount of smoke after the shot
    bool hand = false;        // a hand gripping the fore-end
    bool open = false;        // broken open at the hinge
    int shellsIn = 0;         // shells seated in the chambers (open only)
    double shellReach = 0.0;  // how far the next shell has gone in, 0 to 1 (open only)
};

void draw(QPainter& p, const Pose& pose);

}  // namespace shotgun

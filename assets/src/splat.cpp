/*
 * Paints a single step of the burst over water that is already drawn. Nothing is carried from one
 * step to the next: fixed seeds rebuild the same shapes and flyers each time, and only their
 * position, size and colour follow the step. The flyers move by the time looked up in kTime, while
 * the stain, the lump and the big ring go by the step number itself. The order of painting is the
 * order of depth: stain, burst or lump, flyers with their rings, then the big ring on top.
 */
#include "splat.h"

#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "colours.h"
#include "head.h"
#include "rng.h"

namespace splat {

namespace {

constexpr double kGravity = 70.0;  // px per step²
// The moment each step shows, used for the flyers. If kSteps grows, add times here too, since
// missing entries are zero and would put the flyers back at the start.
constexpr std::array<double, kSteps> kTime = {0.10, 0.38, 0.66, 0.95, 1.25, 1.55, 1.85, 2.15, 2.45};

// Returns a at t = 0 and b at t = 1. The result is opaque whatever the inputs' alpha, so callers
// set alpha afterwards.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A round blob with a lumpy, splashy edge; the same seed gives the same shape at any size.
QPainterPath blob(QPointF c, double r, std::uint32_t seed, int lobes, double roughness,
                  double squash = 1.0) {
    Rng rng(seed);
    std::vector<QPointF> pts;
    for (int i = 0; i < lobes; ++i) {
        // The jitter stays within a quarter of the spacing, so neighbouring points can't swap
        // places and fold the outline. No draw depends on r, which is why the shape holds at any
        // size.
        const double a = 2.0 * std::numbers::pi * (i + rng.range(-0.25, 0.25)) / lobes;
        const double rr = r * (1.0 + roughness * rng.signedUnit());
        pts.emplace_back(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a) * squash);
    }
    // The curve runs through the midpoints between neighbours and uses the points themselves as
    // controls, so the pieces join without corners. lobes must be at least 1, as pts may not be
    // empty here.
    QPainterPath path((pts.back() + pts.front()) / 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        path.quadTo(pts[i], (pts[i] + pts[(i + 1) % pts.size()]) / 2);
    }
    path.closeSubpath();
    return path;
}

void drawBloodBlob(QPainter& p, const QPainterPath& shape, double glint) {
    p.setPen(QPen(colours::kBloodDark, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colours::kBlood);
    p.drawPath(shape);
    if (glint > 0.0) {
        const QRectF box = shape.boundingRect();
        p.setPen(Qt::NoPen);
        p.setBrush(colours::kBloodLight);
        p.drawEllipse(QPointF(box.left() + box.width() * 0.33, box.top() + box.height() * 0.3),
                      glint, glint * 0.8);
    }
}

struct Flyer {
    QPointF velocity;
    double size;
    int kind;      // 0 blood drop, 1 skin chunk, 2 hair chunk
    double depth;  // where it meets the water, nearer the viewer is lower in the frame
    std::uint32_t seed;
};

// Gives the same 34 flyers on every call, which is what lets each step follow them along. All
// draws share one sequence, so adding or reordering one changes every flyer after it.
std::vector<Flyer> flyers() {
    Rng rng(77);
    std::vector<Flyer> out;
    for (int i = 0; i < 34; ++i) {
        const double a = 2.0 * std::numbers::pi * (i + rng.range(-0.4, 0.4)) / 34;
        const double speed = rng.range(20.0, 52.0);
        // Hair is tested first, so i = 31, which meets both conditions, is hair. That makes 4 hair
        // chunks, 4 skin chunks and 26 drops.
        const int kind = i % 9 == 4 ? 2 : i % 7 == 3 ? 1 : 0;
        const double size = kind == 0 ? rng.range(0.9, 2.6) : rng.range(2.2, 3.2);
        // Subtracting 18 throws the whole spray upwards, as y grows downwards.
        out.push_back({QPointF(speed * std::cos(a), speed * std::sin(a) * 0.8 - 18.0), size, kind,
                       rng.range(-5.0, 7.0), 500u + static_cast<std::uint32_t>(i)});
    }
    return out;
}

// Computed directly from the start, not step by step. With velocity (0, -18) and t = 0.1 the flyer
// is at -1.8 + 0.35 = 1.45 px above its start.
QPointF flightPosition(QPointF start, QPointF velocity, double t) {
    return start + velocity * t + QPointF(0, 0.5 * kGravity * t * t);
}

// A drop or chunk in flight, stretched along its motion.
void drawFlyer(QPainter& p, const Flyer& f, QPointF pos, double t) {
    const QPointF v = f.velocity + QPointF(0, kGravity * t);
    const double angle = std::atan2(v.y(), v.x()) * 180.0 / std::numbers::pi;
    p.save();
    p.translate(pos);
    p.rotate(angle);
    if (f.kind == 0) {
        // Speed thins the drop across its path and leaves its length alone: at 20 px per step it
        // is 1 / 1.5 as thick, and from 48 upwards it stays at 1 / 2.2.
        const double stretch = 1.0 + std::min(1.2, std::hypot(v.x(), v.y()) / 40.0);
        drawBloodBlob(p, blob(QPointF(0, 0), f.size, f.seed, 7, 0.15, 1.0 / stretch),
                      f.size > 1.8 ? 0.5 : 0.0);
    } else {
        // Chunks also tumble, by 220 degrees per unit of time.
        p.rotate(t * 220.0);
        const QColor fill = f.kind == 1 ? colours::kSkin : colours::kHair;
        p.setPen(QPen(colours::kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fill);
        const QPainterPath chunk = blob(QPointF(0, 0), f.size, f.seed, 6, 0.35, 0.7);
        p.drawPath(chunk);
        p.setPen(Qt::NoPen);
        p.setBrush(colours::kBlood);
        p.drawEllipse(QPointF(f.size * 0.35, f.size * 0.2), f.size * 0.5, f.size * 0.4);
    }
    p.restore();
}

// A ring where something fell into the water, widening and fading with `age` steps.
void drawEntryRing(QPainter& p, QPointF at, double age) {
    QColor foam = colours::kWaterFoam;
    foam.setAlphaF(static_cast<float>(std::max(0.0, 0.9 - 0.3 * age)));
    p.setPen(QPen(foam, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 1.8 + 2.6 * age, 0.7 + 0.8 * age);
}

}  // namespace

void draw(QPainter& p, int step, QPointF centre, double waterline) {
    // step is not checked and must be a valid index into kTime.
    const double t = kTime[static_cast<std::size_t>(step)];
    const QRectF above(0, 0, 100, waterline);
    const QRectF below(0, waterline, 100, 75 - waterline);

    // The stain on the water spreads and thins towards the water colour.
    if (step >= 3) {
        const double age = step - 3;
        const double fade = 0.08 + 0.16 * age;
        const double alpha = 0.92 - 0.1 * age;
        const double spread = 20.0 + 5.2 * age;
        // From the widest ring inwards, so the overlap is densest in the middle. The cap on the
        // mix matters at step 8, where the innermost ring would reach 0.88 + 0.2 = 1.08.
        for (int ring = 0; ring < 3; ++ring) {
            QColor c = mix(colours::kBlood, colours::kWater, std::min(1.0, fade + 0.1 * ring));
            c.setAlphaF(static_cast<float>(alpha * (ring == 0 ? 0.5 : 0.75)));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPath(blob(QPointF(centre.x(), waterline + 1.5 + 0.6 * age),
                            spread * (1.0 - 0.25 * ring), 31u + ring, 11, 0.16,
                            0.24 + 0.012 * age));
        }
    }

    // The burst itself: steps 0 to 2 in the air, then the lump sinks through the waterline.
    const double burst = step == 0 ? 9.0 : step == 1 ? 15.0 : 18.5;
    // The head shows only in this step and is painted before the burst, which then covers it.
    if (step == 0) {
        p.save();
        p.setClipRect(above, Qt::IntersectClip);
        head::draw(p, centre);
        p.restore();
    }
    if (step <= 2) {
        const QPointF c = centre + QPointF(0, step * 2.5);
        drawBloodBlob(p, blob(c, burst, 11, 13, step == 0 ? 0.45 : 0.3), burst * 0.22);
        if (step == 2) {
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2.0 * std::numbers::pi / 5 + 0.4;
                drawBloodBlob(
                    p, blob(c + QPointF(23 * std::cos(a), 17 * std::sin(a)), 4.2, 40u + i, 8, 0.3),
                    0.9);
            }
        }
    } else if (step <= 5) {
        // The lump drops into the water; what is under the surface is seen through it.
        const double sink = (step - 2) * 8.0;
        const QPointF c = centre + QPointF(0, 9.0 + sink);
        // At steps 3, 4 and 5 the radius is 13, 9 and 5 while the centre drops 8 px a step. Seed
        // and lobe count match the burst, so it reads as the same lump.
        const double r = 17.0 - 4.0 * (step - 2);
        p.save();
        p.setClipRect(above, Qt::IntersectClip);
        drawBloodBlob(p, blob(c, r, 11, 13, 0.3, 0.75), r * 0.2);
        p.restore();
        p.save();
        p.setClipRect(below, Qt::IntersectClip);
        p.setPen(Qt::NoPen);
        QColor under = mix(colours::kBlood, colours::kWater, 0.55 + 0.12 * (step - 3));
        under.setAlphaF(0.8f);
        p.setBrush(under);
        p.drawPath(blob(c + QPointF(0, 3), r * 0.9, 11, 13, 0.3, 0.6));
        p.restore();
    }

    // Drops and chunks fly out and fall; once in the water they leave widening rings.
    for (const Flyer& f : flyers()) {
        if (step == 0 && f.kind != 0) {
            continue;
        }
        const QPointF pos = flightPosition(centre, f.velocity, t);
        // Each flyer has its own landing height, so those with positive depth are still in flight
        // below the waterline.
        const double surface = waterline + f.depth;
        if (pos.y() < surface) {
            drawFlyer(p, f, pos, t);
            continue;
        }
        // Find when it hit the water and draw the ring it left there.
        double hit = t;
        // Steps back from t until the flyer is above its surface again, which finds the impact to
        // within 0.01. The test on hit ends the loop if it started under water.
        while (hit > 0.0 && flightPosition(centre, f.velocity, hit).y() >= surface) {
            hit -= 0.01;
        }
        // One unit of age is 0.3 of a step, so a ring is gone 0.75 of a step after impact. Drops
        // of size 1.6 or less leave none.
        const double age = (t - hit) / 0.3;
        if (age < 2.5 && f.size > 1.6) {
            drawEntryRing(p, QPointF(flightPosition(centre, f.velocity, hit).x(), surface + 1),
                          age);
        }
    }

    // The big ring where the lump went in.
    if (step >= 3) {
        // Grows from 16 by 3.2 at step 3 to 43.5 by 8.7 at step 8, while its alpha falls from 0.85
        // to 0.15.
        const double age = step - 3;
        QColor foam = colours::kWaterFoam;
        foam.setAlphaF(static_cast<float>(std::max(0.0, 0.85 - 0.14 * age)));
        p.setPen(QPen(foam, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(centre.x(), waterline + 1.0), 16.0 + 5.5 * age, 3.2 + 1.1 * age);
    }
}

}  // namespace splat

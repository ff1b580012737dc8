#include "shotgun.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "colours.h"
#include "rng.h"

namespace shotgun {

namespace {

constexpr QPointF kPivot(100, 170);
constexpr double kCentreX = 100.0;
constexpr double kNearY = 140.0;   // below the bottom edge
constexpr double kMuzzleY = 34.0;  // where the barrels end, far ahead
constexpr double kNearHalf = 34.0;
constexpr double kFarHalf = 9.0;
constexpr double kBreechY = 100.0;  // near end of the barrels when broken open

// x across the barrel pair at height y: u = -1 left outer edge, 0 the rib, +1 right outer edge.
double across(double u, double y) {
    const double t = (kNearY - y) / (kNearY - kMuzzleY);
    return kCentreX + u * (kNearHalf + (kFarHalf - kNearHalf) * t);
}

QPolygonF strip(double u0, double u1, double yNear, double yFar) {
    return QPolygonF({{across(u0, yNear), yNear},
                      {across(u1, yNear), yNear},
                      {across(u1, yFar), yFar},
                      {across(u0, yFar), yFar}});
}

QPen outlinePen(double width = 1.2) {
    return QPen(colours::kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawForeEnd(QPainter& p, double nearY) {
    QPainterPath wood(QPointF(kCentreX - 54, kNearY));
    wood.lineTo(kCentreX - 25, 93);
    wood.quadTo(kCentreX, 84, kCentreX + 25, 93);
    wood.lineTo(kCentreX + 54, kNearY);
    wood.closeSubpath();
    if (nearY < kNearY) {
        QPainterPath cut;
        cut.addRect(QRectF(0, 0, 200, nearY));
        wood = wood.intersected(cut);
    }
    p.setPen(outlinePen());
    p.setBrush(colours::kWood);
    p.drawPath(wood);
    p.save();
    p.setClipPath(wood, Qt::IntersectClip);
    p.setPen(QPen(colours::kWoodLight, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCentreX - 43, kNearY), QPointF(kCentreX - 21, 95));
    p.setPen(QPen(colours::kWoodDark, 0.8, Qt::SolidLine, Qt::RoundCap));
    for (const double k : {-0.8, -0.55, 0.6, 0.85}) {
        QPainterPath grain(QPointF(kCentreX + k * 54, kNearY));
        grain.quadTo(kCentreX + k * 42, 112, kCentreX + k * 27, 95);
        p.drawPath(grain);
    }
    p.restore();
}

void drawBarrels(QPainter& p, double nearY) {
    for (const double side : {-1.0, 1.0}) {
        const double u0 = side < 0 ? -1.0 : 0.0;
        const double u1 = side < 0 ? 0.0 : 1.0;
        QPainterPath barrel;
        barrel.addPolygon(strip(u0, u1, nearY, kMuzzleY));
        barrel.addEllipse(QPointF(kCentreX + side * kFarHalf / 2, kMuzzleY), kFarHalf / 2, 1.8);
        barrel = barrel.simplified();
        p.setPen(Qt::NoPen);
        p.setBrush(colours::kSteel);
        p.drawPath(barrel);
        // Light falls from the upper left: a bright line on each barrel, shade on the right.
        p.save();
        p.setClipPath(barrel, Qt::IntersectClip);
        p.setBrush(colours::kSteelDark);
        p.drawPolygon(strip(side < 0 ? -0.12 : 0.8, side < 0 ? 0.0 : 1.0, nearY, kMuzzleY - 3));
        p.setBrush(colours::kSteelLight);
        p.drawPolygon(strip(side < 0 ? -0.7 : 0.3, side < 0 ? -0.58 : 0.42, nearY, kMuzzleY));
        p.restore();
        p.setPen(outlinePen());
        p.setBrush(Qt::NoBrush);
        p.drawPath(barrel);
    }
    // The rib between the barrels and the bead sight at its end.
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kSteelLight);
    p.drawPolygon(QPolygonF({{kCentreX - 1.6, nearY},
                             {kCentreX + 1.6, nearY},
                             {kCentreX + 0.5, kMuzzleY},
                             {kCentreX - 0.5, kMuzzleY}}));
    p.setPen(QPen(colours::kOutline, 0.6));
    p.setBrush(colours::kBrass);
    p.drawEllipse(QPointF(kCentreX, kMuzzleY + 1.2), 1.3, 1.0);
}

// The breech face of the opened barrels: two chambers, empty or showing a shell's brass base.
void drawBreech(QPainter& p, int shellsIn) {
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1.0 : 1.0;
        const QPointF c(across(side * 0.5, kBreechY), kBreechY);
        const double rx = (across(1.0, kBreechY) - kCentreX) / 2 - 0.8;
        p.setPen(outlinePen());
        p.setBrush(colours::kSteelLight);
        p.drawEllipse(c, rx, rx * 0.62);
        p.setBrush(shellsIn > i ? colours::kBrass : colours::kSteelDark);
        p.drawEllipse(c, rx * 0.72, rx * 0.45);
        if (shellsIn > i) {
            p.setPen(QPen(colours::kWoodDark, 0.7));
            p.setBrush(colours::kWoodLight);
            p.drawEllipse(c, rx * 0.2, rx * 0.13);
        }
    }
}

// A shell seen from the side: red paper tube with a brass head.
void drawShell(QPainter& p, QPointF head, double angle) {
    p.save();
    p.translate(head);
    p.rotate(angle);
    p.setPen(outlinePen(1.0));
    p.setBrush(colours::kShell);
    p.drawRoundedRect(QRectF(4, -5, 20, 10), 2, 2);
    p.setBrush(colours::kBrass);
    p.drawRoundedRect(QRectF(-1, -5.6, 6, 11.2), 1.5, 1.5);
    p.setPen(QPen(colours::kBloodLight, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, -2.6), QPointF(22, -2.6));
    p.restore();
}

void drawSleeve(QPainter& p, QPointF from, QPointF to, double width) {
    p.setPen(QPen(colours::kOutline, width + 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(colours::kSuit, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(colours::kSuitLight, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from + QPointF(-width * 0.25, 0), to + QPointF(-width * 0.25, 0));
}

void drawFinger(QPainter& p, QPointF base, QPointF tip, double width) {
    p.setPen(QPen(colours::kOutline, width + 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, tip);
    p.setPen(QPen(colours::kSkin, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, tip);
}

// The supporting hand under the fore-end: palm and wrist behind the gun.
void drawPalm(QPainter& p) {
    drawSleeve(p, QPointF(150, 146), QPointF(172, 220), 30);
    p.setPen(outlinePen());
    p.setBrush(colours::kSkin);
    p.drawEllipse(QPointF(142, 126), 20, 15);
    p.setBrush(colours::kSkinShade);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(148, 133), 12, 6);
}

// Fingers curled over the right edge of the fore-end and the thumb over the left.
void drawGrip(QPainter& p) {
    for (int i = 0; i < 4; ++i) {
        const double y = 109 + 6.4 * i;
        drawFinger(p, QPointF(146 - 1.5 * i, y + 3), QPointF(128 - 1.2 * i, y - 1), 5.4);
        p.setPen(QPen(colours::kSkinShade, 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(137 - 1.3 * i, y - 1.2), QPointF(137.5 - 1.3 * i, y + 2.2));
    }
    drawFinger(p, QPointF(150, 136), QPointF(160, 126), 6.0);
}

void drawFlash(QPainter& p, double size) {
    const QPointF c(kCentreX, kMuzzleY - 3);
    Rng rng(99);
    const struct {
        double scale;
        QColor colour;
    } layers[] = {{1.0, QColor(240, 96, 24)},
                  {0.72, QColor(255, 176, 40)},
                  {0.46, QColor(255, 236, 120)},
                  {0.24, QColor(255, 252, 226)}};
    for (const auto& layer : layers) {
        QPolygonF star;
        constexpr int kSpikes = 14;
        for (int i = 0; i < 2 * kSpikes; ++i) {
            const double a = std::numbers::pi * i / kSpikes - std::numbers::pi / 2;
            const double r = size * layer.scale * (i % 2 == 0 ? rng.range(0.8, 1.15) : 0.45);
            // Flattened a little: the flash spreads sideways more than up.
            star << c + QPointF(r * std::cos(a) * 1.2, r * std::sin(a) * 0.85);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(layer.colour);
        p.drawPolygon(star);
    }
}

void drawSmoke(QPainter& p, double amount) {
    Rng rng(123);
    for (int i = 0; i < 9; ++i) {
        // The draws are taken one statement at a time, in the order the released frames were
        // drawn with, so that every compiler draws the same smoke.
        const double rise = rng.range(0, 20);
        const double across = rng.range(-22, 22);
        const QPointF c(kCentreX + across, kMuzzleY - 6 - rise * amount);
        QColor grey(176, 176, 186);
        grey.setAlphaF(static_cast<float>(0.55 * std::min(1.0, amount)));
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        const double ry = 4 + 3 * amount * rng.unit();
        const double rx = 5 + 5 * amount * rng.unit();
        p.drawEllipse(c, rx, ry);
    }
}

}  // namespace

void draw(QPainter& p, const Pose& pose) {
    p.save();
    p.translate(pose.offset);
    p.translate(kPivot);
    p.rotate(pose.angle);
    p.translate(-kPivot);

    if (pose.hand) {
        drawPalm(p);
    }
    if (pose.open) {
        // The action stays with the shooter; the barrels tip away from it at the hinge.
        p.setPen(outlinePen());
        p.setBrush(colours::kSteel);
        p.drawPolygon(QPolygonF({{78, 150}, {122, 150}, {119, 114}, {81, 114}}));
        p.setBrush(colours::kSteelLight);
        p.drawEllipse(QPointF(90, 119), 2.2, 1.4);
        p.drawEllipse(QPointF(110, 119), 2.2, 1.4);
        p.save();
        p.translate(0, -6);
        drawForeEnd(p, kBreechY + 10);
        drawBarrels(p, kBreechY);
        drawBreech(p, pose.shellsIn);
        p.restore();
    } else {
        drawForeEnd(p, kNearY);
        drawBarrels(p, kNearY);
    }
    if (pose.hand) {
        drawGrip(p);
    }
    if (pose.open && pose.shellsIn < 2) {
        // The loading hand pushes the next shell up into the right-hand chamber.
        const QPointF chamber(across(0.5, kBreechY), kBreechY - 6);
        const QPointF head = chamber + QPointF(1, 9 + 22 * (1.0 - pose.shellReach));
        drawSleeve(p, head + QPointF(26, 22), head + QPointF(70, 80), 24);
        p.setPen(outlinePen());
        p.setBrush(colours::kSkin);
        p.drawEllipse(head + QPointF(18, 12), 14, 11);
        p.save();
        QPainterPath outside;
        outside.addRect(QRectF(0, chamber.y() + 1, 200, 100));
        p.setClipPath(outside, Qt::IntersectClip);
        drawShell(p, head, -90);
        p.restore();
        drawFinger(p, head + QPointF(16, 2), head + QPointF(5, -3), 5.0);
        drawFinger(p, head + QPointF(12, 12), head + QPointF(1, 7), 5.0);
    }
    if (pose.smoke > 0.0) {
        drawSmoke(p, pose.smoke);
    }
    if (pose.flash > 0.0) {
        drawFlash(p, pose.flash);
    }
    p.restore();
}

}  // namespace shotgun

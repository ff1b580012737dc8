/*
 * Paints the head from vector shapes in coordinates whose origin is the face centre, with y
 * growing downwards, and reports the width of its silhouette. draw moves the painter to the centre
 * and works from back to front, from neck and ears through face and hair to the features. The hair
 * is derived from the face outline, so the two stay matched. halfWidthAt uses its own formula
 * instead of the path, so a change to the head's shape must be carried over to it by hand.
 */
#include "head.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "colours.h"

namespace head {

namespace {

constexpr double kHalfWidth = 17.0;
constexpr double kNeckHalfWidth = 7.0;

// Four curves run clockwise from the crown through the right side, chin and left side back to the
// start, so the path is closed. The widest points lie at y = -2, slightly above the centre.
QPainterPath facePath() {
    QPainterPath face(QPointF(0, -20));
    face.cubicTo(9.6, -20, 17, -12.5, 17, -2);
    face.cubicTo(17, 9.5, 9.5, 20, 0, 20);
    face.cubicTo(-9.5, 20, -17, 9.5, -17, -2);
    face.cubicTo(-17, -12.5, -9.6, -20, 0, -20);
    return face;
}

QPainterPath hairPath() {
    // The head's outline a little enlarged, cut by a spiky fringe, with tufts on the crown.
    QTransform grow;
    // Scaling is about the face centre: the sides go from 17 to about 18.5 and the crown from 20
    // to 21.4.
    grow.scale(1.09, 1.07);
    const QPainterPath cap = grow.map(facePath());
    // Only the zigzag lower edge cuts anything. The sides at 19 and the top at -30 lie outside the
    // enlarged cap.
    const QPolygonF fringe({{-19, -1},
                            {-15.5, -9},
                            {-12, -6},
                            {-8, -12.5},
                            {-3, -8.5},
                            {2, -13},
                            {7, -9},
                            {11.5, -12},
                            {15.5, -6.5},
                            {19, -1},
                            {19, -30},
                            {-19, -30}});
    QPainterPath cut;
    cut.addPolygon(fringe);
    QPainterPath hair = cap.intersected(cut);
    QPainterPath tufts;
    tufts.moveTo(-9, -19);
    tufts.quadTo(-6, -24.5, -1, -22.8);
    tufts.quadTo(2, -23.8, 4.5, -21.5);
    tufts.quadTo(9, -23, 11, -18);
    tufts.lineTo(0, -17);
    tufts.closeSubpath();
    // Merging into one outline keeps the pen in draw from stroking a seam between cap and tufts.
    return hair.united(tufts).simplified();
}

void drawEye(QPainter& p, QPointF c) {
    const QPen outline(colours::kOutline, 0.8);
    p.setPen(outline);
    p.setBrush(colours::kEyeWhite);
    p.drawEllipse(c, 3.5, 3.1);
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kPupil);
    p.drawEllipse(c + QPointF(0.9, 0.4), 1.75, 1.9);
    p.setBrush(colours::kEyeWhite);
    p.drawEllipse(c + QPointF(0.3, -0.4), 0.55, 0.55);
    // A heavy upper lid gives the look some attitude.
    p.setPen(QPen(colours::kOutline, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 20 to 160 degrees, in Qt's sixteenths of a degree: the upper part of the eye's rim.
    p.drawArc(QRectF(c.x() - 3.6, c.y() - 3.2, 7.2, 6.4), 20 * 16, 140 * 16);
}

}  // namespace

// Treats the head as an ellipse plus a margin of 1, never narrower than the neck: 18 at the
// centre, about 10 at dy = 17, then 7 for anything lower.
double halfWidthAt(double dy) {
    if (dy > 17.0) {
        return kNeckHalfWidth;
    }
    // The clamp keeps the square root's argument from going negative above the crown, where the
    // result falls back to the neck's 7.
    const double u = std::clamp(dy / kChin, -1.0, 1.0);
    return std::max(kNeckHalfWidth, kHalfWidth * std::sqrt(1.0 - u * u) + 1.0);
}

void draw(QPainter& p, QPointF centre) {
    p.save();
    p.translate(centre);
    const QPen outline(colours::kOutline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Neck, in shadow under the chin.
    p.setPen(outline);
    p.setBrush(colours::kSkinShade);
    // Begins at 12, above the chin at 20, so the face painted later hides its top edge.
    p.drawRect(QRectF(-kNeckHalfWidth, 12, 2 * kNeckHalfWidth, 40));

    // Ears.
    for (const double side : {-1.0, 1.0}) {
        p.setPen(outline);
        p.setBrush(colours::kSkin);
        p.drawEllipse(QPointF(side * 16.3, 0.5), 3.6, 5.4);
        p.setPen(QPen(colours::kSkinShade, 0.9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Both arcs span 180 degrees anticlockwise, from the top for the left ear and from the
        // bottom for the right, so each bulges outwards.
        p.drawArc(QRectF(side * 16.8 - 1.6, -2.2, 3.2, 5.2), side < 0 ? 90 * 16 : -90 * 16,
                  180 * 16);
    }

    // Face with a cel-shaded crescent on the right and one soft highlight.
    const QPainterPath face = facePath();
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kSkin);
    p.drawPath(face);
    p.setBrush(colours::kSkinShade);
    // Subtracting a copy shifted left and up leaves the crescent on the right and lower edge.
    p.drawPath(face.subtracted(face.translated(-3.2, -2.6)));
    QRadialGradient glow(QPointF(-7.5, -9.5), 6.5);
    QColor light = colours::kSkinLight;
    glow.setColorAt(0.0, light);
    // The same colour at zero alpha, so the highlight fades out without a visible rim.
    light.setAlpha(0);
    glow.setColorAt(1.0, light);
    p.setBrush(glow);
    p.drawEllipse(QPointF(-7.5, -9.5), 6.5, 6.5);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    // Stroked after the shading, which would otherwise cover the inner half of the line.
    p.drawPath(face);

    // Hair with a glint along the crown.
    p.setPen(outline);
    p.setBrush(colours::kHair);
    p.drawPath(hairPath());
    p.setPen(QPen(colours::kHairLight, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-13, -19.5, 16, 14), 100 * 16, 50 * 16);

    // Brows: the left one scowls, the right one is cocked.
    p.setPen(QPen(colours::kHair, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-10.5, -7.6), QPointF(-3.2, -5.4));
    QPainterPath cocked(QPointF(3.0, -6.6));
    cocked.quadTo(7, -10.2, 10.8, -8.4);
    p.drawPath(cocked);

    drawEye(p, QPointF(-6.3, -1.8));
    drawEye(p, QPointF(6.3, -2.2));

    // Nose.
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kSkinShade);
    p.drawEllipse(QPointF(0.6, 5.2), 3.0, 2.2);
    p.setPen(QPen(colours::kOutline, 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-2.4, 3.0, 6.0, 4.4), 200 * 16, 140 * 16);

    // A lopsided smirk showing a strip of teeth.
    QPainterPath mouth(QPointF(-6.5, 11.2));
    mouth.quadTo(0.5, 15.2, 7.4, 9.2);
    mouth.quadTo(1.0, 11.4, -6.5, 11.2);
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kMouth);
    p.drawPath(mouth);
    p.save();
    // The clip trims the plain rectangle of teeth to the mouth's shape. The restore drops it again
    // before the lips are stroked, or their outer half would be cut off.
    p.setClipPath(mouth, Qt::IntersectClip);
    p.setBrush(colours::kTeeth);
    p.drawRect(QRectF(-7, 9, 15, 2.9));
    p.restore();
    p.setPen(QPen(colours::kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    p.drawLine(QPointF(7.4, 9.2), QPointF(8.6, 7.9));
    p.restore();
}

}  // namespace head

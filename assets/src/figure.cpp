// The standing figure: a man in a black suit, full length, in two poses that differ in one arm
// and the turn of the head. Drawn with thick outlines so it still reads at about half size.

#include <QPainterPath>

#include "colours.h"
#include "frames.h"
#include "supersample.h"

namespace {

constexpr QSize kSize(354, 415);
// Outline thickness in real-size pixels. Half of it falls inside a shape's edge and half outside,
// which the face shading has to allow for.
constexpr double kLine = 5.0;

QPen outline(double width = kLine) {
    return QPen(colours::kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen detail(double width = 3.0) {
    return QPen(colours::kSuitLight, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A limb as a thick stroke with an outline: drawn twice, dark and wide, then filled.
void drawLimb(QPainter& p, const QPainterPath& path, double width, const QColor& fill) {
    p.setBrush(Qt::NoBrush);
    // The outline is what the second stroke leaves uncovered: a sleeve 26 wide is first stroked 36
    // wide, so 5 shows on each side and around the round ends.
    p.setPen(
        QPen(colours::kOutline, width + 2 * kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Draws around a local origin at `c`, so `turn`, in degrees and clockwise when positive, swings
// the hand about that point. The save and restore keep the shift and rotation from reaching
// whatever is painted next.
void drawHand(QPainter& p, QPointF c, double turn) {
    p.save();
    p.translate(c);
    p.rotate(turn);
    p.setPen(outline());
    p.setBrush(colours::kSkin);
    p.drawRoundedRect(QRectF(-13, -10, 26, 24), 10, 10);
    p.setPen(QPen(colours::kSkinShade, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-5, 4), QPointF(-5, 11));
    p.drawLine(QPointF(2, 4), QPointF(2, 11));
    p.restore();
}

// Fakes a turned head by sliding layers sideways by different amounts: the centre by 4 per unit of
// `turn`, the ears 2 more, the features 5 more. The neck stays put, so it still meets the collar.
// A positive turn faces the right of the picture.
void drawHead(QPainter& p, double turn) {
    const QPointF c(177 + turn * 4, 62);
    p.setPen(outline());
    p.setBrush(colours::kSkinShade);
    p.drawRect(QRectF(163, 88, 28, 26));  // neck
    p.setBrush(colours::kSkin);
    // Painted before the face, whose ellipse then covers their inner halves.
    p.drawEllipse(c + QPointF(-29 + turn * 2, 4), 8, 12);  // ears
    p.drawEllipse(c + QPointF(29 + turn * 2, 4), 8, 12);
    p.drawEllipse(c, 29, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kSkinShade);
    QPainterPath face;
    // Pulled in by half the pen width, so the shading stops where the outline begins instead of
    // painting over it.
    face.addEllipse(c, 29 - kLine / 2, 36 - kLine / 2);
    QPainterPath lit;
    lit.addEllipse(c + QPointF(-7, -5), 29, 36);
    // The lit ellipse sits up and to the left, so subtracting it leaves a crescent of shade along
    // the right and lower edge.
    p.drawPath(face.subtracted(lit));

    // Slicked-back dark hair.
    QPainterPath hair(c + QPointF(-31, 2));
    hair.cubicTo(c + QPointF(-34, -34), c + QPointF(-12, -44), c + QPointF(4, -41));
    hair.cubicTo(c + QPointF(24, -42), c + QPointF(35, -26), c + QPointF(31, 0));
    hair.cubicTo(c + QPointF(27, -14), c + QPointF(20, -22), c + QPointF(6, -22));
    // Ends on the path's starting point, which closes the outline without a closeSubpath.
    hair.cubicTo(c + QPointF(-8, -22), c + QPointF(-24, -18), c + QPointF(-31, 2));
    p.setPen(outline());
    p.setBrush(colours::kHair);
    p.drawPath(hair);
    p.setPen(QPen(colours::kHairLight, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // runs from 100 to 160 degrees, the upper left of the crown.
    p.drawArc(QRectF(c.x() - 22, c.y() - 38, 30, 26), 100 * 16, 60 * 16);

    // Face, looking a little to the side the head is turned.
    const QPointF look(turn * 5, 0);
    p.setPen(QPen(colours::kHair, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + look + QPointF(-19, -12), c + look + QPointF(-6, -10));
    p.drawLine(c + look + QPointF(6, -10), c + look + QPointF(19, -12));
    p.setPen(outline(2.5));
    p.setBrush(colours::kEyeWhite);
    p.drawEllipse(c + look + QPointF(-12, -1), 6.5, 5.5);
    p.drawEllipse(c + look + QPointF(12, -1), 6.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(colours::kPupil);
    // Pupils shift half as far again as the eye whites: at turn 1 they move 7.5 against 5 and sit
    // 2.5 right of centre, at -0.4 they move 3 against 2 and sit 1 left.
    p.drawEllipse(c + look * 1.5 + QPointF(-12, -0.5), 3.2, 3.6);
    p.drawEllipse(c + look * 1.5 + QPointF(12, -0.5), 3.2, 3.6);
    p.setPen(outline(2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath nose(c + look + QPointF(-1, 3));
    nose.quadTo(c + look + QPointF(-6, 14), c + look + QPointF(2, 14));
    p.drawPath(nose);
    QPainterPath mouth(c + look + QPointF(-11, 21));
    mouth.quadTo(c + look + QPointF(0, 25), c + look + QPointF(12, 19));
    p.setPen(outline(3.2));
    p.drawPath(mouth);
}

// Paints one pose from back to front: legs, shoes, arms, jacket, head. Each part hides the joins
// of those before it, so the order matters. Coordinates are real-size pixels in the 354 x 415
// picture; `scale` goes only to renderSupersampled.
QImage drawPose(bool armRaised, int scale) {
    return renderSupersampled(kSize, scale, [armRaised](QPainter& p) {
        const double turn = armRaised ? 1.0 : -0.4;

        // Legs and shoes, standing on the bottom of the picture.
        QPainterPath legs;
        // The trousers mirror about x = 177, the same axis as the jacket and neck; 133 and 221 are
        // both 44 away from it.
        legs.moveTo(133, 238);
        legs.lineTo(138, 384);
        legs.lineTo(171, 384);
        legs.lineTo(177, 280);
        legs.lineTo(183, 384);
        legs.lineTo(216, 384);
        legs.lineTo(221, 238);
        legs.closeSubpath();
        p.setPen(outline());
        p.setBrush(colours::kSuit);
        p.drawPath(legs);
        p.setPen(detail());
        p.drawLine(QPointF(157, 260), QPointF(155, 378));
        p.drawLine(QPointF(197, 260), QPointF(199, 378));
        for (const double x : {153.0, 201.0}) {
            p.setPen(outline());
            p.setBrush(colours::kSuit);
            // Starts 6 above the trouser hems at y = 384 and is painted later, so it covers their
            // ends.
            p.drawRoundedRect(QRectF(x - 18, 378, 36, 24), 9, 9);
            p.setPen(QPen(colours::kSuitLight, 3.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x - 8, 388), QPointF(x + 6, 388));
        }

        // Arms behind the jacket's edge: one hangs, the other hangs or is raised in a wave.
        QPainterPath leftArm(QPointF(128, 122));
        leftArm.quadTo(108, 180, 112, 236);
        drawLimb(p, leftArm, 26, colours::kSuit);
        // Drawn after the sleeve, so the hand overlaps its rounded end.
        drawHand(p, QPointF(112, 248), 8);
        QPainterPath rightArm(QPointF(226, 122));
        if (armRaised) {
            // The curve sags to about y = 135 to form the bent elbow, and the straight line after
            // it is the forearm.
            rightArm.quadTo(262, 150, 270, 118);
            rightArm.lineTo(274, 60);
            drawLimb(p, rightArm, 26, colours::kSuit);
            drawHand(p, QPointF(275, 46), -12);
        } else {
            rightArm.quadTo(246, 180, 242, 236);
            drawLimb(p, rightArm, 26, colours::kSuit);
            drawHand(p, QPointF(242, 248), -8);
        }

        // Jacket with off-white shirt, black tie and lapels picked out in grey.
        QPainterPath jacket(QPointF(128, 112));
        jacket.quadTo(177, 102, 226, 112);
        jacket.quadTo(238, 170, 228, 252);
        // The hem lies below the top of the trousers at y = 238, which hides the waist edge.
        jacket.lineTo(126, 252);
        jacket.quadTo(116, 170, 128, 112);
        p.setPen(outline());
        p.setBrush(colours::kSuit);
        p.drawPath(jacket);
        QPolygonF shirt({{160, 108}, {194, 108}, {177, 170}});
        // The jacket's pen is still set, so the shirt and the tie get the same outline.
        p.setBrush(colours::kShirt);
        p.drawPolygon(shirt);
        p.setBrush(colours::kSuit);
        p.drawPolygon(QPolygonF({{172, 118}, {182, 118}, {185, 150}, {177, 166}, {169, 150}}));
        p.setPen(detail());
        p.setBrush(Qt::NoBrush);
        // Both lapels end at (177, 188), where the front seam begins, so the three lines must move
        // together.
        p.drawPolyline(QPolygonF({{158, 110}, {152, 140}, {177, 188}}));
        p.drawPolyline(QPolygonF({{196, 110}, {202, 140}, {177, 188}}));
        p.drawLine(QPointF(177, 188), QPointF(177, 248));
        p.setBrush(colours::kSuitLight);
        p.drawEllipse(QPointF(184, 206), 2.5, 2.5);
        p.drawEllipse(QPointF(184, 228), 2.5, 2.5);
        p.drawLine(QPointF(140, 200), QPointF(158, 200));  // pocket

        // Last, so that the neck, which reaches down to y = 114, covers the top edge of the shirt
        // at 108.
        drawHead(p, turn);
    });
}

}  // namespace

// The hanging-arm pose comes first, and writePictures numbers the files by position, so swapping
// the order would swap Zorp1 and Zorp2.
std::vector<QImage> drawFigurePoses(int scale) {
    std::vector<QImage> poses;
    for (const bool raised : {false, true}) {
        poses.push_back(flattenHardEdge(drawPose(raised, scale), colours::kFigureGround.rgb()));
    }
    return poses;
}

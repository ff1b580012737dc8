#pragma once

#include <QPainter>
#include <QPointF>

// The character's head, drawn with its face centred on `centre` (real-size pixels).
// The hair reaches kCrown above the centre and the chin kChin below; the neck hangs below it.
namespace head {

inline constexpr double kCrown = 23.0;
inline constexpr double kChin = 20.0;

void draw(QPainter& p, QPointF centre);

// Half the width of the head's silhouette at `dy` below the face centre (for ripple rings).
double halfWidthAt(double dy);

}  // namespace head

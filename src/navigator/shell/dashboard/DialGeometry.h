#pragma once
// Angles on the dials and the idle radar: angle 0 points straight down and
// angles grow clockwise on the screen; a point at angle a and radius r from
// centre (cx, cy) is (cx - r sin a, cy + r cos a). Units are those of the
// caller (dashboard twips, map picture pixels).

#include <QPoint>
#include <QPointF>

namespace shell {

// The point at angleDegrees and radius from centre, unrounded.
QPointF dialPoint(QPointF centre, double angleDegrees, double radius);

// The nearest whole point, halves to the even neighbour.
QPoint nearestPoint(QPointF point);

} // namespace shell

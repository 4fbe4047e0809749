/*
 * Places points on a dial; rounding to whole points is a separate step.
 */
#include "navigator/shell/dashboard/DialGeometry.h"

#include "text/Angles.h"
#include "text/TextRules.h"

#include <cmath>

namespace shell {

QPointF dialPoint(QPointF centre, double angleDegrees, double radius)
{
    const double a = text::radiansOf(angleDegrees);
    // Angle 90 gives (cx - r, cy), left of the centre.
    return {centre.x() - radius * std::sin(a), centre.y() + radius * std::cos(a)};
}

QPoint nearestPoint(QPointF point)
{
    return {int(text::roundToInteger(point.x())), int(text::roundToInteger(point.y()))};
}

} // namespace shell

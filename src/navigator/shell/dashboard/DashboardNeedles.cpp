/*
 * Turns a speed or course into a needle angle, an angle into an end point in twips, and an end
 * point into the coloured lines to draw. The functions keep no state, so a caller passes each
 * result on to the next step.
 */
#include "navigator/shell/dashboard/DashboardNeedles.h"

#include "navigator/shell/dashboard/DialGeometry.h"
#include "text/TextRules.h"

#include <algorithm>
#include <array>

namespace shell {

namespace {

// One line of a needle: its start and end moved by the same offset from
// the centre and from the needle's end point.
struct NeedleStroke {
    QPoint offset;
    QColor colour;
};

constexpr int Shadow = 15; // one pixel in twips

// The main line must stay first: speedNeedleShadow leaves it out by starting at index 1.
const std::array<NeedleStroke, 2> SpeedStrokes{{
    {{0, 0}, QColor(250, 250, 250)},
    {{Shadow, Shadow}, QColor(250, 200, 200)},
}};

const std::array<NeedleStroke, 4> CompassStrokes{{
    {{0, 0}, QColor(255, 255, 255)},
    {{0, Shadow}, QColor(250, 200, 200)},
    {{Shadow, 0}, QColor(250, 200, 200)},
    {{Shadow, Shadow}, QColor(250, 200, 200)},
}};

// Both ends get the same offset, so a shadow runs parallel to its needle at equal length.
template <std::size_t N>
std::vector<NeedleLine> linesOf(const std::array<NeedleStroke, N>& strokes, std::size_t first, QPoint centre,
                                QPoint end)
{
    std::vector<NeedleLine> lines;
    for (std::size_t i = first; i < N; ++i)
        lines.push_back({centre + strokes[i].offset, end + strokes[i].offset, strokes[i].colour});
    return lines;
}

} // namespace

int speedNeedleAngle(int speed)
{
    // Only the top is clamped. Speed 150 gives 307.5, cut to 307, plus 25 is 332 degrees; speed
    // 200 gives the same.
    return int(text::intOf(std::min(speed, MaxNeedleSpeed) * 2.05)) + 25;
}

int compassNeedleAngle(int course)
{
    // Not wrapped at 360: course 270 gives 450, the same direction as 90.
    return course + 180;
}

QPoint speedNeedleEnd(double angleDegrees)
{
    return nearestPoint(dialPoint(SpeedDialCentre, angleDegrees, NeedleLength));
}

QPoint compassNeedleEnd(double angleDegrees)
{
    return nearestPoint(dialPoint(CompassDialCentre, angleDegrees, NeedleLength));
}

std::vector<NeedleLine> speedNeedleLines(QPoint end)
{
    return linesOf(SpeedStrokes, 0, SpeedDialCentre, end);
}

std::vector<NeedleLine> speedNeedleShadow(QPoint end)
{
    return linesOf(SpeedStrokes, 1, SpeedDialCentre, end);
}

std::vector<NeedleLine> compassNeedleLines(QPoint end)
{
    return linesOf(CompassStrokes, 0, CompassDialCentre, end);
}

} // namespace shell

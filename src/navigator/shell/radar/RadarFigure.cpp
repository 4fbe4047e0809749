/*
 * Builds the idle radar as lists of strokes in drawing order; nothing is painted here. The dial's
 * list comes first, then the list of one sweep step after another, each meant to lie over what the
 * earlier ones left. Line ends are whole pixels before they enter a list.
 */
#include "navigator/shell/radar/RadarFigure.h"

#include "navigator/shell/dashboard/DialGeometry.h"
#include "text/TextRules.h"

#include <array>

namespace shell {

namespace {

const QColor MinorTick(0, 0, 0);
const QColor MajorTick(100, 0, 0);
const QColor Ring(0, 90, 0);
const QColor Wedge(0, 200, 0);
const QColor LeadingEdge(0, 200, 0);
const QColor TrailingEdge(0, 120, 0);
const QColor Spoke(0, 100, 0);

constexpr std::array<int, 6> RingRadii{25, 50, 75, 100, 125, 150};
// Each edge of the sweep is four lines whose end points lie one pixel apart.
constexpr std::array<QPoint, 4> EdgeOffsets{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

void addRings(std::vector<RadarStroke>& out, QPoint centre)
{
    for (int radius : RingRadii)
        out.push_back(RadarCircle{centre, radius, Ring});
}

void addRadialLine(std::vector<RadarStroke>& out, QPoint centre, double angle, double from, double to,
                   const QColor& colour)
{
    out.push_back(RadarLine{radarPoint(centre, angle, from), radarPoint(centre, angle, to), colour});
}

void addEdge(std::vector<RadarStroke>& out, QPoint centre, double angle, const QColor& colour)
{
    // The end is rounded once and then shifted, so the four lines end exactly one pixel apart at
    // whatever angle; they share the centre as their start.
    const QPoint end = radarPoint(centre, angle, RadarRadius);
    for (const QPoint& offset : EdgeOffsets)
        out.push_back(RadarLine{centre, end + offset, colour});
}

// Angle of a sweep step in half degrees: a = 1 + step / 2.
int halfDegreesOf(int step)
{
    // Counting in whole half degrees lets the callers test for multiples with %, without comparing
    // doubles: step 8 gives 10, which is 5 degrees.
    return 2 + step;
}

} // namespace

QPoint radarCentre(QSize inside)
{
    return {int(text::roundToInteger(inside.width() / 2.0)),
            int(text::roundToInteger(inside.height() / 2.0))};
}

QPoint radarPoint(QPoint centre, double angleDegrees, double radius)
{
    return nearestPoint(dialPoint(centre, angleDegrees, radius));
}

std::vector<RadarStroke> radarDial(QPoint centre)
{
    std::vector<RadarStroke> out;
    for (int a = 0; a <= 360; a += 5)
        addRadialLine(out, centre, a, 175, 181, MinorTick);
    for (int a = 0; a <= 360; a += 10)
        addRadialLine(out, centre, a, 187, 195, MajorTick);
    addRings(out, centre);
    // The wedge from 1 to 25 degrees in steps of 0.025, counted in whole
    // steps so that the last line lies at 25 exactly.
    for (int i = 0; i <= 960; ++i)
        addRadialLine(out, centre, 1 + i * 0.025, 0, RadarRadius, Wedge);
    return out;
}

std::vector<RadarStroke> radarSweepStep(QPoint centre, int step)
{
    const int half = halfDegreesOf(step);
    const double angle = half / 2.0;
    std::vector<RadarStroke> out;
    // At step 0 the trailing edge lies at 1 degree and the leading one at 25, the two borders of
    // the start wedge.
    addEdge(out, centre, angle + SweepLead, LeadingEdge);
    addEdge(out, centre, angle, TrailingEdge);
    // The rings come after the edges, which have just been drawn across them.
    addRings(out, centre);
    if (half % 10 == 0) {
        for (int spoke = 0; spoke <= 330; spoke += 30)
            addRadialLine(out, centre, spoke, 0, RadarRadius, Spoke);
    }
    return out;
}

bool sweepStepShowsTime(int step)
{
    // Twenty half degrees are ten degrees: step 18 is the first to answer true.
    return halfDegreesOf(step) % 20 == 0;
}

} // namespace shell

#pragma once
// The figure of the idle radar in the map picture, in pixels of the
// picture's inside: a dial of ticks and rings around the centre, a start
// wedge, and a sweep that turns in steps of half a degree, the leading edge
// 24 degrees ahead of the trailing edge. Angles as on the dashboard
// (DialGeometry.h).

#include <QColor>
#include <QPoint>
#include <QSize>
#include <variant>
#include <vector>

namespace shell {

struct RadarLine {
    QPoint from;
    QPoint to;
    QColor colour;
    bool operator==(const RadarLine&) const = default;
};

struct RadarCircle {
    QPoint centre;
    int radius;
    QColor colour;
    bool operator==(const RadarCircle&) const = default;
};

using RadarStroke = std::variant<RadarLine, RadarCircle>;

inline constexpr int RadarRadius = 175;
// The sweep runs a = 1 to 361 degrees in steps of 0.5: 721 steps, step k at
// a = 1 + k / 2.
inline constexpr int SweepSteps = 721;
inline constexpr int SweepLead = 24; // degrees between trailing and leading edge

// Centre of the radar: half the inside width and height, each rounded to
// the nearest pixel with halves to even.
QPoint radarCentre(QSize inside);

// The point at angle and radius from centre, rounded halves to even.
QPoint radarPoint(QPoint centre, double angleDegrees, double radius);

// What is drawn once before the sweep: the ticks, the rings and the filled
// start wedge, in drawing order.
std::vector<RadarStroke> radarDial(QPoint centre);

// One step of the sweep (0 <= step < SweepSteps), in drawing order: the
// leading and the trailing edge, the rings again, and the spokes on every
// fifth degree.
std::vector<RadarStroke> radarSweepStep(QPoint centre, int step);
// Does this step refresh the centre dot and the clock (every tenth degree)?
bool sweepStepShowsTime(int step);

} // namespace shell

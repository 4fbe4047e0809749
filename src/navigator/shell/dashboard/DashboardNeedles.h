#pragma once
// The needles of the dashboard picture, in dashboard twips (15 twips to a
// pixel): a speed dial centred at (720, 650) and a compass at (2100, 650),
// needles 480 twips long, each drawn as a main line and shadow lines one
// pixel (15 twips) off.

#include <QColor>
#include <QPoint>
#include <vector>

namespace shell {

inline constexpr int DashboardWidthTwips = 2895;
inline constexpr int DashboardHeightTwips = 1430;
inline constexpr QPoint SpeedDialCentre{720, 650};
inline constexpr QPoint CompassDialCentre{2100, 650};
inline constexpr int NeedleLength = 480;
inline constexpr int MaxNeedleSpeed = 150; // the dial ends here

// Needle angle of a speed in the display unit: Int(s x 2.05) + 25, s at
// most 150 (so 0 points at 25 degrees).
int speedNeedleAngle(int speed);
// Needle angle of a course in whole degrees: the course plus 180 (north up).
int compassNeedleAngle(int course);

// Where the needles point; both start at (0, 0) and keep their place until
// a fix gives a new speed or course.
struct NeedleEnds {
    QPoint speed;
    QPoint compass;
};

// End points of the needles at an angle, rounded halves to even.
QPoint speedNeedleEnd(double angleDegrees);
QPoint compassNeedleEnd(double angleDegrees);

struct NeedleLine {
    QPoint from; // twips
    QPoint to;   // twips
    QColor colour;
    bool operator==(const NeedleLine&) const = default;
};

// The lines of each needle in drawing order.
std::vector<NeedleLine> speedNeedleLines(QPoint end);
std::vector<NeedleLine> compassNeedleLines(QPoint end);
// The speed needle's shadow line alone (the picture as the window opens).
std::vector<NeedleLine> speedNeedleShadow(QPoint end);

} // namespace shell

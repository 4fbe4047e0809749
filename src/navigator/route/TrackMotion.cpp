/*
 * Derives course and speed by comparing each track point with the one before it. The course works
 * on marker pixels, the speed on positions and times of day, and each keeps its own previous
 * point, replaced at every call. Calls must therefore follow the order of the track, and a point
 * left out is measured across.
 */
#include "navigator/route/TrackMotion.h"

#include "navigator/route/TrackFile.h"
#include "text/Angles.h"
#include "text/CompassText.h"
#include "text/TextRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace route {

namespace {

constexpr double EarthRadiusMetres = 6371000; // mean radius
constexpr int HighestSpeed = 999;

// The angle in whole degrees (0 to 90, fraction dropped) whose tangent is
// u / v, for positive u and v.
int wholeAngle(double u, double v)
{
    return int(text::intOf(text::degreesOf(std::atan(u / v))));
}

// A one-character text gets "00" in front, a two-character one "0".
QString padThree(const QString& s)
{
    return s.size() < 3 ? QString(3 - s.size(), u'0') + s : s;
}

} // namespace

double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2)
{
    const double toRadians = text::Pi / 180;
    const double phi1 = latitude1 * toRadians;
    const double phi2 = latitude2 * toRadians;
    const double dPhi = phi2 - phi1;
    const double dLambda = (longitude2 - longitude1) * toRadians;
    // Haversine: stable for the short steps of a track.
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // Rounding can lift h just above 1 for points on opposite sides of the earth, where asin would
    // give no number.
    return 2 * EarthRadiusMetres * std::asin(std::sqrt(std::min(1.0, h)));
}

TrackCourse TrackMotion::course(int markerX, int markerY)
{
    const int dx = markerX - previousX_;
    const int dn = previousY_ - markerY; // rows grow toward the south
    int degrees = 0;
    // The fraction is dropped before the angle is placed in its quadrant: dx -10 and dn 20 give
    // 26, so 334. Straight up gives 360, not 0.
    if (dn > 0)
        degrees = dx > 0 ? wholeAngle(dx, dn) : 360 - wholeAngle(-dx, dn);
    else if (dn < 0)
        degrees = dx > 0 ? 180 - wholeAngle(dx, -dn) : wholeAngle(-dx, -dn) + 180;
    // Replaced only after both differences are taken.
    previousX_ = markerX;
    previousY_ = markerY;
    stepPixels_ = int(text::roundToInteger(std::sqrt(double(dx) * dx + double(dn) * dn)));
    return {degrees, padThree(QString::number(degrees)),
            text::compassText(degrees, text::CompassTexts::Track)};
}

TrackSpeed TrackMotion::speed(std::chrono::seconds timeOfDay, double latitude, double longitude,
                              settings::SpeedUnit unit)
{
    // The new point is stored before the early returns, so a first point or one in the same second
    // still becomes the start of the next step.
    const std::optional<Point> before = std::exchange(previous_, Point{timeOfDay, latitude, longitude});
    TrackSpeed shown{QStringLiteral("000"), std::nullopt};
    if (!before) {
        shown.Smode = settings::speedUnitWord(unit);
        return shown;
    }
    const double dt = double(timeOfDayStep(before->timeOfDay, timeOfDay).count());
    // Without elapsed time there is no speed, and the division below would be by zero.
    if (dt == 0)
        return shown;
    const double metres = greatCircleMetres(before->latitude, before->longitude, latitude, longitude);
    // Metres per second times 3.6 is km/h: 100 m in 5 s gives 72. The conversion to the unit
    // starts from this value.
    const double kmh = text::intOf(metres * 3.6 / dt);
    const int value = int(settings::wholeSpeedFromKmh(kmh, unit));
    shown.Speed = value > HighestSpeed ? QStringLiteral("000") : padThree(QString::number(value));
    shown.Smode = settings::speedUnitWord(unit);
    return shown;
}

} // namespace route

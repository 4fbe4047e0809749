/*
 * Computes the sun's altitude at a moment, and the sunrise and sunset of a date, from sine series
 * in the days since J2000. sunIsDown compares what sunAltitude gives with HorizonDegrees; sunTimes
 * works apart from both and solves for the hour angle at which the sun's centre stands at that
 * same height. Angles are held in degrees and turned into radians for the trigonometric functions.
 * Nothing is kept between calls, so their order does not matter.
 */
#include "navigator/night/SunPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace night {

namespace {

constexpr double Radians = std::numbers::pi / 180.0;
constexpr double J2000 = 2451545.0;     // Julian date of 2000-01-01 12:00 UTC
constexpr double UnixEpoch = 2440587.5; // Julian date of 1970-01-01 00:00 UTC
constexpr double MsPerDay = 86400000.0;

double julianDate(const QDateTime& moment)
{
    return UnixEpoch + double(moment.toMSecsSinceEpoch()) / MsPerDay;
}

QDateTime fromJulianDate(double jd)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((jd - UnixEpoch) * MsPerDay)), Qt::UTC);
}

double degreesIn360(double degrees)
{
    // fmod keeps the sign of its argument, so a date before J2000 can leave a negative rest: -30
    // becomes 330.
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// The sun's ecliptic longitude and the obliquity, n days after J2000.
struct Ecliptic {
    double longitude, obliquity, meanAnomaly;
};
Ecliptic eclipticAt(double n)
{
    const double meanLongitude = degreesIn360(280.460 + 0.9856474 * n);
    const double g = degreesIn360(357.528 + 0.9856003 * n);
    return {meanLongitude + 1.915 * std::sin(g * Radians) + 0.020 * std::sin(2 * g * Radians),
            23.439 - 0.0000004 * n, g};
}

} // namespace

double sunAltitude(const QDateTime& moment, double latitude, double longitude)
{
    const double n = julianDate(moment) - J2000;
    const Ecliptic e = eclipticAt(n);
    const double lambda = e.longitude * Radians;
    const double epsilon = e.obliquity * Radians;
    const double rightAscension = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
    const double declination = std::asin(std::sin(epsilon) * std::sin(lambda));
    const double siderealDegrees = degreesIn360(280.46061837 + 360.98564736629 * n);
    // This may lie outside one turn; only its cosine is used, so it is not brought back.
    const double hourAngle = (siderealDegrees + longitude) * Radians - rightAscension;
    const double phi = latitude * Radians;
    const double sine =
        std::sin(phi) * std::sin(declination) + std::cos(phi) * std::cos(declination) * std::cos(hourAngle);
    // Rounding could carry the sine just past 1, where asin gives NaN.
    return std::asin(std::clamp(sine, -1.0, 1.0)) / Radians;
}

bool sunIsDown(const QDateTime& moment, double latitude, double longitude)
{
    return sunAltitude(moment, latitude, longitude) < HorizonDegrees;
}

SunTimes sunTimes(const QDate& date, double latitude, double longitude)
{
    // Solar noon of the day at this longitude, then the hour angle at which
    // the sun's centre reaches HorizonDegrees.
    const double n = double(date.toJulianDay()) - J2000 - longitude / 360.0;
    const double m = degreesIn360(357.5291 + 0.98560028 * n);
    const double centre = 1.9148 * std::sin(m * Radians) + 0.0200 * std::sin(2 * m * Radians) +
                          0.0003 * std::sin(3 * m * Radians);
    const double lambda = degreesIn360(m + centre + 180.0 + 102.9372);
    // J2000 + n is mean solar noon at this longitude, 11:00 UTC at 15 degrees east; the sine terms
    // shift it to the sun's own noon.
    const double transit =
        J2000 + n + 0.0053 * std::sin(m * Radians) - 0.0069 * std::sin(2 * lambda * Radians);
    const double sinDeclination = std::sin(lambda * Radians) * std::sin(23.4397 * Radians);
    const double cosDeclination = std::cos(std::asin(sinDeclination));
    const double phi = latitude * Radians;
    const double cosHourAngle = (std::sin(HorizonDegrees * Radians) - std::sin(phi) * sinDeclination) /
                                (std::cos(phi) * cosDeclination);
    // Negated so that NaN, which fails the comparison, also ends here without times.
    if (!(std::abs(cosHourAngle) <= 1.0))
        return {}; // the sun stays above or below the horizon all day
    // An hour angle of 90 degrees gives 0.25 day: rise and set six hours either side of transit.
    const double halfDay = std::acos(cosHourAngle) / Radians / 360.0;
    return {fromJulianDate(transit - halfDay), fromJulianDate(transit + halfDay)};
}

} // namespace night

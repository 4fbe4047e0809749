#pragma once
// Where the sun stands, computed from the date, the time and the place
// alone (no network, no tables): its altitude above the horizon, and the
// times of sunrise and sunset. Accurate to about a minute of time between
// the polar circles, from the low-precision formulas of the astronomical
// almanac. Latitudes and longitudes in decimal degrees, north and east
// positive; times in UTC.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace night {

// The sun's centre at sunrise and sunset: 50 minutes of arc below the
// horizon (refraction and the sun's radius).
inline constexpr double HorizonDegrees = -0.833;

// Altitude of the sun's centre in degrees at moment (local time or UTC alike).
double sunAltitude(const QDateTime& moment, double latitude, double longitude);

// True while the sun is below the horizon: between sunset and sunrise.
bool sunIsDown(const QDateTime& moment, double latitude, double longitude);

// Sunrise and sunset of the UTC day date at the place. Either is missing on
// a day the sun does not cross the horizon (midnight sun, polar night).
struct SunTimes {
    std::optional<QDateTime> rise, set;
};
SunTimes sunTimes(const QDate& date, double latitude, double longitude);

} // namespace night

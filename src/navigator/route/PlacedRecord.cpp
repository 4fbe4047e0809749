/*
 * Fills a route record of kind 'M' from a position and its fix; the coordinates lose their sign,
 * so the hemisphere rests on the letters alone.
 */
#include "navigator/route/PlacedRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace route {

RouteRecord placedRecord(double latitude, double longitude, QChar latitudeLetter, QChar longitudeLetter,
                         const FixContext& fix)
{
    RouteRecord r;
    r.kind = 'M';
    r.time = secondsSince1995(fix.now);
    // Cut towards zero before the range test: 12.9 knots is recorded as 12.
    const double knots = std::trunc(fix.speedKnots);
    // A speed the field cannot hold is no speed of a vehicle.
    r.speedKnots = std::isfinite(knots) && std::abs(knots) <= std::numeric_limits<std::int32_t>::max()
                       ? std::int32_t(knots)
                       : 0;
    // An empty setting has no first character to read and is recorded as zero.
    r.speedUnit = fix.speedUnit.isEmpty() ? '\0' : char(fix.speedUnit.at(0).toLatin1());
    r.course = fix.course;
    r.latitudeLetter = char(latitudeLetter.toLatin1());
    r.longitudeLetter = char(longitudeLetter.toLatin1());
    r.latitude = std::abs(latitude);
    r.longitude = std::abs(longitude);
    return r;
}

} // namespace route

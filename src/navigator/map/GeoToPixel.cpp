#include "navigator/map/GeoToPixel.h"

#include "navigator/map/ZoomGeometry.h"
#include "text/TextRules.h"

#include <cmath>
#include <limits>

namespace map {

using namespace Qt::StringLiterals;

namespace {

constexpr double MaxDegrees = 360; // larger values are no position at all

// A position text as the conversion reads it: "0" for a blank, nothing or
// anything that is no number.
QString checkedNumber(const QString& s)
{
    if (s.isEmpty() || s == u" "_s || !text::isNumber(s))
        return u"0"_s;
    return s;
}

} // namespace

TypedPosition readTypedPosition(const PositionTexts& texts)
{
    TypedPosition typed;
    typed.texts = texts;
    typed.texts.latitude = checkedNumber(texts.latitude);
    typed.texts.longitude = checkedNumber(texts.longitude);
    double lat = text::toNumber(typed.texts.latitude).value_or(0);
    double lon = text::toNumber(typed.texts.longitude).value_or(0);
    if (lat > MaxDegrees || lon > MaxDegrees)
        return typed;

    if (typed.texts.ns.isEmpty())
        typed.texts.ns = u"N"_s;
    if (typed.texts.ew.isEmpty())
        typed.texts.ew = u"E"_s;
    if (typed.texts.ns == u"S"_s || typed.texts.ns == u"Z"_s)
        lat = -std::abs(lat);
    if (typed.texts.ew == u"W"_s)
        lon = -std::abs(lon);
    typed.position = GeoPosition{lat, lon, typed.texts.ns.at(0), typed.texts.ew.at(0)};
    return typed;
}

GeoPlacement geoToPixel(const GeoPosition& position, const MapState& map, BitmapPoint before)
{
    const double lat = position.latitude;
    const double lon = position.longitude;
    GeoPlacement p;
    p.marker = before;
    // A bitmap without a frame of its own holds no position.
    if (!map.MapCalibrated) {
        p.marker.y = 0;
        return p;
    }
    p.place.y = map.MapHeight * (map.MapTop - lat) / (map.MapTop - map.MapBottom);
    p.marker.y = nearestPixel(p.place.y + 1);
    const bool latitudeOn = map.MapBottom <= lat && lat <= map.MapTop;
    if (latitudeOn) {
        p.place.x = (lon - map.MapLeft) / (map.MapRight - map.MapLeft) * map.MapWidth;
        p.marker.x = nearestPixel(p.place.x);
        if (map.MapLeft <= lon && lon <= map.MapRight) {
            p.outcome = GeoPlacement::Outcome::InRange;
            return p;
        }
    }
    (latitudeOn ? p.marker.x : p.marker.y) = 0;
    return p;
}

route::RouteRecord placedRecord(const GeoPosition& position, const FixContext& fix)
{
    route::RouteRecord r;
    r.kind = 'M';
    r.time = route::secondsSince1995(fix.now);
    const double knots = std::trunc(fix.speedKnots);
    // A speed the field cannot hold is no speed of a vehicle.
    r.speedKnots = std::isfinite(knots) && std::abs(knots) <= std::numeric_limits<std::int32_t>::max()
                       ? std::int32_t(knots)
                       : 0;
    r.speedUnit = fix.speedUnit.isEmpty() ? '\0' : char(fix.speedUnit.at(0).toLatin1());
    r.course = fix.course;
    r.latitudeLetter = char(position.latitudeLetter.toLatin1());
    r.longitudeLetter = char(position.longitudeLetter.toLatin1());
    r.latitude = std::abs(position.latitude);
    r.longitude = std::abs(position.longitude);
    return r;
}

} // namespace map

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

char letterOf(const QString& s)
{
    return s.isEmpty() ? '\0' : char(s.at(0).toLatin1());
}

} // namespace

GeoPlacement geoToPixel(const PositionTexts& texts, const MapState& map, int markerX, int markerY)
{
    GeoPlacement p;
    p.texts = texts;
    p.markerX = markerX;
    p.markerY = markerY;
    p.texts.latitude = checkedNumber(texts.latitude);
    p.texts.longitude = checkedNumber(texts.longitude);
    double lat = text::toNumber(p.texts.latitude).value_or(0);
    double lon = text::toNumber(p.texts.longitude).value_or(0);
    if (lat > MaxDegrees || lon > MaxDegrees)
        return p;

    if (p.texts.ns.isEmpty())
        p.texts.ns = u"N"_s;
    if (p.texts.ew.isEmpty())
        p.texts.ew = u"E"_s;
    if (p.texts.ns == u"S"_s || p.texts.ns == u"Z"_s)
        lat = -std::abs(lat);
    if (p.texts.ew == u"W"_s)
        lon = -std::abs(lon);
    p.latitude = lat;
    p.longitude = lon;
    // A bitmap without a frame of its own holds no position.
    if (!map.MapCalibrated) {
        p.outcome = GeoPlacement::Outcome::OutOfRange;
        p.markerY = 0;
        return p;
    }

    // The row counts from 1, the column from 0.
    p.markerY = nearestPixel(map.MapHeight * (map.MapTop - lat) / (map.MapTop - map.MapBottom) + 1);
    const bool latitudeOn = map.MapBottom <= lat && lat <= map.MapTop;
    if (latitudeOn) {
        p.markerX = nearestPixel((lon - map.MapLeft) / (map.MapRight - map.MapLeft) * map.MapWidth);
        if (map.MapLeft <= lon && lon <= map.MapRight) {
            p.outcome = GeoPlacement::Outcome::InRange;
            return p;
        }
    }
    p.outcome = GeoPlacement::Outcome::OutOfRange;
    (latitudeOn ? p.markerX : p.markerY) = 0;
    return p;
}

route::RouteRecord placedRecord(const GeoPlacement& placement, const FixContext& fix)
{
    route::RouteRecord r;
    r.kind = 'M';
    r.time = route::secondsSince1995(fix.now);
    const double knots = std::trunc(fix.speedKnots);
    // A speed the field cannot hold is no speed of a vehicle.
    r.speedKnots = std::isfinite(knots) && std::abs(knots) <= std::numeric_limits<std::int32_t>::max()
                       ? std::int32_t(knots)
                       : 0;
    r.speedUnit = letterOf(fix.speedUnit);
    r.course = fix.course;
    r.latitudeLetter = letterOf(placement.texts.ns);
    r.longitudeLetter = letterOf(placement.texts.ew);
    r.latitude = std::abs(placement.latitude);
    r.longitude = std::abs(placement.longitude);
    return r;
}

} // namespace map

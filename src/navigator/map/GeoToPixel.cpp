/*
 * Turns typed position texts into signed degrees and those into a bitmap pixel. readTypedPosition
 * mends the number texts and hands over to positionOfDegrees, which mends the letters and applies
 * them as signs. geoToPixel then interpolates the position between the map's edges, latitude
 * first, and reaches the column only when the latitude lies on the map.
 */
#include "navigator/map/GeoToPixel.h"

#include "navigator/map/ZoomGeometry.h"
#include "text/Hemisphere.h"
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
    return positionOfDegrees(text::toNumber(typed.texts.latitude).value_or(0),
                             text::toNumber(typed.texts.longitude).value_or(0), typed.texts);
}

TypedPosition positionOfDegrees(double latitude, double longitude, const PositionTexts& texts)
{
    TypedPosition typed;
    typed.texts = texts;
    // This way out leaves the position empty and the hemisphere letters as they came.
    if (latitude > MaxDegrees || longitude > MaxDegrees)
        return typed;

    // The letters are filled in before at(0) below, which needs a character to read.
    if (typed.texts.ns.isEmpty())
        typed.texts.ns = u"N"_s;
    if (typed.texts.ew.isEmpty())
        typed.texts.ew = u"E"_s;
    const double lat = text::signedLatitude(latitude, typed.texts.ns);
    const double lon = text::signedLongitude(longitude, typed.texts.ew);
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
    // With a height of 480, top 53 and bottom 52, latitude 52.75 gives place.y 120 and, as marker
    // rows count from 1, marker.y 121. The two edges must differ for the division.
    p.place.y = map.MapHeight * (map.MapTop - lat) / (map.MapTop - map.MapBottom);
    p.marker.y = nearestPixel(p.place.y + 1);
    const bool latitudeOn = map.MapBottom <= lat && lat <= map.MapTop;
    if (latitudeOn) {
        p.place.x = (lon - map.MapLeft) / (map.MapRight - map.MapLeft) * map.MapWidth;
        p.marker.x = nearestPixel(p.place.x);
        // Positions exactly on an edge count as on the map.
        if (map.MapLeft <= lon && lon <= map.MapRight) {
            p.outcome = GeoPlacement::Outcome::InRange;
            return p;
        }
    }
    (latitudeOn ? p.marker.x : p.marker.y) = 0;
    // The outcome is still its default, OutOfRange. A failing latitude has zeroed the row and kept
    // the column from before; a failing longitude has zeroed the column and kept the computed row.
    return p;
}

} // namespace map

#pragma once
// The transform from a typed or decoded position to bitmap pixels, on the
// texts of the read-outs (Latid, Longi, NSText, EWText). Pure: texts and
// the map's edges in, the placed marker and the read-outs' new texts out.
// Latitudes and longitudes in decimal degrees; pixels from the bitmap's
// top-left, the row counted from 1.

#include "navigator/map/MapState.h"
#include "navigator/route/RouteRecord.h"

#include <QDateTime>
#include <QString>

namespace map {

// The position read-outs as texts.
struct PositionTexts {
    QString latitude;  // Latid
    QString longitude; // Longi
    QString ns;        // NSText: "N", "S" or "Z" (south)
    QString ew;        // EWText: "E" or "W"
    bool operator==(const PositionTexts&) const = default;
};

struct GeoPlacement {
    enum class Outcome {
        Unchanged,  // a value above 360 degrees: the marker stays as it was
        InRange,    // the marker is the position's bitmap pixel
        OutOfRange, // off the map: the failing axis' marker value is 0
    };
    Outcome outcome = Outcome::Unchanged;
    // The read-outs after the conversion: a blank or non-numeric position
    // text becomes "0", an empty hemisphere letter "N" or "E".
    PositionTexts texts;
    int markerX = 0; // bitmap pixels
    int markerY = 0;
    double latitude = 0; // signed by the hemisphere letters
    double longitude = 0;
};

// Converts the read-outs' position on the map; markerX and markerY are the
// marker point before, kept where the conversion leaves it.
GeoPlacement geoToPixel(const PositionTexts& texts, const MapState& map, int markerX, int markerY);

// What the current route record holds after a position placed on the map.
struct FixContext {
    QDateTime now;         // the local clock
    double speedKnots = 0; // speed over ground of the last fix
    QString speedUnit;     // the SpeedUnit setting
    int course = 0;        // whole degrees
};
route::RouteRecord placedRecord(const GeoPlacement& placement, const FixContext& fix);

} // namespace map

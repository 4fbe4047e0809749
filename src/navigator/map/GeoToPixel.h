#pragma once
// The transform from a geographic position to bitmap pixels. Pure: the
// position and the map's edges in, the placed marker out. Latitudes and
// longitudes in decimal degrees, north and east positive; pixels from the
// bitmap's top-left, the row counted from 1.

#include "navigator/map/MapState.h"
#include "navigator/map/MarkerPoint.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace map {

struct GeoPosition {
    double latitude = 0; // signed decimal degrees
    double longitude = 0;
    // The hemisphere letters as read: "Z" is south as well as "S".
    QChar latitudeLetter = u'N';
    QChar longitudeLetter = u'E';
    bool operator==(const GeoPosition&) const = default;
};

struct GeoPlacement {
    enum class Outcome {
        InRange,    // the marker is the position's bitmap pixel
        OutOfRange, // off the map: the failing axis' marker value is 0
    };
    Outcome outcome = Outcome::OutOfRange;
    BitmapPoint marker;
    // In range: where the position lies on the bitmap before its rounding
    // to the marker's pixel, for the cross on a zoomed view.
    BitmapPlace place;
};

// Places a position on the map; before is the marker point the conversion
// leaves where it does not reach (the column of a position north or south
// of the map).
GeoPlacement geoToPixel(const GeoPosition& position, const MapState& map, BitmapPoint before);

// The position read-outs as the user types them.
struct PositionTexts {
    QString latitude;  // Latid
    QString longitude; // Longi
    QString ns;        // NSText: "N", "S" or "Z" (south)
    QString ew;        // EWText: "E" or "W"
    bool operator==(const PositionTexts&) const = default;
};

struct TypedPosition {
    // The read-outs mended: a blank or non-numeric position text becomes
    // "0", an empty hemisphere letter "N" or "E".
    PositionTexts texts;
    // None for a value above 360 degrees: no position at all, the marker
    // stays as it was.
    std::optional<GeoPosition> position;
};
TypedPosition readTypedPosition(const PositionTexts& texts);
// The same for a position whose degrees are numbers already (as read,
// without sign): texts gives the hemisphere letters, which are mended as
// typed ones are; its position texts stay as they are.
TypedPosition positionOfDegrees(double latitude, double longitude, const PositionTexts& texts);

} // namespace map

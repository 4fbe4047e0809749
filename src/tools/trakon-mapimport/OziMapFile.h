#pragma once
// The ".map" calibration text of the OziExplorer moving-map program:
//
//   OziExplorer Map Data File Version 2.2
//   <title>
//   <path of the image, as that program's machine wrote it>
//   1 ,Map Code,
//   WGS 84,WGS 84,   0.0000,   0.0000,WGS 84        <- the datum, first field
//   ...
//   Map Projection,Latitude/Longitude,PolyCal,No,...
//   Point01,xy,  120,  340,in, deg,  52, 19.2000,N,   5, 28.5000,E, grid, ...
//   ...                                 (Point01 to Point30; unused ones blank)
//   IWH,Map Image Width/Height,1600,1200
//
// A point gives the pixel x and y, then latitude and longitude as whole
// degrees, decimal minutes and the hemisphere letter, in the map's datum.
// The datum and projection are read by GDAL (see OziCoordinateSystem);
// this reads the points, and refuses by name a point that is not a pixel
// and a position. Pure: bytes in, value out.

#include "TiePoint.h"

#include <QByteArray>
#include <QSize>
#include <optional>
#include <variant>
#include <vector>

namespace mapimport {

struct OziMap {
    QString title;
    QString imageFileName;          // the image's file name, without the folder of the other machine
    std::optional<QSize> imageSize; // from the IWH line, when there is one
    std::vector<TiePoint> points;   // the points that give a pixel and a position, in file order
    QString datum;                  // as the file names them
    QString projection;
};

std::variant<OziMap, CalibrationError> readOziMap(const QByteArray& bytes);

} // namespace mapimport

#pragma once
// The coordinate system of a ".map" calibration, as GDAL reads its datum
// and projection lines (with the projection's setup line), and the
// calibration's tie points moved onto WGS 84 (the receiver's datum) or into
// the map's projection.

#include "OziMapFile.h"

#include <QPointF>
#include <QString>
#include <variant>
#include <vector>

namespace mapimport {

struct CalibrationSystem {
    QString wkt;             // the map's system, well-known text
    bool geographic = false; // latitude/longitude in some datum: no projection
};

// The system of the .map file's bytes; refused, naming the datum and the
// projection as the file gives them, when GDAL cannot read it.
std::variant<CalibrationSystem, CalibrationError> calibrationSystem(const QByteArray& mapFile,
                                                                    const OziMap& map);

// The points' positions (latitude/longitude in the map's datum) on WGS 84.
std::variant<std::vector<TiePoint>, CalibrationError>
pointsOnWgs84(const std::vector<TiePoint>& points, const CalibrationSystem& system, const OziMap& map);

// The points' positions in the map's projection (x east, y north).
std::variant<std::vector<QPointF>, CalibrationError>
pointsProjected(const std::vector<TiePoint>& points, const CalibrationSystem& system, const OziMap& map);

} // namespace mapimport

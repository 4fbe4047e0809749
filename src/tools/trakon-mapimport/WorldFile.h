#pragma once
// A world file (".bpw", ".bmpw", ".wld", ".pgw", ...), read by GDAL: six
// numbers that map the picture's pixels to map coordinates. As GDAL gives
// them, from the top-left border of the picture (column c, row r):
//
//   x = c0 + a c + b r        (a world file itself counts from the top-left
//   y = r0 + d c + e r         pixel's centre; GDAL moves that by half a pixel)
//
// The file does not say what its coordinates are: a ".prj" file beside it
// names the system; without one, numbers that can only be degrees are taken
// as latitude/longitude on WGS 84, and numbers that cannot be are refused.

#include "TiePoint.h"

#include <QSize>
#include <array>
#include <variant>
#include <vector>

namespace mapimport {

struct WorldFile {
    std::array<double, 6> transform{}; // GDAL's order: c0, a, b, r0, d, e
    QString systemWkt;                 // from the .prj beside it; empty: none
};

std::variant<WorldFile, CalibrationError> readWorldFile(const QString& path);

// The four border corners of a bitmap of the given size as tie points, in
// the world file's coordinates (latitude in the points' latitude, x in
// their longitude): a rotated world file shows in the fit's residual.
std::vector<TiePoint> cornerPoints(const WorldFile& world, QSize bitmap);

} // namespace mapimport

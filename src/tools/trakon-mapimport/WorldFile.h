#pragma once
// A world file (".bpw", ".bmpw", ".wld"): six numbers, one a line, that map
// a pixel's centre (column c, row r, counted from 0 at the top-left) to map
// coordinates, here longitude and latitude in degrees:
//
//   A  longitude step per column      lon = C + A c + B r
//   D  latitude step per column       lat = F + D c + E r
//   B  longitude step per row
//   E  latitude step per row (negative on a north-up map)
//   C  longitude of the top-left pixel's centre
//   F  latitude of the top-left pixel's centre
//
// The file does not say its coordinates are degrees; numbers that cannot
// be (a map in metres) are refused. Pure: bytes in, value out.

#include "TiePoint.h"

#include <QByteArray>
#include <QSize>
#include <variant>
#include <vector>

namespace mapimport {

struct WorldFile {
    double a = 0, d = 0, b = 0, e = 0, c = 0, f = 0;
};

std::variant<WorldFile, CalibrationError> readWorldFile(const QByteArray& bytes);

// The four border corners of a bitmap of the given size as tie points: a
// rotated world file shows in the fit's residual.
std::vector<TiePoint> cornerPoints(const WorldFile& world, QSize bitmap);

} // namespace mapimport

#pragma once
// Importing a calibration of another moving-map program: reads the
// calibration file, finds the bitmap beside it, fits the corner file's
// transform over every tie point and writes the corner file (".des", the
// one the map database indexes) beside the bitmap. Paths are host paths.
//
// A calibration in latitude/longitude of another datum has its points moved
// onto WGS 84 first (GDAL reads the datum). One in a projection (its .map
// projection, a world file's .prj), or of a picture that is no bitmap (PNG,
// JPEG), is warped by GDAL into a bitmap of its own with an exact corner
// file (see RasterImport); then the residual is that of the calibration's
// points in the map's own projection.
//
// Nothing is written when the fit is off by more than maxResidual pixels
// at some point, when a corner file is already there (unless overwrite), or
// when the map cannot be held in a corner file (it reaches across the
// equator or the zero meridian: a corner file writes one hemisphere letter
// for each axis).

#include "AxisFit.h"
#include "RasterImport.h"

#include <QString>

namespace mapimport {

// How far the fit may put a tie point from its pixel by default. A careful
// calibration by hand is within two or three pixels; a map drawn in another
// projection (a UTM grid, a Lambert map) is off by tens of pixels over a
// sheet, and its cross would sit beside the road.
inline constexpr double DefaultMaxResidual = 5;
// A calibration file is a few kilobytes; more is not one.
inline constexpr qint64 CalibrationReadLimit = 1 << 20;

struct ImportOptions {
    QString calibrationPath; // ".map", ".bpw", ".bmpw" or ".wld"
    QString bitmapPath;      // empty: found beside the calibration
    QString title;           // empty: the calibration's title, else the bitmap's name
    double maxResidual = DefaultMaxResidual;
    bool overwrite = false;
    std::function<void(const QString&)> progress; // of a warp
    QString outFolder;                            // where a warped map goes; empty: beside the picture
};

struct ImportResult {
    QString error; // empty when the corner file was written
    QString bitmapPath;
    QString cornerPath;
    QSize bitmapSize;
    AxisFit fit;
    map::MapEdges edges; // as the navigator reads them back from the written file
    QString notice;      // something the user should know although it worked
    // A calibration in another datum or projection, or of a picture that is
    // no bitmap, is warped into new bitmaps: what that gave.
    std::optional<RasterImportResult> warped;
};

ImportResult importCalibration(const ImportOptions& options);

} // namespace mapimport

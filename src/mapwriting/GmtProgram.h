#pragma once
// Debian's GMT with its GSHHG coastline database, run as a program: the
// installer's demo maps and the sheet tool's sea where an extract has no
// coastline take their geography from it.

#include "mapwriting/SheetGrid.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace mapwriting {

// The finest GSHHG data there is, falling back to a coarser set when the
// finest is not installed.
const QString GshhgResolution = QStringLiteral("-Df+f");

// GMT's "-Rwest/east/south/north" for a region.
QString gmtRegion(const GeoBox& box);

// What gmt with arguments writes on its standard output. Nothing, with
// the reason in *error, when it cannot be started (not installed) or fails.
std::optional<QByteArray> runGmt(const QStringList& arguments, QString* error);

// A land mask of box in cells of cell degrees, pixel-registered: a byte a
// cell, rows from the north, each row from the west; 1 where GSHHG has
// land, 0 where water. levels is grdlandmask's -N (ocean/land/lake/island
// in lake/pond, for example "0/1/0/1/0": lakes are water). The cells are
// rounded counts of cell in the box's width and height.
std::optional<QByteArray> gmtLandMask(const GeoBox& box, double cell, const QString& levels, QString* error);

} // namespace mapwriting

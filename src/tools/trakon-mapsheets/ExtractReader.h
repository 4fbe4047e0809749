#pragma once
// Reading an OpenStreetMap extract (.osm.pbf, or .osm XML, also compressed
// .osm.gz and .osm.bz2) into the features a sheet shows: roads, railways,
// waterways, borders and named places as lines and points, land use, water
// and buildings as areas (closed ways and multipolygon relations,
// assembled with their holes). Node locations are held while the ways are
// read; what is kept afterwards is only the compact features.
//
// An extract is read in file order: nodes, then ways, then relations. An
// extract whose ways come before their nodes (an XML file written by hand
// or by an editor) is sorted in memory first when it is small enough,
// otherwise refused with the command that sorts it.

#include "MapFeatures.h"

#include <QString>
#include <optional>
#include <variant>

namespace mapsheets {

// The largest extract in the wrong order that is sorted in memory.
inline constexpr qint64 LargestUnsortedExtract = qint64(1) << 30;

struct ExtractError {
    QString text;
};

// Reads the extract at path. Features wholly outside region (when given)
// are dropped as they are read. Fails with a message on a file that cannot
// be opened, is cut off or damaged, or is no extract.
std::variant<MapFeatures, ExtractError> readExtract(const QString& path,
                                                    const std::optional<mapwriting::GeoBox>& region);

} // namespace mapsheets

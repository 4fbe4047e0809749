#pragma once
// The sea of an extract that has no coastline (one cut from a country
// inland of its coast, or drawn by hand), from GSHHG's land mask through
// GMT: a grid of land and water cells over the sheets, the sea painted
// where the mask, read between its cells' centres, is more water than
// land, so that the shore is smooth rather than stepped. Lakes count as
// land here: the extract draws its own lakes. GSHHG places the coast to
// within a few hundred metres; the cells are finer than that.

#include "mapwriting/SheetGrid.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace mapsheets {

struct SeaMask {
    mapwriting::GeoBox box;
    double cell = 0; // degrees a side
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> land; // 1 land, 0 sea; rows from the north, each from the west

    bool hasSea() const;
};

// The mask of the water of box: cells of MaskCell degrees (larger for a
// very large box, up to MaskCellsAtMost cells) over the part of box where
// cells of CoarseMaskCell find water; all land beyond. Nothing, with the
// reason in *error, when GMT is not there or fails.
inline constexpr double MaskCell = 0.001;
inline constexpr double CoarseMaskCell = 0.01;
inline constexpr qint64 MaskCellsAtMost = qint64(64) << 20;
std::optional<SeaMask> loadSeaMask(const mapwriting::GeoBox& box, QString* error);

// Paints the sea of mask onto picture (the sheet's RGB32 drawing) in colour.
void paintSea(QImage& picture, const mapwriting::Sheet& sheet, const SeaMask& mask, QRgb colour);

} // namespace mapsheets

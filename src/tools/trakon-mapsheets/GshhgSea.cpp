#include "GshhgSea.h"

#include "mapwriting/GmtProgram.h"

#include <algorithm>
#include <cmath>

namespace mapsheets {

namespace {

// Ocean only is water: lakes, islands in them and ponds in those are land.
const QString OceanOnly = QStringLiteral("0/1/1/1/1");

} // namespace

bool SeaMask::hasSea() const
{
    return std::find(land.begin(), land.end(), 0) != land.end();
}

std::optional<SeaMask> loadSeaMask(const mapwriting::GeoBox& box, QString* error)
{
    SeaMask mask;
    const double width = box.east - box.west, height = box.north - box.south;
    mask.cell = std::max(MaskCell, std::sqrt(width * height / double(MaskCellsAtMost)));
    // The box grows to whole cells, so that GMT's grid is exactly the mask's.
    mask.columns = int(std::ceil(width / mask.cell));
    mask.rows = int(std::ceil(height / mask.cell));
    mask.box = {box.west, box.north - mask.rows * mask.cell, box.west + mask.columns * mask.cell, box.north};
    auto bytes = mapwriting::gmtLandMask(mask.box, mask.cell, OceanOnly, error);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() != qsizetype(mask.columns) * mask.rows) {
        *error = QStringLiteral("gmt gave a land mask of %1 cells where %2 x %3 were due")
                     .arg(bytes->size())
                     .arg(mask.columns)
                     .arg(mask.rows);
        return std::nullopt;
    }
    mask.land.assign(bytes->begin(), bytes->end());
    return mask;
}

void paintSea(QImage& picture, const mapwriting::Sheet& sheet, const SeaMask& mask, QRgb colour)
{
    const map::MapEdges& e = sheet.edges;
    const auto at = [&mask](int column, int row) {
        column = std::clamp(column, 0, mask.columns - 1);
        row = std::clamp(row, 0, mask.rows - 1);
        return double(mask.land[size_t(row) * mask.columns + column]);
    };
    // A pixel's centre in cells from the first cell's centre, bilinear between the four around it.
    const double columnsAPixel = (e.right - e.left) / sheet.width / mask.cell;
    const double rowsAPixel = (e.top - e.bottom) / sheet.height / mask.cell;
    const double firstColumn = (e.left - mask.box.west) / mask.cell - 0.5 + columnsAPixel / 2;
    const double firstRow = (mask.box.north - e.top) / mask.cell - 0.5 + rowsAPixel / 2;
    // Most sheets have no sea at all: those are left as they are.
    const int c0 = int(std::floor(firstColumn)), r0 = int(std::floor(firstRow));
    const int c1 = int(std::floor(firstColumn + sheet.width * columnsAPixel)) + 1;
    const int r1 = int(std::floor(firstRow + sheet.height * rowsAPixel)) + 1;
    bool sea = false;
    for (int r = r0; r <= r1 && !sea; ++r)
        for (int c = c0; c <= c1 && !sea; ++c)
            sea = at(c, r) == 0;
    if (!sea)
        return;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const double v = firstRow + y * rowsAPixel;
        const int r = int(std::floor(v));
        const double fv = v - r;
        for (int x = 0; x < picture.width(); ++x) {
            const double u = firstColumn + x * columnsAPixel;
            const int c = int(std::floor(u));
            const double fu = u - c;
            const double land = (at(c, r) * (1 - fu) + at(c + 1, r) * fu) * (1 - fv) +
                                (at(c, r + 1) * (1 - fu) + at(c + 1, r + 1) * fu) * fv;
            if (land < 0.5)
                line[x] = colour;
        }
    }
}

} // namespace mapsheets

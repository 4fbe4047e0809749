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

namespace {

std::optional<SeaMask> maskOf(const mapwriting::GeoBox& box, double cell, QString* error)
{
    SeaMask mask;
    const double width = box.east - box.west, height = box.north - box.south;
    mask.cell = std::max(cell, std::sqrt(width * height / double(MaskCellsAtMost)));
    // The box grows to whole cells, so that GMT's grid is exactly the mask's.
    mask.columns = std::max(1, int(std::ceil(width / mask.cell)));
    mask.rows = std::max(1, int(std::ceil(height / mask.cell)));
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

} // namespace

std::optional<SeaMask> loadSeaMask(const mapwriting::GeoBox& box, QString* error)
{
    // A coarse look first: most extracts without coastline lie inland, and
    // the fine mask of a whole country takes GMT many seconds. The fine
    // mask then covers only the coarse cells of water and their neighbours.
    auto coarse = maskOf(box, CoarseMaskCell, error);
    if (!coarse || !coarse->hasSea())
        return coarse;
    int c0 = coarse->columns, r0 = coarse->rows, c1 = -1, r1 = -1;
    for (int r = 0; r < coarse->rows; ++r)
        for (int c = 0; c < coarse->columns; ++c)
            if (!coarse->land[size_t(r) * coarse->columns + c])
                c0 = std::min(c0, c), r0 = std::min(r0, r), c1 = std::max(c1, c), r1 = std::max(r1, r);
    constexpr int Around = 2;
    const double cell = coarse->cell;
    const mapwriting::GeoBox water{std::max(box.west, coarse->box.west + (c0 - Around) * cell),
                                   std::max(box.south, coarse->box.north - (r1 + 1 + Around) * cell),
                                   std::min(box.east, coarse->box.west + (c1 + 1 + Around) * cell),
                                   std::min(box.north, coarse->box.north - (r0 - Around) * cell)};
    return maskOf(water, MaskCell, error);
}

void paintSea(QImage& picture, const mapwriting::Sheet& sheet, const SeaMask& mask, QRgb colour)
{
    const map::MapEdges& e = sheet.edges;
    // Beyond the mask is land: it covers all the water there is.
    const auto at = [&mask](int column, int row) {
        if (column < 0 || row < 0 || column >= mask.columns || row >= mask.rows)
            return 1.0;
        return double(mask.land[size_t(row) * mask.columns + column]);
    };
    // A pixel's centre in cells from the first cell's centre, bilinear between the four around it.
    const double columnsAPixel = (e.right - e.left) / sheet.width / mask.cell;
    const double rowsAPixel = (e.top - e.bottom) / sheet.height / mask.cell;
    const double firstColumn = (e.left - mask.box.west) / mask.cell - 0.5 + columnsAPixel / 2;
    const double firstRow = (mask.box.north - e.top) / mask.cell - 0.5 + rowsAPixel / 2;
    // The mask rows the sheet spans that hold water: most sheets have none,
    // and most rows of a coastal sheet are land or sea throughout.
    const int c0 = int(std::floor(firstColumn)), r0 = int(std::floor(firstRow));
    const int c1 = int(std::floor(firstColumn + sheet.width * columnsAPixel)) + 1;
    const int r1 = int(std::floor(firstRow + sheet.height * rowsAPixel)) + 1;
    std::vector<bool> water(size_t(r1 - r0 + 1), false);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1 && !water[size_t(r - r0)]; ++c)
            water[size_t(r - r0)] = at(c, r) == 0;
    if (std::find(water.begin(), water.end(), true) == water.end())
        return;
    // The columns and their weights are the same on every line.
    std::vector<int> columns(size_t(picture.width()));
    std::vector<double> weights(size_t(picture.width()));
    for (int x = 0; x < picture.width(); ++x) {
        const double u = firstColumn + x * columnsAPixel;
        columns[size_t(x)] = int(std::floor(u));
        weights[size_t(x)] = u - columns[size_t(x)];
    }
    for (int y = 0; y < picture.height(); ++y) {
        const double v = firstRow + y * rowsAPixel;
        const int r = int(std::floor(v));
        const double fv = v - r;
        if (!water[size_t(std::clamp(r, r0, r1) - r0)] && !water[size_t(std::clamp(r + 1, r0, r1) - r0)])
            continue;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int c = columns[size_t(x)];
            const double fu = weights[size_t(x)];
            const double land = (at(c, r) * (1 - fu) + at(c + 1, r) * fu) * (1 - fv) +
                                (at(c, r + 1) * (1 - fu) + at(c + 1, r + 1) * fu) * fv;
            if (land < 0.5)
                line[x] = colour;
        }
    }
}

} // namespace mapsheets

/*
 * Lays a region out as overlapping sheets and places positions on a finished sheet. The layout
 * refuses bad input first, turns the region's edges into whole grid steps, then walks the fixed
 * cells from north to south and, within a row, from west to east. Cell borders and margins stay
 * integers, so repeated runs agree exactly; degrees and pixel sizes are derived from them cell by
 * cell. Names come last, because their digits depend on the final row and column counts.
 */
#include "mapwriting/SheetGrid.h"

#include "navigator/map/BmpDecoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mapwriting {

namespace {

using Steps = qint64;

constexpr Steps HalfTurn = Steps(180) * GridStepsPerDegree;
constexpr Steps Farthest = Steps(FarthestLatitude) * GridStepsPerDegree;
// A coordinate given in degrees lies on a grid step when it is this close
// to it (9.5 times 6000 is exact, 47.05 times 6000 is not quite).
constexpr double OnTheStep = 1e-6;
// Indexes start at 0, so a side may hold 1000 sheets, and up to 100 a side fit two digits.
constexpr int LargestIndex = 999;
constexpr int ShortIndex = 99;

double cosine(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

// The allowance keeps rounding noise from costing a whole step: 282299.9999999 still gives 282300
// here, and 282300.0000001 gives the same in stepsAbove.
Steps stepsBelow(double degrees)
{
    return Steps(std::floor(degrees * GridStepsPerDegree + OnTheStep));
}
Steps stepsAbove(double degrees)
{
    return Steps(std::ceil(degrees * GridStepsPerDegree - OnTheStep));
}

// The index of the cell that holds a step: cells count from zero both
// ways, so this is the floor of the division.
Steps cellBelow(Steps at, Steps size)
{
    // Integer division rounds toward zero, so negative steps need their own form: with size 10, -1
    // and -10 give cell -1, and -11 gives -2.
    return at >= 0 ? at / size : -((-at + size - 1) / size);
}

// Degrees of a grid step as the corner file's reader makes them: whole
// degrees plus the hundredths of minutes over 6000, so that the edges read
// back are the very same doubles.
double degreesOf(Steps steps)
{
    // Working on the magnitude makes a southern or western edge the exact negative of its mirror:
    // -282300 steps give -(47 + 300/6000), which is -47.05.
    const Steps magnitude = steps < 0 ? -steps : steps;
    const double degrees =
        double(magnitude / GridStepsPerDegree) + double(magnitude % GridStepsPerDegree) / GridStepsPerDegree;
    return steps < 0 ? -degrees : degrees;
}

// A stretch of longitude in grid steps, from included and to excluded; it is empty when from
// reaches to.
struct Span {
    Steps from = 0, to = 0;
};

} // namespace

SheetLayout layOutSheets(const GeoBox& region, const SheetScale& scale)
{
    SheetLayout layout;
    const auto fail = [&layout](const QString& why) {
        layout.error = why;
        return layout;
    };
    // This has to come first: comparisons with a NaN are false, so one would slip through the
    // range tests that follow.
    for (double v : {region.west, region.south, region.east, region.north})
        if (!std::isfinite(v))
            return fail(QStringLiteral("the region's edges are not numbers"));
    if (region.west < -180 || region.west > 180 || region.east < -180 || region.east > 180)
        return fail(QStringLiteral("longitudes run from -180 to 180 degrees"));
    if (region.north > FarthestLatitude || region.south < -FarthestLatitude)
        return fail(QStringLiteral("sheets end at %1 degrees north and south: beyond, square pixels make a "
                                   "sheet too tall to drive on")
                        .arg(FarthestLatitude));
    if (!(region.north > region.south) || region.west == region.east)
        return fail(QStringLiteral("the region is empty"));
    if (!(scale.metresPerPixel > 0) || scale.cellPixels < 1 || scale.overlapPixels < 0)
        return fail(QStringLiteral("no sheets at that scale"));

    // At the default scale a cell is 648 steps high and the margin 54. A sheet clear of the limits
    // thus spans 756 steps, or 0.126 degrees, which makes 2802 pixels.
    const double degreesPerPixel = scale.metresPerPixel / MetresPerDegree;
    const Steps cellHeight =
        std::max<Steps>(1, std::llround(scale.cellPixels * degreesPerPixel * GridStepsPerDegree));
    const Steps marginHeight = std::llround(scale.overlapPixels / 2.0 * degreesPerPixel * GridStepsPerDegree);
    const Steps south = stepsBelow(region.south), north = stepsAbove(region.north);
    // Across 180 degrees: the part up to 180, then the part from -180.
    std::vector<Span> parts;
    if (region.west < region.east)
        parts.push_back({stepsBelow(region.west), stepsAbove(region.east)});
    else
        parts = {{stepsBelow(region.west), HalfTurn}, {-HalfTurn, stepsAbove(region.east)}};

    const auto tooMany = [&fail] {
        return fail(QStringLiteral("the region needs more than %1 sheets a side at this scale: draw it in "
                                   "parts (--bbox)")
                        .arg(LargestIndex + 1));
    };
    int rows = 0, columns = 0;
    // The north edge is exclusive, hence the step taken off: with cells of 648 steps, a region
    // ending at step 648 stays in row 0 instead of opening row 1. Cell rows count northward, so
    // the loop runs downward while the sheets' own rows count up.
    const Steps firstRow = cellBelow(north - 1, cellHeight), lastRow = cellBelow(south, cellHeight);
    if (firstRow - lastRow >= LargestIndex + 1)
        return tooMany();
    for (Steps r = firstRow; r >= lastRow; --r, ++rows) {
        const Steps cellBottom = r * cellHeight, cellTop = cellBottom + cellHeight;
        const double cellMiddle = double(cellBottom + cellTop) / 2 / GridStepsPerDegree;
        // Meridians draw together with the cosine of the latitude, so near 60 degrees a cell takes
        // about twice as many steps across as it is high. The width is fixed for the row, so
        // columns of different rows need not line up.
        const Steps cellWidth = std::max<Steps>(1, std::llround(cellHeight / cosine(cellMiddle)));
        const Steps marginWidth = std::llround(marginHeight / cosine(cellMiddle));
        Sheet sheet;
        sheet.row = rows;
        sheet.column = 0;
        // The margin is cut off where it would cross the equator or 85 degrees, so cell row 0
        // starts exactly at step 0.
        const Steps bottom = std::max(cellBottom - marginHeight, r >= 0 ? 0 : -Farthest);
        const Steps top = std::min(cellTop + marginHeight, r < 0 ? 0 : Farthest);
        Steps rowColumns = 0;
        // Both parts count toward one limit, because column numbers run on across 180 degrees.
        for (const Span& part : parts)
            if (part.from < part.to)
                rowColumns += cellBelow(part.to - 1, cellWidth) - cellBelow(part.from, cellWidth) + 1;
        if (rowColumns > LargestIndex + 1)
            return tooMany();
        for (const Span& part : parts) {
            // A west edge of exactly 180 leaves the first part empty, an east edge of exactly -180
            // the second.
            if (part.from >= part.to)
                continue;
            for (Steps c = cellBelow(part.from, cellWidth); c * cellWidth < part.to; ++c) {
                // The cell width need not divide 180 degrees evenly, so the last cell before it is
                // cut short.
                const Steps cellLeft = c * cellWidth, cellRight = std::min(cellLeft + cellWidth, HalfTurn);
                const Steps left = std::max(cellLeft - marginWidth, c >= 0 ? 0 : -HalfTurn);
                const Steps right = std::min(cellRight + marginWidth, c < 0 ? 0 : HalfTurn);
                sheet.edges = {degreesOf(top), degreesOf(bottom), degreesOf(left), degreesOf(right)};
                const double spanLatitude = sheet.edges.top - sheet.edges.bottom;
                sheet.height = std::max(1, int(std::lround(spanLatitude / degreesPerPixel)));
                const double middle = (sheet.edges.top + sheet.edges.bottom) / 2;
                // The width is derived from the degrees a pixel really covers after the height was
                // rounded, not from the nominal scale; otherwise that rounding would make the
                // pixels slightly oblong.
                const double shownPerPixel = spanLatitude / sheet.height;
                sheet.width = std::max(1, int(std::lround((sheet.edges.right - sheet.edges.left) *
                                                          cosine(middle) / shownPerPixel)));
                if (sheet.width > map::MaxBitmapSide || sheet.height > map::MaxBitmapSide)
                    return fail(QStringLiteral("a sheet of %1 x %2 pixels is larger than the navigator shows")
                                    .arg(sheet.width)
                                    .arg(sheet.height));
                layout.sheets.push_back(sheet);
                ++sheet.column;
            }
        }
        // The column has moved one past the row's last index, so it equals the number of sheets in
        // the row.
        columns = std::max(columns, sheet.column);
    }
    // One side of more than 100 sheets gives both numbers three digits, so all names of a layout
    // have one length.
    const int digits = rows > ShortIndex + 1 || columns > ShortIndex + 1 ? 3 : 2;
    for (Sheet& s : layout.sheets)
        s.name = QStringLiteral("%1%2%3")
                     .arg(scale.letter)
                     .arg(s.column, digits, 10, QLatin1Char('0'))
                     .arg(s.row, digits, 10, QLatin1Char('0'));
    return layout;
}

SheetPoint sheetPixel(const Sheet& sheet, double latitude, double longitude)
{
    const map::MapEdges& e = sheet.edges;
    // Plain linear interpolation without clamping: a position off the sheet gives a value below 0
    // or beyond the width or height.
    return {(longitude - e.left) / (e.right - e.left) * sheet.width,
            (e.top - latitude) / (e.top - e.bottom) * sheet.height};
}

} // namespace mapwriting

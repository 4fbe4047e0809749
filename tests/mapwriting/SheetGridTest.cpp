// The sheet grid: every edge on the corner file's grid and read back
// exactly through the navigator's reader, square pixels, neighbours that
// overlap, the region covered, names that fit the map database, and the
// regions that cannot be laid out.

#include "mapwriting/SheetGrid.h"
#include "mapwriting/SheetFiles.h"

#include "navigator/map/MapIndexRecord.h"

#include <QRandomGenerator>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace mapwriting;

namespace {

// Real regions are laid out with layOutSheets, and the result is checked at three levels: each
// sheet by itself, the region by random points, and neighbouring sheets in pairs. The text from
// sheetCornerFile goes through map::readCornerFile, which ties layout, writer and reader to the
// same exact edges. The remaining tests cover repeated layouts, refused regions with their
// messages, and the pixel place of a sheet's corners.
const SheetScale Street{5, 2400, 400, u'S'};
const SheetScale Region{50, 2400, 400, u'R'};

bool onGrid(double degrees)
{
    // An edge on the grid is a whole number of steps. The small tolerance takes up the
    // floating-point error of the multiplication.
    const double steps = degrees * GridStepsPerDegree;
    return std::abs(steps - std::round(steps)) < 1e-6;
}

// A degree of longitude shrinks by this factor away from the equator, to half its length at 60
// degrees.
double cosine(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

bool inside(const Sheet& s, double latitude, double longitude)
{
    // The comparisons are strict, so a point exactly on an edge does not count as covered by that
    // sheet. The longitude must already lie within -180 to 180.
    return s.edges.bottom < latitude && latitude < s.edges.top && s.edges.left < longitude &&
           longitude < s.edges.right;
}

struct RegionCase {
    const char* what;
    // Degrees in the order west, south, east, north. A west greater than the east means that the
    // region crosses 180 degrees: Fiji, from 179.8 to -179.8, is 0.4 degrees wide.
    GeoBox region;
    SheetScale scale;
};

const RegionCase Regions[] = {
    {"Liechtenstein, street sheets", {9.47, 47.04, 9.64, 47.28}, Street},
    {"Liechtenstein, region sheets", {9.47, 47.04, 9.64, 47.28}, Region},
    {"the Netherlands, region sheets", {3.3, 50.7, 7.3, 53.6}, Region},
    {"south and west: Buenos Aires", {-58.6, -34.8, -58.3, -34.5}, Street},
    {"across the equator and the zero meridian", {-0.1, -0.1, 0.1, 0.1}, Street},
    {"across 180 degrees: Fiji", {179.8, -16.9, -179.8, -16.6}, Street},
    {"far north: Tromso", {18.8, 69.6, 19.1, 69.7}, Street},
};

} // namespace

TEST(SheetGrid, SheetsAreExactSquareOverlappingAndCoverTheRegion)
{
    for (const auto& c : Regions) {
        SCOPED_TRACE(c.what);
        const SheetLayout layout = layOutSheets(c.region, c.scale);
        ASSERT_TRUE(layout.error.isEmpty()) << layout.error.toStdString();
        ASSERT_FALSE(layout.sheets.empty());
        // Made anew for each layout, so names must differ within one layout but may return in the
        // next.
        QSet<QString> names;
        for (const Sheet& s : layout.sheets) {
            SCOPED_TRACE(s.name.toStdString());
            for (double edge : {s.edges.top, s.edges.bottom, s.edges.left, s.edges.right})
                EXPECT_TRUE(onGrid(edge)) << edge;
            // One hemisphere letter an axis, and never across 180 degrees.
            EXPECT_FALSE(s.edges.bottom < 0 && s.edges.top > 0);
            EXPECT_FALSE(s.edges.left < 0 && s.edges.right > 0);
            EXPECT_LE(s.edges.right - s.edges.left, 180);
            // Read back exactly through the navigator's own reader.
            const auto corners = sheetCornerFile(s, QStringLiteral("Sheet"));
            // The corner text is optional, so this must stop the test before the text is read
            // below.
            ASSERT_TRUE(corners.has_value());
            const map::CornerReading back = map::readCornerFile(*corners, s.width, s.height);
            ASSERT_TRUE(back.complete);
            EXPECT_EQ(back.edges.top, s.edges.top);
            EXPECT_EQ(back.edges.bottom, s.edges.bottom);
            EXPECT_EQ(back.edges.left, s.edges.left);
            EXPECT_EQ(back.edges.right, s.edges.right);
            // Square on the ground at the middle latitude, within half a
            // pixel over the width; the scale as asked, within a per cent.
            const double metresHigh = (s.edges.top - s.edges.bottom) * MetresPerDegree / s.height;
            // This is the height of one pixel, not of the sheet. At 5 metres a pixel it may be off
            // by 0.05.
            EXPECT_NEAR(metresHigh, c.scale.metresPerPixel, c.scale.metresPerPixel / 100);
            const double metresWide =
                (s.edges.right - s.edges.left) * MetresPerDegree * cosine((s.edges.top + s.edges.bottom) / 2);
            // The whole width on the ground, divided by the height of a pixel, gives the pixels a
            // square scale would need. That may differ from the real width by half a pixel.
            EXPECT_NEAR(metresWide / metresHigh, s.width, 0.5);
            // One size for all sheets (bar those the hemispheres cut), to
            // within the rounding of their edges to grid steps.
            if (s.edges.left != 0 && s.edges.right != 0 && s.edges.top != 0 && s.edges.bottom != 0 &&
                std::abs(s.edges.left) != 180 && std::abs(s.edges.right) != 180) {
                // For both scales this is 2400 + 400 = 2800 pixels, and the tolerance of a
                // two-hundredth is 14 pixels.
                const double side = c.scale.cellPixels + c.scale.overlapPixels;
                EXPECT_NEAR(s.width, side, side / 200);
                EXPECT_NEAR(s.height, side, side / 200);
            }
            // The database keeps the corner file's DOS path in 36 characters.
            EXPECT_LE((QStringLiteral("C:\\KAARTEN\\LI\\") + s.name + QStringLiteral(".des")).size(),
                      map::MapIndexPathLength);
            EXPECT_FALSE(names.contains(s.name));
            names.insert(s.name);
        }
        // Every point of the region is on a sheet; where two sheets of one
        // row or column meet, they overlap by the overlap asked (less where
        // the hemispheres or 180 degrees part them).
        QRandomGenerator random(17);
        // Across 180 degrees the east edge is moved a full turn on, so that the range rises: Fiji
        // runs from 179.8 to 180.2. A point drawn at 180.1 is folded back to -179.9 before the
        // sheets are asked.
        const double east = c.region.east < c.region.west ? c.region.east + 360 : c.region.east;
        for (int k = 0; k < 2000; ++k) {
            const double latitude =
                c.region.south + random.generateDouble() * (c.region.north - c.region.south);
            double longitude = c.region.west + random.generateDouble() * (east - c.region.west);
            if (longitude > 180)
                longitude -= 360;
            bool on = false;
            // One sheet is enough, and in an overlap several may hold the point.
            for (const Sheet& s : layout.sheets)
                on = on || inside(s, latitude, longitude);
            EXPECT_TRUE(on) << latitude << " " << longitude;
        }
        for (const Sheet& a : layout.sheets)
            for (const Sheet& b : layout.sheets) {
                // Degrees of latitude to a pixel, used for the overlap of rows. Columns need their
                // own figure, since a pixel spans more degrees of longitude away from the equator.
                const double pixelDegrees = (a.edges.top - a.edges.bottom) / a.height;
                const bool sameRow = a.row == b.row && b.column == a.column + 1;
                // A sheet cut at the zero meridian ends at 0 and its neighbour starts at 0. Then
                // the first test is false and the second true, so the pair is passed over. Pairs
                // wholly east or wholly west give equal answers and are checked.
                if (sameRow && (a.edges.right > 0) == (b.edges.left >= 0) && a.edges.right < 180) {
                    const double widthDegrees = (a.edges.right - a.edges.left) / a.width;
                    // Each edge is rounded to a grid step.
                    const double step = 1.0 / GridStepsPerDegree / widthDegrees;
                    // The overlap depends on two rounded edges, so it may be off by two grid
                    // steps, here counted in pixels, and one pixel more.
                    EXPECT_NEAR((a.edges.right - b.edges.left) / widthDegrees, c.scale.overlapPixels,
                                2 * step + 1)
                        << a.name.toStdString() << " " << b.name.toStdString();
                }
                // Row numbers grow southwards. Sheets of two rows are paired by the longitudes
                // they share, not by column number, so the columns of the rows need not line up.
                const bool below =
                    b.row == a.row + 1 && b.edges.left < a.edges.right && a.edges.left < b.edges.right;
                // As with the meridian above: a sheet ending at the equator and one starting there
                // have no overlap to measure.
                if (below && (a.edges.bottom >= 0) == (b.edges.top > 0)) {
                    const double step = 1.0 / GridStepsPerDegree / pixelDegrees;
                    EXPECT_NEAR((b.edges.top - a.edges.bottom) / pixelDegrees, c.scale.overlapPixels,
                                2 * step + 1)
                        << a.name.toStdString() << " " << b.name.toStdString();
                }
            }
    }
}

TEST(SheetGrid, TheSameRegionGivesTheSameSheetsAndASmallerRegionASubset)
{
    const SheetLayout all = layOutSheets({9.47, 47.04, 9.64, 47.28}, Street);
    const SheetLayout again = layOutSheets({9.47, 47.04, 9.64, 47.28}, Street);
    // The loop below indexes both lists by the same number, so their lengths must agree first.
    ASSERT_EQ(all.sheets.size(), again.sheets.size());
    for (size_t k = 0; k < all.sheets.size(); ++k)
        EXPECT_EQ(all.sheets[k].edges.top, again.sheets[k].edges.top);
    EXPECT_GT(all.sheets.size(), 2u);
    EXPECT_LT(layOutSheets({9.50, 47.10, 9.52, 47.12}, Street).sheets.size(), all.sheets.size());
}

TEST(SheetGrid, RefusesRegionsItCannotLayOut)
{
    // The last text is a part of the message expected. The final region keeps within the latitude
    // and longitude limits, so that its size alone is the reason for refusal. Not-a-number
    // compares false with everything, so it needs a check of its own.
    const struct {
        const char* what;
        GeoBox region;
        const char* says;
    } cases[] = {
        {"beyond 85 north", {10, 84, 11, 86}, "85 degrees"},
        {"beyond 85 south", {10, -86, 11, -84}, "85 degrees"},
        {"a longitude beyond 180", {-181, 10, 11, 11}, "-180 to 180"},
        {"no height", {10, 11, 11, 11}, "empty"},
        {"no width", {10, 10, 10, 11}, "empty"},
        {"not a number", {std::nan(""), 10, 11, 11}, "not numbers"},
        {"too many sheets", {-170, -80, 170, 80}, "sheets a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetLayout layout = layOutSheets(c.region, Street);
        // A refusal gives no sheets at all, not the part that could be laid out.
        EXPECT_TRUE(layout.sheets.empty());
        EXPECT_TRUE(layout.error.contains(QLatin1String(c.says))) << layout.error.toStdString();
    }
}

TEST(SheetGrid, SheetPixelIsTheCornerFramesPlace)
{
    const Sheet s = layOutSheets({9.47, 47.04, 9.64, 47.28}, Street).sheets.front();
    const SheetPoint topLeft = sheetPixel(s, s.edges.top, s.edges.left);
    const SheetPoint bottomRight = sheetPixel(s, s.edges.bottom, s.edges.right);
    EXPECT_DOUBLE_EQ(topLeft.x, 0);
    EXPECT_DOUBLE_EQ(topLeft.y, 0);
    // The right and bottom edges map to the full width and height, not to one less: the places
    // count from the outer edges of the pixels, with y growing downwards from the top.
    EXPECT_DOUBLE_EQ(bottomRight.x, s.width);
    EXPECT_DOUBLE_EQ(bottomRight.y, s.height);
}

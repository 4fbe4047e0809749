/*
 * Checks which pixels crossPixels gives for a marker's cross: how far the arms reach, where the
 * picture's edges cut them, and when an arm is dropped. The first test sorts the pixels with
 * extentOf and compares them with sets built by range; the second asks only whether each arm is
 * there. The picture's inside starts after column 202 and row 30, so with Inside it ends before
 * column 992 and row 709.
 */
#include "navigator/map/MarkerCross.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace map;

namespace {

const QSize Inside(790, 679); // the map picture's inside on a 1024 x 768 screen

struct Extent {
    std::set<int> xs, ys; // columns of the horizontal arm, rows of the vertical arm
};

// A pixel on the centre itself would land in ys, where range has left out the marker's row, so a
// closed centre fails the comparison.
Extent extentOf(const std::vector<CrossPixel>& pixels, QPoint marker)
{
    Extent e;
    for (const CrossPixel& p : pixels) {
        EXPECT_EQ(p.twin, p.at - QPoint(1, 1)) << "every pixel has its twin up and left";
        if (p.at.y() == marker.y() && p.at.x() != marker.x())
            e.xs.insert(p.at.x());
        else if (p.at.x() == marker.x())
            e.ys.insert(p.at.y());
        else
            ADD_FAILURE() << "a pixel off both arms: " << p.at.x() << "," << p.at.y();
    }
    return e;
}

// Both ends are included: range(396, 405, 400) is 396 to 399 and 401 to 405.
std::set<int> range(int from, int to, int skip)
{
    std::set<int> r;
    for (int v = from; v <= to; ++v)
        if (v != skip)
            r.insert(v);
    return r;
}

} // namespace

TEST(MarkerCross, ArmsAndOpenCentre)
{
    struct Row {
        QPoint marker;
        int size;
        std::set<int> xs, ys;
        const char* reason;
    };
    // Uncut, size 3 at (210, 40) would cover columns 161 to 260 and rows -9 to 90; the edges leave
    // 203 to 260 and 31 to 90.
    const Row rows[] = {
        {{400, 300},
         0,
         range(396, 405, 400),
         range(296, 305, 300),
         "S = 0: 4 left and 5 right of the open centre, 4 above and 5 below"},
        {{400, 300}, 3, range(351, 450, 400), range(251, 350, 300), "S = 3: 49 left and 50 right"},
        {{210, 40},
         3,
         range(203, 260, 210),
         range(31, 90, 40),
         "S = 3 near the top-left corner: cut to columns above 202 and rows above 30"},
        {{985, 700},
         3,
         range(936, 991, 985),
         range(651, 708, 700),
         "near the bottom-right: cut below column 992 and row 709"},
    };
    for (const Row& row : rows) {
        const auto pixels = crossPixels(row.marker, row.size, Inside);
        const Extent e = extentOf(pixels, row.marker);
        EXPECT_EQ(e.xs, row.xs) << row.reason;
        EXPECT_EQ(e.ys, row.ys) << row.reason;
        // The sets swallow repeats and the vector does not, so the counts agree only without
        // duplicates.
        EXPECT_EQ(pixels.size(), row.xs.size() + row.ys.size()) << row.reason << ": no pixel twice";
    }
}

TEST(MarkerCross, AnArmOnOrPastTheEdgeIsLeftOut)
{
    struct Row {
        QPoint marker;
        bool horizontal, vertical;
        const char* reason;
    };
    // Each arm is judged by its own line: at (202, 300) column 202 is off the inside, but row 300
    // is not.
    const Row rows[] = {
        {{202, 300}, true, false, "on column 202 (the border): no vertical arm"},
        {{400, 30}, false, true, "on row 30: no horizontal arm"},
        {{992, 300}, true, false, "on column inside width + 202: no vertical arm"},
        {{400, 709}, false, true, "on row inside height + 30: no horizontal arm"},
        {{0, 0}, false, false, "far off the picture: nothing"},
        {{-100000, 300}, false, false, "the arm of a marker far left does not reach in"},
    };
    for (const Row& row : rows) {
        const auto pixels = crossPixels(row.marker, 0, Inside);
        const bool anyHorizontal = std::any_of(pixels.begin(), pixels.end(), [&](const CrossPixel& p) {
            return p.at.y() == row.marker.y() && p.at.x() != row.marker.x();
        });
        const bool anyVertical = std::any_of(pixels.begin(), pixels.end(), [&](const CrossPixel& p) {
            return p.at.x() == row.marker.x() && p.at.y() != row.marker.y();
        });
        EXPECT_EQ(anyHorizontal, row.horizontal) << row.reason;
        EXPECT_EQ(anyVertical, row.vertical) << row.reason;
    }
}

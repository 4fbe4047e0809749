/*
 * Checks the reduced copies of a map bitmap, each half as wide and high as the one before, with
 * odd sides rounded up. halved makes one such copy and halvedCopies the series down to a side of
 * 1; halveRows, halveRows24 and quarterRows24 do the same for single rows of pixels. The rule they
 * share is the mean of a 2 x 2 block per channel, rounded half up, where a pixel without a
 * neighbour counts again in its place. The tests hold the results against that rule worked out
 * pixel by pixel, against sizes and colours worked out by hand, and one direct step against two
 * halvings.
 */
#include "navigator/map/HalvedCopies.h"
#include "QtPrinters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace map;

namespace {

// Gradients with noise on top: every channel differs, and from pixel to pixel.
QImage scene(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run, so a failure can be repeated. The
    // remainder by 256 keeps red and green within a byte: the gradient reaches 254 at most and the
    // noise adds up to 39.
    QRandomGenerator noise(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgb((x * 255 / width + int(noise.bounded(40))) % 256,
                                  (y * 255 / height + int(noise.bounded(40))) % 256,
                                  int(noise.bounded(256))));
    return picture;
}

// The mean of the block of 2^n x 2^n bitmap pixels under a pixel of copy n,
// per channel, unrounded.
std::array<double, 3> blockMean(const QImage& bitmap, int n, int x, int y)
{
    // For n = 3 the side is 8, and pixel (2, 1) covers columns 16 to 23 and rows 8 to 15. The
    // whole block must lie inside the bitmap, so the sides have to be divisible by 2^n.
    const int side = 1 << n;
    std::array<double, 3> sum{};
    for (int by = y * side; by < (y + 1) * side; ++by)
        for (int bx = x * side; bx < (x + 1) * side; ++bx) {
            const QRgb p = bitmap.pixel(bx, by);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    for (double& s : sum)
        s /= side * side;
    return sum;
}

} // namespace

TEST(HalvedCopies, EachCopyIsTheMeanOfTheBlockUnderItsPixels)
{
    // 96 x 64 halves evenly five times; each halving rounds, so copy n may
    // differ from the exact block mean by up to n/2 a channel.
    const QImage bitmap = scene(96, 64);
    const std::vector<QImage> copies = halvedCopies(bitmap);
    // The fifth copy is 3 x 2, and its odd width means a sixth would repeat a column. The plain
    // block mean no longer describes that, so the comparison stops at five.
    ASSERT_GE(copies.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        const QImage& copy = copies[std::size_t(n - 1)];
        ASSERT_EQ(copy.size(), QSize(96 >> n, 64 >> n)) << "copy " << n;
        ASSERT_EQ(copy.format(), QImage::Format_RGB32);
        double worst = 0;
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x) {
                const QRgb p = copy.pixel(x, y);
                const auto want = blockMean(bitmap, n, x, y);
                worst = std::max({worst, std::abs(qRed(p) - want[0]), std::abs(qGreen(p) - want[1]),
                                  std::abs(qBlue(p) - want[2])});
                EXPECT_EQ(qAlpha(p), 255);
            }
        // Averaging does not enlarge the errors of the pixels it starts from, so each halving adds
        // at most its own rounding of 0.5. The test grants another half on top: copy 5 may be off
        // by 3.
        EXPECT_LE(worst, 0.5 * n + 0.5) << "copy " << n;
    }
}

TEST(HalvedCopies, OddSidesRoundUpAndTheLastColumnAndRowAreTheirOwnNeighbours)
{
    // 5 x 3: columns 0..4 red 0, 40, 80, 120, 200; rows 0..2 green 0, 100, 30.
    QImage bitmap(5, 3, QImage::Format_RGB32);
    // Red depends on the column alone and green on the row alone, so an expected pixel tells which
    // columns and rows were joined. Blue is the same everywhere and has to come through as 9.
    const int reds[] = {0, 40, 80, 120, 200};
    const int greens[] = {0, 100, 30};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bitmap.setPixel(x, y, qRgb(reds[x], greens[y], 9));
    const QImage half = halved(bitmap);
    ASSERT_EQ(half.size(), QSize(3, 2));
    struct Row {
        QPoint at;
        QRgb expected;
        const char* reason;
    } rows[] = {
        {{0, 0}, qRgb(20, 50, 9), "a whole 2 x 2 block"},
        {{1, 0}, qRgb(100, 50, 9), "the next block: (80 + 120) / 2"},
        {{2, 0}, qRgb(200, 50, 9), "the odd last column with itself"},
        {{0, 1}, qRgb(20, 30, 9), "the odd last row with itself"},
        {{2, 1}, qRgb(200, 30, 9), "the corner: one pixel four times"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(half.pixel(row.at), row.expected) << row.reason;
    // Quarters round half up: (1 + 2 + 2 + 2) / 4 = 1.75 gives 2, (1 + 1 + 1 + 2) / 4 = 1.25 gives 1.
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.fill(qRgb(2, 1, 2));
    // One pixel differs from the other three, which puts red and green on opposite sides of the
    // half. With 2 added before the division, red gives (7 + 2) / 4 = 2 and green (5 + 2) / 4 = 1.
    tiny.setPixel(0, 0, qRgb(1, 2, 2));
    EXPECT_EQ(halved(tiny).pixel(0, 0), qRgb(2, 1, 2));
}

TEST(HalvedCopies, EveryChannelIsTheQuarterOfItsFourRoundedHalfUp)
{
    // Noise at every width from 1 to 21: rows halved four pixels at a time
    // and the pixels left over agree with the rule to the last bit.
    QRandomGenerator noise(11);
    for (int width = 1; width <= 21; ++width) {
        QImage bitmap(width, 3, QImage::Format_RGB32);
        // Alpha is forced to 255 because the expected pixels come from qRgb, which makes them
        // opaque, and the whole 32-bit values are compared.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.setPixel(x, y, noise.generate() | 0xFF000000u);
        const QImage half = halved(bitmap);
        ASSERT_EQ(half.size(), QSize((width + 1) / 2, 2));
        for (int y = 0; y < half.height(); ++y)
            for (int x = 0; x < half.width(); ++x) {
                // The right and lower neighbours are held at the last column and row. At width 5,
                // x = 2 takes column 4 twice; with three rows, y = 1 takes row 2 twice.
                const QRgb four[] = {bitmap.pixel(2 * x, 2 * y),
                                     bitmap.pixel(std::min(2 * x + 1, width - 1), 2 * y),
                                     bitmap.pixel(2 * x, std::min(2 * y + 1, 2)),
                                     bitmap.pixel(std::min(2 * x + 1, width - 1), std::min(2 * y + 1, 2))};
                const auto quarter = [&four](int (*channel)(QRgb)) {
                    return (channel(four[0]) + channel(four[1]) + channel(four[2]) + channel(four[3]) + 2) /
                           4;
                };
                EXPECT_EQ(half.pixel(x, y), qRgb(quarter(qRed), quarter(qGreen), quarter(qBlue)))
                    << "width " << width << " at " << x << ", " << y;
            }
    }
}

TEST(HalvedCopies, SizesAndTheirMemory)
{
    struct Row {
        QSize bitmap;
        std::vector<QSize> copies;
        const char* reason;
    } rows[] = {
        {{12000, 9000},
         {{6000, 4500},
          {3000, 2250},
          {1500, 1125},
          {750, 563},
          {375, 282},
          {188, 141},
          {94, 71},
          {47, 36},
          {24, 18},
          {12, 9},
          {6, 5},
          {3, 3},
          {2, 2},
          {1, 1}},
         "the benchmark map: halved down to a single pixel"},
        {{7, 2}, {{4, 1}}, "a side of 1 ends the halving"},
        {{1, 500}, {}, "a picture one pixel wide has no copies"},
        {{}, {}, "no picture, no copies"},
    };
    for (const Row& row : rows) {
        QImage bitmap;
        // A default QSize is empty, so the last row hands halvedCopies a null image.
        if (!row.bitmap.isEmpty()) {
            bitmap = QImage(row.bitmap, QImage::Format_RGB32);
            bitmap.fill(Qt::gray);
        }
        const std::vector<QImage> copies = halvedCopies(bitmap);
        std::vector<QSize> sizes;
        qsizetype bytes = 0;
        for (const QImage& copy : copies) {
            sizes.push_back(copy.size());
            bytes += copy.sizeInBytes();
        }
        EXPECT_EQ(sizes, row.copies) << row.reason;
        // The copies take 1/4 + 1/16 + 1/64 and so on of the bitmap, a sum that stays below a
        // third; the extra thousandth is room for sides rounded up, such as 1125 to 563. With
        // 432,000,000 bytes of bitmap the limit is 144,144,000.
        if (row.bitmap.width() > 1000) {
            EXPECT_LE(double(bytes), bitmap.sizeInBytes() / 3.0 * 1.001) << "a third of the bitmap";
        }
    }
    QImage indexed(8, 8, QImage::Format_Indexed8);
    EXPECT_TRUE(halved(indexed).isNull()) << "only 32-bit RGB is halved";
}

TEST(HalvedCopies, ASecondCopysRowFromFourBitmapRowsIsTheOneOfTwoHalvings)
{
    // Random bytes, every width up to where the wide steps end and beyond,
    // and the rows a halving pairs at the last odd rows.
    QRandomGenerator noise(11);
    std::vector<uchar> bytes[4];
    for (auto& row : bytes) {
        // Three bytes a pixel, for the widest row of 70 pixels.
        row.resize(3 * 70);
        for (uchar& b : row)
            b = uchar(noise.bounded(256));
    }
    struct Row {
        int second, third, fourth; // which of the rows stands in each place
        const char* reason;
    } rows[] = {
        {1, 2, 3, "four rows"},
        {1, 2, 2, "the fourth row missing: the third is its own neighbour"},
        {1, 0, 1, "the copy's lower row missing: the upper row stands for it"},
        {0, 0, 0, "a bitmap of one row"},
    };
    for (const Row& row : rows) {
        // The first two pointers make the copy's upper row, the last two its lower row. Rows the
        // bitmap lacks are replaced by passing a pointer again: with 1, 0, 1 both pairs are rows 0
        // and 1.
        const uchar* four[4] = {bytes[0].data(), bytes[std::size_t(row.second)].data(),
                                bytes[std::size_t(row.third)].data(), bytes[std::size_t(row.fourth)].data()};
        for (int width = 1; width <= 70; ++width) {
            const int halfWidth = (width + 1) / 2;
            const std::size_t halfSize = std::size_t(halfWidth);
            std::vector<std::uint32_t> upper(halfSize), lower(halfSize);
            halveRows24(four[0], four[1], width, upper.data());
            halveRows24(four[2], four[3], width, lower.data());
            // The width is rounded up at both halvings: 5 pixels become 3, then 2.
            std::vector<std::uint32_t> expected(std::size_t((halfWidth + 1) / 2)), got(expected.size());
            halveRows(upper.data(), lower.data(), halfWidth, expected.data());
            // The direct step has to round in two stages as well. If a channel's four blocks sum
            // to 2, 2, 0 and 0, the first halving gives 1, 1, 0, 0 and the second (2 + 2) / 4 = 1,
            // while 4 / 16 in one go would round to 0.
            quarterRows24(four, width, got.data());
            EXPECT_EQ(got, expected) << row.reason << ", width " << width;
        }
    }
}

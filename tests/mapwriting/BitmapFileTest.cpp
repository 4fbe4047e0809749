// The bitmap writers against the navigator's own decoder: every picture
// comes back pixel for pixel, RLE8 where it is smaller and plain rows where
// it is not, and the palette copy keeps the drawing's colours exactly.

#include "mapwriting/BitmapFile.h"

#include "navigator/map/BmpDecoder.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace mapwriting;

namespace {

// The tests draw small pictures, write them with the writers in mapwriting and hand the bytes to
// map::decodeBmp, so writer and reader have to agree. The palette pictures come from a function of
// x and y, and the stored form is read from the raw header because decoded pixels cannot show it.
// The last test stays in memory and compares the colours of a palette copy with its source. The
// random generators have fixed seeds, so a failure repeats.
quint32 compressionOf(const QByteArray& file)
{
    // The compression field lies 16 bytes into the info header, which follows the 14-byte file
    // header: 14 + 16 = 30. It holds 0 for plain rows and 1 for RLE8. The read is unchecked, so
    // the caller must first know that the file is not empty.
    return qFromLittleEndian<quint32>(file.constData() + 30);
}

QImage indexed(int width, int height, const std::function<int(int, int)>& index)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    // Red alone runs from 0 to 255, so no two entries share a colour and a wrong index shows after
    // decoding. Index 5 becomes (5, 250, 35).
    for (int k = 0; k < 256; ++k)
        table.append(qRgb(k, 255 - k, (k * 7) % 256));
    picture.setColorTable(table);
    // The indices go straight into the rows, and the cast keeps the low eight bits, so the
    // function has to stay within 0 to 255.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.scanLine(y)[x] = uchar(index(x, y));
    return picture;
}

struct IndexedCase {
    const char* what;
    QImage picture;
    bool runLength; // RLE8 expected to be the smaller
};

} // namespace

TEST(IndexedBitmapFile, DecodesToThePictureInTheSmallerForm)
{
    QRandomGenerator random(33);
    // An RLE8 count is one byte, so the runs of 600 and 401 in the second case must be split. A
    // single pixel needs two bytes for its run and two for an end mark, which is no less than its
    // padded row of four.
    const IndexedCase cases[] = {
        {"one colour", indexed(640, 480, [](int, int) { return 5; }), true},
        {"runs longer than 255", indexed(1001, 3, [](int x, int) { return x / 600; }), true},
        {"stretches of one, two and three between runs",
         indexed(36 * 9 + 5, 9,
                 [](int x, int y) {
                     // Runs of ten with one, two and three other pixels between.
                     const int at = (x + y) % 36;
                     // Positions 10, 21 to 22 and 33 to 35 are the odd pixels. RLE8 can store
                     // three or more differing pixels literally, but the codes for one and two
                     // mean something else, so those must be written as runs.
                     return at < 10 || (at > 10 && at < 21) || (at > 22 && at < 33) ? 1 : 100 + at;
                 }),
         true},
        {"one pixel", indexed(1, 1, [](int, int) { return 77; }), false},
        {"odd widths of noise", indexed(13, 7, [&](int, int) { return int(random.bounded(256)); }), false},
        {"a map-like picture",
         indexed(300, 200,
                 [](int x, int y) { return (x - y) % 40 == 0       ? 1
                                           : (x / 50 + y / 50) % 2 ? 10
                                                                   : 20; }),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = indexedBitmapFile(c.picture);
        ASSERT_FALSE(file.isEmpty());
        // Two headers of 14 + 40 bytes, 256 palette entries of four bytes, and rows padded to a
        // multiple of four: 13 pixels take 16 bytes.
        const qsizetype plain =
            54 + 256 * 4 + qsizetype((c.picture.width() + 3) / 4 * 4) * c.picture.height();
        EXPECT_EQ(compressionOf(file), c.runLength ? 1u : 0u);
        EXPECT_LE(file.size(), plain);
        const map::DecodedBitmap decoded = map::decodeBmp(file);
        ASSERT_FALSE(decoded.fault.has_value());
        // The source holds indices, so it is turned into colours before the comparison.
        EXPECT_EQ(decoded.picture, c.picture.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(IndexedBitmapFile, RefusesPicturesWithoutAPalette)
{
    // A refusal is an empty array, for a picture with direct colours as for a null one.
    EXPECT_TRUE(indexedBitmapFile(QImage(4, 4, QImage::Format_RGB32)).isEmpty());
    EXPECT_TRUE(indexedBitmapFile(QImage()).isEmpty());
}

TEST(RgbBitmapFile, DecodesToThePicture)
{
    QRandomGenerator random(6000);
    for (const QSize size : {QSize(1, 1), QSize(5, 3), QSize(64, 17)}) {
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, 0xff000000u | random.bounded(0x1000000u));
        const map::DecodedBitmap decoded = map::decodeBmp(rgbBitmapFile(picture));
        ASSERT_FALSE(decoded.fault.has_value());
        EXPECT_EQ(decoded.picture, picture);
    }
}

TEST(PaletteCopy, KeepsTheDrawingsColoursAndBlendsToTheNearest)
{
    const QRgb road = qRgb(250, 200, 90), land = qRgb(242, 239, 233), water = qRgb(170, 211, 223);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, road);
    picture.setPixel(1, 0, land);
    picture.setPixel(2, 0, water);
    picture.setPixel(0, 1, qRgb(251, 201, 91));  // next to the road's colour
    picture.setPixel(1, 1, qRgb(128, 128, 128)); // far from all three: from the spread
    picture.setPixel(2, 1, qRgb(0, 0, 0));
    // The road colour is given twice, so a repeated colour must do no harm.
    const QImage copy = paletteCopy(picture, {road, land, water, road});
    ASSERT_EQ(copy.format(), QImage::Format_Indexed8);
    EXPECT_LE(copy.colorCount(), 256);
    EXPECT_EQ(copy.pixel(0, 0), road);
    EXPECT_EQ(copy.pixel(1, 0), land);
    EXPECT_EQ(copy.pixel(2, 0), water);
    EXPECT_EQ(copy.pixel(0, 1), road);
    EXPECT_EQ(copy.pixel(2, 1), qRgb(0, 0, 0));
    const QRgb grey = copy.pixel(1, 1);
    // The nearest of the three drawing colours, water, is 42 + 83 + 95 = 220 away from this grey,
    // so a limit of 80 proves that another palette entry was used.
    EXPECT_LE(std::abs(qRed(grey) - 128) + std::abs(qGreen(grey) - 128) + std::abs(qBlue(grey) - 128), 80);
}

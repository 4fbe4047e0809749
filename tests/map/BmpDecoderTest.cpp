// The bitmap decoder: the files of the BMP suite against their reference
// renderings, bitmaps made here in the kinds the suite's copies lack, the
// files that give no picture with their reason, and the size limit.

#include "navigator/map/BmpDecoder.h"
#include "text/LittleEndian.h"

#include "QtPrinters.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace map;

namespace {

using Kind = BmpFault::Kind;

// A file that cannot be opened gives the same empty array as an empty file, so callers cannot tell
// the two apart here. The test that cuts and alters files therefore asserts that its bytes are not
// empty before it loops over their lengths.
QByteArray testData(const QString& relative)
{
    QFile file(QStringLiteral(TRAKON_TEST_DATA "/bmp/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage reference(const QString& name)
{
    // Converting to RGB32 brings palette and grey references to the format the decoder is expected
    // to give, so colours are compared and not palette indices.
    return QImage::fromData(testData(name)).convertToFormat(QImage::Format_RGB32);
}

// Pixels of two pictures that differ by more than tolerance in a channel.
int differing(const QImage& a, const QImage& b, int tolerance = 0)
{
    // -1 cannot be a count, so a comparison with 0 fails for pictures of different size, and
    // pixel() is not asked for a place outside b.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The three comparisons join into one bool, added as 0 or 1: a pixel that is off in
            // red and blue counts once. The alpha byte is not compared.
            count += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                     std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return count;
}

// A bitmap file as a writer of its kind lays it out: the file header, an
// info header of headerSize bytes (zeros past the fields given; masks at
// header byte 40 when headerMasks are given), what follows the header
// (masks, palette), the pixels.
struct Bmp {
    // The tables below fill this struct by position, as in {40, w, h, 32, 3, {}, masks, pixels},
    // so the order of the fields is part of its use. Moving one would shift the values of those
    // rows.
    quint32 headerSize = 40;
    qint32 width = 0;
    qint32 height = 0;
    quint16 bits = 24;
    quint32 compression = 0;
    std::vector<quint32> headerMasks;
    QByteArray afterHeader;
    QByteArray pixels;

    QByteArray bytes() const
    {
        QByteArray info;
        text::appendLittleEndian<quint32>(info, headerSize);
        // This header is complete after four 16-bit fields: 4 + 4 x 2 = 12 bytes. It has no place
        // for a compression or for masks, so those two fields of the struct are ignored on this
        // path.
        if (headerSize == 12) {
            text::appendLittleEndian<quint16>(info, quint16(width));
            text::appendLittleEndian<quint16>(info, quint16(height));
            text::appendLittleEndian<quint16>(info, 1);
            text::appendLittleEndian<quint16>(info, bits);
        } else {
            text::appendLittleEndian<quint32>(info, quint32(width));
            text::appendLittleEndian<quint32>(info, quint32(height));
            text::appendLittleEndian<quint16>(info, 1);
            text::appendLittleEndian<quint16>(info, bits);
            text::appendLittleEndian<quint32>(info, compression);
            // The fields so far take 20 bytes (4 + 4 + 4 + 2 + 2 + 4). Filling up to 40 first is
            // what puts the masks at header byte 40.
            info = info.leftJustified(40, '\0');
            for (quint32 mask : headerMasks)
                text::appendLittleEndian<quint32>(info, mask);
            // leftJustified only lengthens and left only shortens, so together they give exactly
            // headerSize bytes. A 52-byte header keeps three masks (40 + 12), while a 16-byte
            // header is cut after the bit count and loses the compression field written above.
            info = info.leftJustified(headerSize, '\0').left(headerSize);
        }
        // The file header is 14 bytes: two letters and three 32-bit numbers. With a 40-byte info
        // header and a palette of four entries the pixels start at 14 + 40 + 16 = 70. The size
        // comes from info as built, so it holds for the short headers too.
        const quint32 offset = 14 + quint32(info.size() + afterHeader.size());
        QByteArray file("BM");
        text::appendLittleEndian<quint32>(file, offset + quint32(pixels.size()));
        text::appendLittleEndian<quint32>(file, 0);
        text::appendLittleEndian<quint32>(file, offset);
        return file + info + afterHeader + pixels;
    }
};

// Bottom-up rows of whole words, each pixel made by pack.
QByteArray rows(const QImage& picture, int bytesPerPixel, const std::function<void(QByteArray&, QRgb)>& pack)
{
    // The last picture row is written first, which is what a positive height in the header means.
    // pack has to append exactly bytesPerPixel bytes for each pixel, because the padding is worked
    // out from that number and does not shorten a row that came out longer.
    QByteArray out;
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < picture.width(); ++x)
            pack(row, picture.pixel(x, y));
        // Rounds the row up to a multiple of four: 5 pixels of 3 bytes are 15, and (15 + 3) / 4 *
        // 4 = 16, so one zero byte is added. A row of 16 bytes stays 16.
        out += row.leftJustified((picture.width() * bytesPerPixel + 3) / 4 * 4, '\0');
    }
    return out;
}

// Bitmaps store blue first. The signature matches what rows() takes as pack, and rle24() uses the
// same function for its runs.
void bgr(QByteArray& b, QRgb c)
{
    b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
}

// A channel of 8 bits widened to a mask of width bits at shift.
quint32 widened(int value, int width, int shift)
{
    // The shift is done in 64 bits so that a width of 32 would still be defined. For 10 bits max
    // is 1023: 255 becomes 1023 and 128 becomes 513.5, rounded to 514. At 8 bits the value stays
    // as it is.
    const quint32 max = (quint64(1) << width) - 1;
    return quint32(std::lround(value * double(max) / 255)) << shift;
}

// The sRGB curve turned back into linear light, from 0..255 to 0..1. Values up to 10 lie on the
// straight part near black (10 / 255 = 0.039), the others on the power curve.
double toLinear(int value)
{
    const double s = value / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// RLE24 rows: each row one literal run of its pixels (padded to a word),
// then an end of row; the end of the bitmap last.
QByteArray rle24(const QImage& picture)
{
    // The escape codes set the widths this can write: after a zero byte, 0, 1 and 2 mean end of
    // row, end of bitmap and jump, so a literal run needs at least 3 pixels, and its count has to
    // fit in one byte, at most 255.
    QByteArray out;
    for (int y = picture.height() - 1; y >= 0; --y) {
        out.append('\0').append(char(picture.width()));
        QByteArray run;
        for (int x = 0; x < picture.width(); ++x)
            bgr(run, picture.pixel(x, y));
        // The count before the run is in pixels but the padding goes by bytes: 5 pixels are 15
        // bytes and get one zero more, 4 pixels are 12 and get none. Without the pad byte the
        // decoder would read the end of row one byte off.
        out += run + (run.size() % 2 ? QByteArray(1, '\0') : QByteArray());
        out.append('\0').append('\0');
    }
    return out.append('\0').append('\1');
}

// Encodes in memory, so the result can stand as the pixel data of a bitmap with an embedded
// picture.
QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace

// Several files share one reference: the palette, run-length, top-down and header variants of one
// scene must come out pixel for pixel the same, so a difference points at the way that variant is
// stored.
TEST(BmpDecoder, TheSuitesBitmapsLookAsTheirReferenceRenderings)
{
    struct Row {
        const char* file;
        const char* reference;
        const char* reason;
    };
    const Row rows[] = {
        {"pal1.bmp", "pal1.png", "1 bit a pixel"},
        {"pal4.bmp", "pal4.png", "4 bits"},
        {"pal4rle.bmp", "pal4.png", "RLE4"},
        {"pal8.bmp", "pal8.png", "8 bits"},
        {"pal8rle.bmp", "pal8.png", "RLE8"},
        {"pal8topdown.bmp", "pal8.png", "top-down"},
        {"pal8os2.bmp", "pal8.png", "OS/2 1.x header, 3-byte palette"},
        {"pal8v4.bmp", "pal8.png", "108-byte header"},
        {"pal8v5.bmp", "pal8.png", "124-byte header"},
        {"pal8w125.bmp", "pal8w125.png", "rows padded to words"},
        {"rgb16.bmp", "rgb16.png", "16 bits 5-5-5: 31 is 255, as a browser shows it"},
        {"rgb16bfdef.bmp", "rgb16.png", "16 bits with the 5-5-5 masks given"},
        {"rgb16-565.bmp", "rgb16-565.png", "16 bits 5-6-5"},
        {"rgb24.bmp", "rgb24.png", "24 bits"},
        {"rgb32.bmp", "rgb24.png", "32 bits"},
        {"rgb32bf.bmp", "rgb24.png", "32 bits with masks in an unusual order"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        const DecodedBitmap d = decodeBmp(testData(QString::fromLatin1(row.file)));
        // Stops the test at the first file with a fault, since the checks below need a picture.
        ASSERT_FALSE(d.fault.has_value()) << row.file;
        EXPECT_EQ(d.picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(differing(d.picture, reference(QString::fromLatin1(row.reference))), 0) << row.file;
    }
}

TEST(BmpDecoder, KindsABrowserShowsGiveTheirPicture)
{
    // The suite's scene, written here in the kinds its copies lack.
    const QImage scene = reference(QStringLiteral("rgb24.png"));
    const int w = scene.width(), h = scene.height();
    // r, g and b are the widths of the fields in bits, rs, gs and bs the shifts that place them.
    // They have to agree with the masks given in the same table row: 10 bits at shift 20 belong to
    // 0x3FF00000.
    const auto bits32 = [&](int r, int g, int b, int rs, int gs, int bs) {
        return rows(scene, 4, [=](QByteArray& out, QRgb c) {
            text::appendLittleEndian<quint32>(out, widened(qRed(c), r, rs) | widened(qGreen(c), g, gs) |
                                                       widened(qBlue(c), b, bs));
        });
    };
    // Writes the masks as plain words for afterHeader, where a 40-byte header has them. The
    // 52-byte header takes its masks through headerMasks instead.
    const auto masks = [](std::vector<quint32> m) {
        QByteArray out;
        for (quint32 v : m)
            text::appendLittleEndian<quint32>(out, v);
        return out;
    };
    struct Row {
        const char* reason;
        Bmp file;
        QImage expected;
        int tolerance;
    };
    // Both are made once, before the table. The JPEG bytes are used twice, as the embedded data
    // and as the source of the expected picture: JPEG loses detail, so a comparison with the scene
    // itself would fail.
    const QByteArray png = encoded(scene, "PNG");
    const QByteArray jpeg = encoded(scene, "JPEG");
    // The compression number depends on the header: 3 and 4 are bit fields and JPEG after a
    // 40-byte header, but 4 is RLE24 in the 64-byte one. The table is not called rows as in the
    // other tests, because that name would hide the function rows() which its own entries call.
    const Row rowsTable[] = {
        {"10-10-10 bit fields (Qt showed them black)",
         {40, w, h, 32, 3, {}, masks({0x3FF00000, 0x000FFC00, 0x000003FF}), bits32(10, 10, 10, 20, 10, 0)},
         scene,
         0},
        {"12-bit and 4-bit fields in a 52-byte header",
         {52, w, h, 32, 3, {0xFFF00000, 0x000FF000, 0x00000FF0}, {}, bits32(12, 8, 8, 20, 12, 4)},
         scene,
         0},
        {"alpha bit fields: four masks after a 40-byte header, alpha not shown",
         {40,
          w,
          h,
          32,
          6,
          {},
          masks({0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
          rows(scene, 4,
               [](QByteArray& out, QRgb c) {
                   // The top byte is 0x40, about a quarter opaque. The expected picture is the
                   // plain scene, so a decoder that blended with this alpha would give darker
                   // pixels and fail.
                   text::appendLittleEndian<quint32>(out, (c & 0xFFFFFF) | 0x40000000);
               })},
         scene,
         0},
        {"a 16-bit mask of 1-bit red, 14-bit green, 1-bit blue",
         {40,
          w,
          h,
          16,
          3,
          {},
          masks({0x8000, 0x7FFE, 0x0001}),
          rows(scene, 2,
               [](QByteArray& out, QRgb c) {
                   // Green sits in bits 1 to 14 (mask 0x7FFE), red in bit 15 and blue in bit 0.
                   // Fourteen bits hold an 8-bit green without loss, so green must come back
                   // exactly.
                   text::appendLittleEndian<quint16>(out, quint16(widened(qGreen(c), 14, 1) |
                                                                  (qRed(c) > 127 ? 0x8000 : 0) |
                                                                  (qBlue(c) > 127 ? 1 : 0)));
               })},
         [&] {
             // q shares its pixels with scene until the first setPixel, which gives it a copy of
             // its own; scene stays unchanged for the table rows after this one.
             QImage q = scene;
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x) {
                     const QRgb c = scene.pixel(x, y);
                     // A field of one bit knows only off and on, which are 0 and 255 as a channel.
                     // The threshold of 127 must be the one used when the pixels were packed.
                     q.setPixel(x, y, qRgb(qRed(c) > 127 ? 255 : 0, qGreen(c), qBlue(c) > 127 ? 255 : 0));
                 }
             return q;
         }(),
         0},
        {"64 bits: linear light in 2.13 fixed point",
         {40,
          w,
          h,
          64,
          0,
          {},
          {},
          rows(scene, 8,
               [](QByteArray& out, QRgb c) {
                   // In 2.13 fixed point 1.0 is 8192, so white is stored as 8192 in each channel.
                   // Rounding costs a little near black: value 1 becomes 2.49, is stored as 2 and
                   // comes back as 0.80. The tolerance of 1 in this row covers that.
                   for (int v : {qBlue(c), qGreen(c), qRed(c)})
                       text::appendLittleEndian<quint16>(out, quint16(std::lround(toLinear(v) * 8192)));
                   // The fourth 16-bit value is alpha, here 1.0. It also brings the pixel to the 8
                   // bytes promised to rows().
                   text::appendLittleEndian<quint16>(out, 8192);
               })},
         scene,
         1},
        {"OS/2 2.x header of 64 bytes with RLE24", {64, w, h, 24, 4, {}, {}, rle24(scene)}, scene, 0},
        {"OS/2 2.x header of 16 bytes", {16, w, h, 24, 0, {}, {}, rows(scene, 3, bgr)}, scene, 0},
        {"OS/2 1.x header with 24 bits", {12, w, h, 24, 0, {}, {}, rows(scene, 3, bgr)}, scene, 0},
        {"an embedded PNG", {40, w, h, 0, 5, {}, {}, png}, scene, 0},
        {"an embedded JPEG, as Qt decodes the JPEG",
         {40, w, h, 0, 4, {}, {}, jpeg},
         QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32),
         0},
    };
    for (const Row& row : rowsTable) {
        SCOPED_TRACE(row.reason);
        const DecodedBitmap d = decodeBmp(row.file.bytes());
        ASSERT_FALSE(d.fault.has_value()) << int(d.fault->kind);
        EXPECT_EQ(differing(d.picture, row.expected, row.tolerance), 0);
    }
}

TEST(BmpDecoder, SmallPalettesRunsAndJumpsPlaceTheirPixels)
{
    // 2 bits a pixel, and an RLE8 bitmap that jumps over pixels (they stay
    // black) and ends without its end mark.
    QByteArray palette;
    // qRgb sets the alpha byte to 255; the mask clears it, so each entry becomes blue, green, red,
    // 0. Colour 0 is red on purpose of the checks below: a black pixel there is one that was left
    // out, not one painted with entry 0.
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)})
        text::appendLittleEndian<quint32>(palette, c & 0xFFFFFF);
    // 0x1B is 00 01 10 11 in pairs of bits and the top pair of 0x40 is 01, so the fifth pixel
    // needs a second byte. The length 4 is given because the text would otherwise end at its first
    // zero byte; the same holds for the other byte strings here.
    const Bmp twoBits{40, 5, 1, 2, 0, {}, palette, QByteArray("\x1B\x40\0\0", 4)}; // 0 1 2 3 1
    const DecodedBitmap two = decodeBmp(twoBits.bytes());
    ASSERT_FALSE(two.fault.has_value());
    EXPECT_EQ(two.picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(two.picture.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(two.picture.pixel(3, 0), qRgb(9, 9, 9));
    EXPECT_EQ(two.picture.pixel(4, 0), qRgb(0, 255, 0));

    // Bottom row: run of 2 of colour 1, jump 1 right and 1 up, literal 3 of
    // colours 2, 3, 0 on the top row (padded), cut.
    const auto rle8 = [&palette](int width, int height, const QByteArray& data) {
        // 1024 bytes are 256 entries of 4, the full palette of 8 bits a pixel. Entries from 4 on
        // are black.
        return Bmp{40, width, height, 8, 1, {}, palette.leftJustified(1024, '\0'), data}.bytes();
    };
    // Read in pairs: 02 01 paints x 0 and 1 of the bottom row, 00 02 01 01 moves from x 2 to x 3
    // and one row up, 00 03 takes the next three bytes as colours for x 3 to 5, and the last zero
    // pads the three to four.
    const QByteArray runs = rle8(6, 2, QByteArray("\x02\x01\x00\x02\x01\x01\x00\x03\x02\x03\x00\x00", 12));
    const DecodedBitmap r = decodeBmp(runs);
    ASSERT_FALSE(r.fault.has_value());
    EXPECT_EQ(r.picture.pixel(0, 1), qRgb(0, 255, 0));
    EXPECT_EQ(r.picture.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(r.picture.pixel(2, 1), qRgb(0, 0, 0)) << "left out";
    EXPECT_EQ(r.picture.pixel(3, 0), qRgb(0, 0, 255)) << "after the jump";
    EXPECT_EQ(r.picture.pixel(5, 0), qRgb(255, 0, 0));
    EXPECT_EQ(r.picture.pixel(0, 0), qRgb(0, 0, 0));

    // A run longer than its row fills the row and no more.
    const QByteArray longRun = rle8(3, 2, QByteArray("\x05\x02\x00\x00\x01\x01\x00\x01", 8));
    const DecodedBitmap l = decodeBmp(longRun);
    ASSERT_FALSE(l.fault.has_value());
    EXPECT_EQ(l.picture.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(l.picture.pixel(0, 0), qRgb(0, 255, 0)) << "the next row starts at its own left";
}

TEST(BmpDecoder, FilesThatGiveNoPictureSayWhy)
{
    const QByteArray good = testData(QStringLiteral("rgb24.bmp"));
    // Works on a copy and replaces as many bytes as it is given, so the file keeps its length and
    // just one field differs from a good bitmap. Byte 30 is the compression (14 + 16) and byte 10
    // the offset of the pixels.
    const auto changed = [&](int at, QByteArray bytes) {
        return QByteArray(good).replace(at, bytes.size(), bytes);
    };
    struct Row {
        const char* reason;
        QByteArray file;
        // The two numbers of the fault depend on its kind: the header size, the planes, the bits
        // and the compression, or the width and the height. Where a row leaves them out, the
        // values BmpFault has without them are expected.
        BmpFault fault;
    };
    // A literal run past its row is damage, while a repeated run past its row is just cut, as the
    // test above shows. The offset of 16 in the last row lies inside the headers, which end at 14
    // + 40 = 54.
    const Row rows[] = {
        {"an empty file", "", {Kind::Empty}},
        {"a text file", "Holland\r\nBitmap \r\n", {Kind::NotABitmap}},
        {"an OS/2 bitmap array", QByteArray("BA").append(good.mid(2)), {Kind::NotABitmap}},
        {"a file that ends in its header", good.left(30), {Kind::CutOff}},
        {"a file that ends in its pixels", good.left(good.size() - 200), {Kind::CutOff}},
        {"a header size no writer uses",
         testData(QStringLiteral("bad/badheadersize.bmp")),
         {Kind::UnsupportedHeader, 66}},
        {"30000 bits a pixel",
         testData(QStringLiteral("bad/badbitcount.bmp")),
         {Kind::UnsupportedKind, 30000, 0}},
        {"30000 planes", testData(QStringLiteral("bad/badplanes.bmp")), {Kind::UnsupportedPlanes, 30000}},
        {"a CMYK compression", changed(30, QByteArray("\x0B\0\0\0", 4)), {Kind::UnsupportedKind, 24, 11}},
        {"OS/2 Huffman coding",
         Bmp{64, 4, 4, 1, 3, {}, {}, QByteArray(16, '\0')}.bytes(),
         {Kind::UnsupportedKind, 1, 3}},
        {"RLE24 in an OS/2 2.x header with 8 bits a pixel",
         Bmp{64, 4, 4, 8, 4, {}, {}, QByteArray(16, '\0')}.bytes(),
         {Kind::UnsupportedKind, 8, 4}},
        {"a negative width", testData(QStringLiteral("bad/badwidth.bmp")), {Kind::BadSize, -127, 64}},
        {"3000000 x 2000000 in 24630 bytes",
         testData(QStringLiteral("reallybig.bmp")),
         {Kind::TooLarge, 3000000, 2000000}},
        {"literal run-length pixels past their row",
         Bmp{40, 2, 1, 8, 1, {}, QByteArray(1024, '\0'), QByteArray("\0\3\1\1\1\0\0\1", 8)}.bytes(),
         {Kind::Damaged}},
        {"a top-down run-length file", testData(QStringLiteral("bad/rletopdown.bmp")), {Kind::Damaged}},
        {"pixels before the header's end", changed(10, QByteArray("\x10\0\0\0", 4)), {Kind::Damaged}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        const DecodedBitmap d = decodeBmp(row.file);
        // A refused file must not hand over a half-filled picture together with its reason.
        EXPECT_TRUE(d.picture.isNull());
        ASSERT_TRUE(d.fault.has_value());
        EXPECT_EQ(int(d.fault->kind), int(row.fault.kind));
        EXPECT_EQ(d.fault->first, row.fault.first);
        EXPECT_EQ(d.fault->second, row.fault.second);
    }
}

TEST(BmpDecoder, ASideOf32767PixelsIsTheLimitThatHolds)
{
    // Run-length files of no pixels at all: the size alone decides.
    const auto empty = [](qint32 width, qint32 height) {
        // The file is 14 + 40 + 1024 + 2 = 1080 bytes whatever size it claims, as its data is just
        // the end mark. So it is not refused for missing pixels.
        return Bmp{40, width, height, 8, 1, {}, QByteArray(1024, '\0'), QByteArray("\0\1", 2)}.bytes();
    };
    // 16388 x 16384 is 268500992 pixels, a little over 2^28, or just above 1 GiB at 4 bytes each.
    // It must be accepted since both sides are within the limit, so this test needs that much
    // memory.
    for (const QSize size : {QSize(32767, 1), QSize(1, 32767), QSize(16388, 16384)}) {
        const DecodedBitmap d = decodeBmp(empty(size.width(), size.height()));
        EXPECT_FALSE(d.fault.has_value()) << size.width() << " x " << size.height();
        EXPECT_EQ(d.picture.size(), size);
    }
    for (const QSize size : {QSize(32768, 1), QSize(1, 32768)}) {
        const DecodedBitmap d = decodeBmp(empty(size.width(), size.height()));
        ASSERT_TRUE(d.fault.has_value());
        EXPECT_EQ(d.fault->kind, Kind::TooLarge);
        // The fault carries the claimed size, so a message can name it.
        EXPECT_EQ(QSize(int(d.fault->first), int(d.fault->second)), size);
    }
}

TEST(BmpDecoder, AnEmbeddedPictureThatStartsPastTheEndIsCutOff)
{
    // The pixels' offset of a PNG or JPEG bitmap pointing past the file's
    // end (a file cut short, or a damaged header): a reason, no read outside.
    for (const quint32 compression : {4u, 5u}) {
        // The file has 14 + 40 + 4 = 58 bytes. The bit count is 0, as the embedded picture brings
        // its own.
        QByteArray file = Bmp{40, 1, 1, 0, compression, {}, {}, QByteArray("\x89PNG", 4)}.bytes();
        // 58 is the first place with no byte left, 59 lies past it, and 0xFFFFFFF0 would be
        // negative as a signed 32-bit number or wrap round when something is added to it.
        for (const quint32 offset : {quint32(file.size()), quint32(file.size() + 1), 0xFFFFFFF0u}) {
            // Bytes 10 to 13 hold the offset of the pixels. Each pass overwrites the value of the
            // one before, so the file need not be rebuilt.
            qToLittleEndian(offset, file.data() + 10);
            const DecodedBitmap d = decodeBmp(file);
            ASSERT_TRUE(d.fault.has_value()) << compression << " " << offset;
            EXPECT_EQ(d.fault->kind, Kind::CutOff) << compression << " " << offset;
        }
    }
}

TEST(BmpDecoder, APictureAboveTheCallersLimitIsRefusedBeforeItIsMade)
{
    // A run-length file of a few bytes may claim 30000 x 30000 pixels (3.6
    // GB); a caller with less memory to give sets its limit.
    const auto empty = [](qint32 width, qint32 height) {
        return Bmp{40, width, height, 8, 1, {}, QByteArray(1024, '\0'), QByteArray("\0\1", 2)}.bytes();
    };
    // The limit counts pixels, not bytes: 16777216, which is 64 MiB at 4 bytes each. 30000 is
    // below the limit of a side, so the refusal below comes from this number.
    constexpr qint64 Limit = 4096 * 4096;
    const DecodedBitmap huge = decodeBmp(empty(30000, 30000), Limit);
    ASSERT_TRUE(huge.fault.has_value());
    EXPECT_EQ(huge.fault->kind, Kind::TooLarge);
    EXPECT_EQ(QSize(int(huge.fault->first), int(huge.fault->second)), QSize(30000, 30000));
    EXPECT_TRUE(huge.picture.isNull());
    const DecodedBitmap fits = decodeBmp(empty(4096, 4096), Limit);
    EXPECT_FALSE(fits.fault.has_value()) << "the limit itself is allowed";
    EXPECT_EQ(fits.picture.size(), QSize(4096, 4096));
}

TEST(BmpDecoder, CutOrAlteredFilesGiveAPictureOrAReasonWithinTheirBytes)
{
    // Every length of a few files, and bytes of their headers and runs
    // changed at random (a fixed seed): the decoder reads only the bytes it
    // has (the sanitizer build watches that) and gives a picture of at most
    // MaxBitmapSide a side, or a reason.
    const char* files[] = {"pal4rle.bmp", "pal8rle.bmp", "pal8os2.bmp", "rgb16-565.bmp", "pal8v5.bmp"};
    const auto check = [](const QByteArray& bytes) {
        const DecodedBitmap d = decodeBmp(bytes);
        // The two sides differ exactly when there is either a picture or a fault: no result may
        // have both, or neither.
        EXPECT_NE(d.picture.isNull(), !d.fault.has_value());
        EXPECT_LE(d.picture.width(), MaxBitmapSide);
    };
    quint32 seed = 17;
    // A linear congruential generator that wraps at 2^32 by unsigned arithmetic. The lambda
    // changes seed and returns the new value, so the changes depend on the order of the calls and
    // are the same in each run.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const QByteArray file = testData(QString::fromLatin1(name));
        ASSERT_FALSE(file.isEmpty());
        // Lengths 0 to 64 are tried one by one, then the step grows with the length: at 6400 it is
        // 101. Headers are cut densely and long pixel data sparsely, which keeps the number of
        // decodes small.
        for (qsizetype length = 0; length < file.size(); length += 1 + length / 64)
            check(file.left(length));
        for (int round = 0; round < 300; ++round) {
            // Each round starts again from the good file, so at most four bytes differ and damage
            // does not pile up.
            QByteArray altered = file;
            for (int k = 0; k < 4; ++k) {
                // Mostly the headers, palette and first runs.
                qsizetype at = qsizetype(next() % quint32(std::min<qsizetype>(altered.size(), 200)));
                // In a 40-byte header the bytes 18 to 25 are the width and height. Adding 8 moves
                // the change to bytes 26 to 33: the planes, the bit count and the compression.
                if (at >= 18 && at < 26)
                    at += 8; // not the size: a test does not ask for gigabytes

                // Takes the top byte, because the low bits of such a generator repeat after short
                // periods.
                altered[at] = char(next() >> 24);
            }
            check(altered);
        }
    }
}

TEST(BmpDecoder, RowsReadFromAnyColumnGiveTheDecodedPixels)
{
    // Spans that start inside a byte (1 and 4 bits), in a 16-bit or 24-bit
    // pixel, and that end at the row's last pixel.
    const char* files[] = {"pal1.bmp",        "pal4.bmp",    "pal8.bmp",      "pal8os2.bmp",
                           "pal8topdown.bmp", "rgb16.bmp",   "rgb16-565.bmp", "rgb24.bmp",
                           "rgb32.bmp",       "rgb32bf.bmp", "pal8v5.bmp",    "pal8w125.bmp"};
    for (const char* name : files) {
        const QByteArray file = testData(QString::fromLatin1(name));
        const DecodedBitmap whole = decodeBmp(file);
        const std::optional<BmpRows> rows = bmpRows(file);
        ASSERT_FALSE(whole.fault) << name;
        ASSERT_TRUE(rows) << name;
        ASSERT_EQ(QSize(rows->width(), rows->height()), whole.picture.size()) << name;
        const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
        for (int y = 0; y < rows->height(); ++y)
            for (const int x0 : {0, 1, 3, 5, rows->width() / 2, rows->width() - 1}) {
                std::vector<QRgb> span(std::size_t(rows->width() - x0));
                // x0 is passed besides the byte offset because bytes alone do not name a pixel:
                // with 4 bits a pixel, pixels 2 and 3 share byte 1. The end is exclusive, so width
                // - x0 pixels are written and span has just that room.
                rows->decode(bytes + rows->rowAt(y) + rows->spanStart(x0), x0, rows->width(), span.data());
                // A scan line of an RGB32 picture is an array of QRgb. std::equal compares whole
                // words, so the unused top byte has to match as well, which is stricter than
                // differing().
                const auto* line = reinterpret_cast<const QRgb*>(whole.picture.constScanLine(y));
                ASSERT_TRUE(std::equal(span.begin(), span.end(), line + x0))
                    << name << " row " << y << " from " << x0;
            }
    }
    // Files decoded otherwise have no rows to read.
    for (const char* name : {"pal8rle.bmp", "pal4rle.bmp", "bad/shortfile.bmp"})
        EXPECT_FALSE(bmpRows(testData(QString::fromLatin1(name)))) << name;
}

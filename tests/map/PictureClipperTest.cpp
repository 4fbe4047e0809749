#include "navigator/map/PictureClipper.h"
#include "ClipGeometry.h"
#include "QtPrinters.h"
#include "navigator/map/HalvedCopies.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace map;

namespace {

QString bmp(const char* name)
{
    return QStringLiteral(TRAKON_TEST_DATA "/bmp/") + QString::fromLatin1(name);
}

QImage marker()
{
    QImage m(3, 2, QImage::Format_RGB32);
    m.fill(Qt::yellow);
    return m;
}

} // namespace

TEST(PictureClipper, ReadsTheBitmapKinds)
{
    // 127 x 64 pictures of the same scene in every layout a scanner or a
    // paint program writes.
    const char* files[] = {
        "pal1.bmp",    "pal4rle.bmp", "pal8.bmp",  "pal8os2.bmp", "pal8topdown.bmp",
        "pal8rle.bmp", "rgb16.bmp",   "rgb24.bmp", "rgb32.bmp",
    };
    for (const char* file : files) {
        PictureClipper clipper;
        EXPECT_TRUE(clipper.loadFile(bmp(file))) << file;
        EXPECT_EQ(clipper.width(), 127) << file;
        EXPECT_EQ(clipper.height(), 64) << file;
    }
}

TEST(PictureClipper, PixelsAreThoseOfTheReferenceRendering)
{
    // Bottom-up, top-down and run-length files all give the picture the
    // reference shows, the right way up.
    struct Row {
        const char* file;
        const char* reference;
    } rows[] = {{"pal8.bmp", "pal8.png"},
                {"pal8topdown.bmp", "pal8.png"},
                {"pal8rle.bmp", "pal8.png"},
                {"rgb24.bmp", "rgb24.png"}};
    for (const Row& row : rows) {
        PictureClipper clipper;
        ASSERT_TRUE(clipper.loadFile(bmp(row.file))) << row.file;
        clipper.clipWidth = 127;
        clipper.clipHeight = 64;
        clipper.stretchX = 127;
        clipper.stretchY = 64;
        const QImage expected = QImage(bmp(row.reference)).convertToFormat(QImage::Format_RGB32);
        const QImage shown = clipper.clip();
        ASSERT_EQ(shown.size(), expected.size()) << row.file;
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << row.file;
    }
}

TEST(PictureClipper, MalformedFilesKeepThePreviousPicture)
{
    const char* files[] = {"reallybig.bmp",    "bad/badbitcount.bmp", "bad/badheadersize.bmp",
                           "bad/badwidth.bmp", "bad/shortfile.bmp",   "bad/badrle.bmp",
                           "bad/badrle4.bmp",  "bad/rletopdown.bmp",  "no-such-file.bmp"};
    for (const char* file : files) {
        PictureClipper clipper;
        clipper.setPicture(marker());
        const bool loaded = static_cast<bool>(clipper.loadFile(bmp(file)));
        if (loaded) {
            // What Qt can make of a damaged file is shown; it must still be
            // the size the header gives.
            EXPECT_EQ(clipper.width(), 127) << file;
            EXPECT_EQ(clipper.height(), 64) << file;
        } else {
            EXPECT_EQ(clipper.width(), 3) << file << ": the previous picture stays";
        }
    }
}

TEST(PictureClipper, ClipIsStretchedAndBlackOutsideTheBitmap)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(3, 1, Qt::red);
    PictureClipper clipper;
    clipper.setPicture(picture);
    clipper.clipX = 2;
    clipper.clipY = 0;
    clipper.clipWidth = 4; // two columns past the right edge
    clipper.clipHeight = 2;
    clipper.stretchX = 8;
    clipper.stretchY = 4;
    const QImage out = clipper.clip();
    ASSERT_EQ(out.size(), QSize(8, 4));
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(out.pixelColor(3, 3), QColor(Qt::red)) << "bitmap (3, 1) doubled to (2..3, 2..3)";
    EXPECT_EQ(out.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(out.pixelColor(4, 0), QColor(Qt::black)) << "right of the bitmap";
    EXPECT_EQ(out.pixelColor(7, 3), QColor(Qt::black));
}

TEST(PictureClipper, ALargeMapLoadsAboveQtsDefaultLimit)
{
    // 9000 x 8000 at 32 bits is 288 MB decoded: over Qt's 256 MB default.
    QImage big(9000, 8000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    ASSERT_TRUE(big.save(path, "BMP"));
    big = QImage();
    PictureClipper clipper;
    ASSERT_TRUE(clipper.loadFile(path));
    EXPECT_EQ(clipper.width(), 9000);
    EXPECT_EQ(clipper.height(), 8000);
}

namespace {

// Black and white pixels alternating in both directions.
QImage checkerboard(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return picture;
}

QImage clipOf(const PictureClipper& shown, QRect clip, QSize stretch)
{
    PictureClipper c = shown;
    setClip(c, clip, stretch);
    return c.clip();
}

// The largest difference of a channel from grey level v over a rectangle.
int furthestFrom(const QImage& picture, int v, QRect area)
{
    int worst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - v), std::abs(qGreen(p) - v), std::abs(qBlue(p) - v)});
        }
    return worst;
}

} // namespace

TEST(PictureClipper, AShrunkClipIsDrawnSmoothlyFromTheHalvedCopies)
{
    // A 1-pixel checkerboard sampled pixel by pixel shows black and white;
    // drawn from the copies it is an even grey at every shrink.
    PictureClipper clipper;
    clipper.setPicture(checkerboard(1024, 768));
    struct Row {
        QRect clip;
        QSize stretch;
        const char* reason;
    } rows[] = {
        {{0, 0, 1024, 768}, {64, 48}, "the whole bitmap shrunk 16 times (copy 4)"},
        {{0, 0, 1024, 768}, {706, 530}, "shrunk 1.45 times: nearer to copy 1 than to the bitmap"},
        {{0, 0, 1024, 768}, {700, 300}, "shrunk 1.5 and 2.6 times (copy 1)"},
        {{256, 192, 512, 384}, {45, 50}, "a part of it, shrunk 11 and 7.7 times (copy 3)"},
    };
    for (const Row& row : rows) {
        const QImage shown = clipOf(clipper, row.clip, row.stretch);
        ASSERT_EQ(shown.size(), row.stretch) << row.reason;
        EXPECT_LE(furthestFrom(shown, 128, shown.rect()), 2) << row.reason;
    }
    // Stripes 4 pixels wide are 2 wide in copy 1; shrunk 1.45 times, copy 1
    // is enlarged 1.38 times, and its stripes get grey edges from the
    // interpolation where picking pixels would keep them black and white.
    QImage stripes(1024, 768, QImage::Format_RGB32);
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 768; ++y)
            stripes.setPixel(x, y, x / 4 % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    clipper.setPicture(stripes);
    const QImage shown = clipOf(clipper, {0, 0, 1024, 768}, {706, 530});
    int greys = 0;
    for (int x = 0; x < shown.width(); ++x)
        greys += qRed(shown.pixel(x, 100)) > 40 && qRed(shown.pixel(x, 100)) < 215;
    EXPECT_GT(greys, 706 / 10);
}

TEST(PictureClipper, AShrunkClipShowsTheBitmapsPartsInTheirPlaces)
{
    // Quadrants of 512 x 384: red, green / blue, white; the clip starts in
    // the red quadrant and runs 256 pixels past the right edge.
    QImage bitmap(1024, 768, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter paint(&bitmap);
    paint.fillRect(0, 0, 512, 384, Qt::red);
    paint.fillRect(512, 0, 512, 384, Qt::green);
    paint.fillRect(0, 384, 512, 384, Qt::blue);
    paint.end();
    PictureClipper clipper;
    clipper.setPicture(bitmap);
    const QImage shown = clipOf(clipper, {256, 0, 1024, 768}, {128, 96}); // 8 times: copy 3
    struct Row {
        QPoint at;
        QColor expected;
        const char* reason;
    } rows[] = {
        {{2, 2}, Qt::red, "bitmap (272, 16)"},        {{29, 45}, Qt::red, "bitmap (488, 360)"},
        {{34, 2}, Qt::green, "bitmap (528, 16)"},     {{93, 45}, Qt::green, "bitmap (1000, 360)"},
        {{2, 93}, Qt::blue, "bitmap (272, 744)"},     {{34, 50}, Qt::white, "bitmap (528, 400)"},
        {{97, 10}, Qt::black, "past the right edge"}, {{127, 95}, Qt::black, "the far corner, past it"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shown.pixelColor(row.at), row.expected) << row.reason;
}

TEST(PictureClipper, DecodedPicturesHaveTheColoursQtGaveThem)
{
    // Each file's clip at its own size is what Qt's decoding gave it before
    // the map had its own decoder: the maps users had look as they did.
    // (16-bit files are the exception: Qt made 5-bit 31 into 248, a browser
    // into 255; see BmpDecoder.)
    const char* files[] = {"pal1.bmp",        "pal4rle.bmp", "pal8.bmp",  "pal8os2.bmp",
                           "pal8topdown.bmp", "pal8rle.bmp", "rgb24.bmp", "rgb32.bmp"};
    for (const char* file : files) {
        PictureClipper clipper;
        ASSERT_TRUE(clipper.loadFile(bmp(file))) << file;
        const QImage expected = QImage(bmp(file)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(clipOf(clipper, {0, 0, 127, 64}, {127, 64}), expected) << file;
    }
}

TEST(PictureClipper, AFailedLoadKeepsTheMapAndItsCopies)
{
    PictureClipper clipper;
    clipper.setPicture(checkerboard(256, 128));
    const std::vector<QImage> before = clipper.halvedCopies();
    ASSERT_EQ(before.size(), 7u) << "256 x 128 halves down to 2 x 1";
    for (const char* file : {"no-such-file.bmp", "reallybig.bmp", "bad/badbitcount.bmp"}) {
        EXPECT_FALSE(clipper.loadFile(bmp(file))) << file;
        EXPECT_EQ(clipper.width(), 256) << file;
        EXPECT_EQ(clipper.halvedCopies(), before) << file << ": the copies stay with their map";
    }
    // A good load brings its own copies.
    ASSERT_TRUE(clipper.loadFile(bmp("rgb24.bmp")));
    ASSERT_FALSE(clipper.halvedCopies().empty());
    EXPECT_EQ(clipper.halvedCopies().front().size(), QSize(64, 32));
    EXPECT_EQ(clipper.halvedCopies().front().pixel(10, 10),
              halved(QImage(bmp("rgb24.bmp")).convertToFormat(QImage::Format_RGB32)).pixel(10, 10));
}

TEST(PictureClipper, ClipsAfterOneAnotherAreEachWholeAndThoseHeldStayAsDrawn)
{
    QImage bitmap(2048, 1536, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, qRgb(x % 251, y % 241, (x / 7 + y / 5) % 256));
    PictureClipper moving;
    moving.setPicture(bitmap);
    const QSize stretch(600, 450);
    const QRect clips[] = {
        {0, 0, 1500, 1125}, {37, 21, 1500, 1125}, {900, 800, 1500, 1125}, {1800, 1300, 600, 450}};
    std::vector<QImage> held;
    for (const QRect& clip : clips) {
        setClip(moving, clip, stretch);
        held.push_back(moving.clip());
    }
    PictureClipper fresh;
    fresh.setPicture(bitmap);
    for (size_t n = 0; n < held.size(); ++n)
        EXPECT_EQ(held[n], clipOf(fresh, clips[n], stretch)) << "clip " << n;
}

TEST(PictureClipper, AClipFarIntoALargePictureIsTheOneOfTheSamePixelsNearItsOrigin)
{
    // Where a clip lies in the map does not change how it is drawn: far in,
    // it is the clip of a picture that holds the map's part from a little
    // before it near its own origin. The offset is whole copy pixels, so
    // that the copies hold the same pixels too, and whole tiles of each
    // zoomed map (12288 x 5/6 and x 5/12 are 80 and 40 tiles of 128), so
    // that the two zoomed maps are the same but for where they start.
    constexpr int Long = 26000, Short = 40, Offset = 12288;
    QImage map(Long, Short, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < Short; ++y)
        for (int x = 0; x < Long; ++x)
            map.setPixel(x, y,
                         qRgb(int(noise.bounded(256)), (x + 3 * y) % 256, int(noise.bounded(64)) + x % 192));
    struct Row {
        QRect clip;
        QSize stretch;
        const char* reason;
    } rows[] = {
        {{12400, 3, 600, 30}, {500, 25}, "shrunk 1.2 times, from the bitmap 12400 pixels in"},
        {{22001, 0, 1200, 40}, {500, 17}, "shrunk 2.4 times, from copy 1 11000 pixels in"},
        {{25700, 5, 600, 30}, {500, 25}, "past the map's far end: black there"},
    };
    // Along the width, then along the height of the picture turned.
    for (const bool turned : {false, true}) {
        const QTransform turn = QTransform(0, 1, 1, 0, 0, 0);
        const QImage far = turned ? map.transformed(turn) : map;
        const QImage near = turned ? map.copy(Offset, 0, Long - Offset, Short).transformed(turn)
                                   : map.copy(Offset, 0, Long - Offset, Short);
        PictureClipper whole, part;
        whole.setPicture(far);
        part.setPicture(near);
        for (const Row& row : rows) {
            const QRect clip = turned ? turn.mapRect(row.clip) : row.clip;
            const QSize stretch = turned ? row.stretch.transposed() : row.stretch;
            const QImage shown = clipOf(whole, clip, stretch);
            ASSERT_EQ(shown.size(), stretch) << row.reason;
            const QPoint back = turned ? QPoint(0, Offset) : QPoint(Offset, 0);
            EXPECT_EQ(shown, clipOf(part, clip.translated(-back), stretch))
                << row.reason << (turned ? ", turned" : "");
        }
    }
}

TEST(PictureClipper, AClipMovedByWholePicturePixelsSaysHowFar)
{
    // A picture of 400 x 300 over a bitmap whose every pixel differs from
    // its neighbours: a shift given must make the one clip out of the
    // other, pixel for pixel, enlarged or shrunk.
    PictureClipper clipper;
    QImage bitmap(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    clipper.setPicture(bitmap);
    using Frame = PictureClipper::Frame;
    const auto frame = [](QRect clip) {
        return Frame{clip.x(), clip.y(), clip.width(), clip.height(), 400, 300};
    };
    struct Row {
        Frame from;
        Frame to;
        std::optional<QPoint> shift;
        const char* reason;
    } rows[] = {
        {frame({100, 100, 200, 150}), frame({101, 100, 200, 150}), QPoint(2, 0), "twice: one pixel is two"},
        {frame({100, 100, 200, 150}), frame({97, 104, 200, 150}), QPoint(-6, 8), "twice, both ways"},
        {frame({100, 100, 100, 100}), frame({99, 99, 100, 100}), QPoint(-4, -3),
         "four times across, three down"},
        {frame({10, 20, 400, 300}), frame({12, 19, 400, 300}), QPoint(2, -1), "at its size"},
        {frame({100, 100, 200, 150}), frame({100, 100, 200, 150}), QPoint(0, 0), "not moved"},
        {frame({100, 100, 250, 190}), frame({100, 101, 250, 190}), QPoint(0, 1),
         "1.58 times down: a row of 1.58 picture rows, rounded where the picture starts"},
        {frame({100, 100, 250, 190}), frame({100, 102, 250, 190}), QPoint(0, 3), "and two rows: three"},
        {frame({100, 100, 250, 150}), frame({105, 100, 250, 150}), QPoint(8, 0),
         "1.6 times, but a move of five bitmap pixels is eight picture pixels"},
        {frame({100, 100, 200, 150}), frame({300, 100, 200, 150}), std::nullopt, "moved out of the picture"},
        {frame({100, 100, 200, 150}), frame({100, 100, 100, 75}), std::nullopt, "another clip size"},
        {frame({500, 100, 200, 150}), frame({501, 100, 200, 150}), QPoint(2, 0),
         "over the bitmap's edge: the black beyond moves along"},
        {frame({100, 100, 800, 600}), frame({101, 100, 800, 600}), QPoint(0, 0),
         "shrunk twice: 50.5 rounds to the even 50, the picture stays"},
        {frame({100, 100, 800, 600}), frame({103, 98, 800, 600}), QPoint(2, -1), "shrunk, both ways"},
        {frame({100, 100, 700, 500}), frame({107, 100, 700, 500}), QPoint(4, 0),
         "shrunk by no whole factor: 4.0 picture pixels"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        const std::optional<QPoint> shift = clipper.shiftBetween(row.from, row.to);
        EXPECT_EQ(shift, row.shift);
        if (!shift)
            continue;
        const auto clipOf = [&](const Frame& f) {
            clipper.clipX = f.clipX;
            clipper.clipY = f.clipY;
            clipper.clipWidth = f.clipWidth;
            clipper.clipHeight = f.clipHeight;
            clipper.stretchX = f.stretchX;
            clipper.stretchY = f.stretchY;
            return clipper.clip().copy();
        };
        const QImage from = clipOf(row.from);
        const QImage to = clipOf(row.to);
        qsizetype differing = 0;
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x)
                if (from.rect().contains(x + shift->x(), y + shift->y()))
                    differing += to.pixel(x, y) != from.pixel(x + shift->x(), y + shift->y());
        EXPECT_EQ(differing, 0);
    }
}

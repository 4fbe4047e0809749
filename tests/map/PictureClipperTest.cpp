#include "navigator/map/PictureClipper.h"
#include "QtPrinters.h"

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
        const bool loaded = clipper.loadFile(bmp(file));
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

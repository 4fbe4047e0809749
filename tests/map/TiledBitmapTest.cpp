// A bitmap read from its file by parts (TiledBitmap through the picture
// clipper) against the same bitmap decoded whole: the same clip at every
// zoom level and scroll position, a file cut while it is shown, and one
// that is short from the start.

#include "navigator/map/TiledBitmap.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"

#include "ClipGeometry.h"
#include "QtPrinters.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace map;

namespace {

void put(QByteArray& b, quint32 v, int bytes)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, bytes);
}

// An uncompressed bitmap file with a 40-byte header: bits 8 (a palette of
// 256 colours) or 24, rows bottom-up or top-down. Noise with a slow
// gradient: every halving and every interpolation has something to change.
QByteArray bitmapFile(int bits, bool topDown, int width, int height)
{
    QRandomGenerator noise(quint32(width * 31 + height + bits));
    const int paletteBytes = bits == 8 ? 256 * 4 : 0;
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray b("BM");
    put(b, quint32(54 + paletteBytes + stride * height), 4);
    put(b, 0, 4);
    put(b, quint32(54 + paletteBytes), 4);
    put(b, 40, 4);
    put(b, quint32(width), 4);
    put(b, quint32(topDown ? -height : height), 4);
    put(b, 1, 2);
    put(b, quint32(bits), 2);
    for (int i = 0; i < 6; ++i)
        put(b, 0, 4);
    for (int i = 0; i < paletteBytes / 4; ++i)
        put(b, noise.generate() & 0xFFFFFF, 4);
    for (int row = 0; row < height; ++row) {
        QByteArray line(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const int v = int(noise.bounded(64)) + (x + row) * 192 / (width + height);
            if (bits == 8) {
                line[x] = char(v);
            } else {
                line[3 * x] = char(v);
                line[3 * x + 1] = char(255 - v);
                line[3 * x + 2] = char(noise.bounded(256));
            }
        }
        b.append(line);
    }
    return b;
}

QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

TEST(TiledBitmap, EveryClipIsTheOneOfTheBitmapDecodedWhole)
{
    struct Row {
        int bits;
        bool topDown;
        int width, height;
        const char* reason;
    } rows[] = {
        {24, false, 2049, 1031, "24-bit, bottom-up, odd sides: the last column and row halve alone"},
        {24, true, 1537, 1030, "24-bit, top-down"},
        {8, false, 1283, 2051, "palette, bottom-up, taller than wide"},
        {8, true, 1024, 771, "palette, top-down, an even width of whole tiles"},
    };
    // A screen-sized picture that shows copies 1 and 2 and the bitmap, and
    // a small one that shows the held copies 3 and 4.
    const QSize stretches[] = {{300, 200}, {97, 61}};
    QTemporaryDir dir;
    for (const Row& row : rows) {
        const QString path =
            written(dir, QStringLiteral("map.bmp"), bitmapFile(row.bits, row.topDown, row.width, row.height));
        ASSERT_FALSE(path.isEmpty());
        PictureClipper whole, parts;
        ASSERT_TRUE(whole.loadFile(path));
        ASSERT_TRUE(parts.loadFile(path, 0)) << row.reason;
        ASSERT_FALSE(whole.readsByParts());
        ASSERT_TRUE(parts.readsByParts());
        ASSERT_EQ(parts.width(), row.width);
        ASSERT_EQ(parts.height(), row.height);
        for (const QSize stretch : stretches) {
            for (int level = 0; level <= MaxZoomLevel; ++level) {
                const ZoomClip z = zoomClip(level, row.width, row.height);
                // The corners, points in between, and a walk across the map
                // that outgrows the tiles a level keeps.
                std::vector<QPoint> scrolls;
                for (int fx : {0, 1, 2, 3})
                    for (int fy : {0, 1, 3})
                        scrolls.push_back({z.horizontalMaximum * fx / 3, z.verticalMaximum * fy / 3});
                for (int step = 0; step <= 40; ++step)
                    scrolls.push_back(
                        {z.horizontalMaximum * step / 40 + step % 3, z.verticalMaximum * step / 40});
                for (const QPoint at : scrolls) {
                    const QRect clip(at, QSize(z.clipWidth, z.clipHeight));
                    setClip(whole, clip, stretch);
                    setClip(parts, clip, stretch);
                    const QImage expected = whole.clip();
                    ASSERT_EQ(parts.clip(), expected)
                        << row.reason << ": level " << level << " at " << at.x() << ", " << at.y() << " into "
                        << stretch.width() << " x " << stretch.height();
                }
            }
        }
    }
}

TEST(TiledBitmap, FarIntoALongMapTheClipsAreThoseOfTheBitmapDecodedWhole)
{
    // Past 10^4 pixels into a level the clip is drawn from a part of it:
    // read by parts or decoded whole, the same part.
    struct Row {
        QRect clip;
        QSize stretch;
        const char* reason;
    } rows[] = {
        {{12003, 1, 600, 20}, {500, 17}, "from the bitmap"},
        {{22001, 0, 1203, 24}, {500, 10}, "from copy 1"},
        {{25700, 3, 600, 20}, {500, 17}, "past the far end"},
    };
    QTemporaryDir dir;
    for (const bool tall : {false, true}) {
        const QString path =
            written(dir, QStringLiteral("long.bmp"),
                    tall ? bitmapFile(24, false, 24, 26000) : bitmapFile(24, true, 26000, 24));
        ASSERT_FALSE(path.isEmpty());
        PictureClipper whole, parts;
        ASSERT_TRUE(whole.loadFile(path));
        ASSERT_TRUE(parts.loadFile(path, 0));
        for (const Row& row : rows) {
            const QRect clip =
                tall ? QRect(row.clip.y(), row.clip.x(), row.clip.height(), row.clip.width()) : row.clip;
            const QSize stretch = tall ? row.stretch.transposed() : row.stretch;
            for (PictureClipper* c : {&whole, &parts})
                setClip(*c, clip, stretch);
            EXPECT_EQ(parts.clip(), whole.clip()) << row.reason << (tall ? ", tall" : "");
        }
    }
}

TEST(TiledBitmap, AWalkPastWhatALevelKeepsShowsTheBitmapDecodedWholeThroughout)
{
    // Small clips keep few tiles: a walk there and back across the map
    // lets the tiles used longest ago go while it comes back over ones
    // still kept, at the bitmap and at the first two copies.
    const int width = 4200, height = 700;
    QTemporaryDir dir;
    const QString path = written(dir, QStringLiteral("walk.bmp"), bitmapFile(24, false, width, height));
    ASSERT_FALSE(path.isEmpty());
    PictureClipper whole, parts;
    ASSERT_TRUE(whole.loadFile(path));
    ASSERT_TRUE(parts.loadFile(path, 0));
    const QSize stretch(250, 83);
    for (const int shrink : {1, 2, 4}) {
        const QSize clip = stretch * 1.2 * shrink;
        std::vector<QPoint> walk;
        for (int x = 0; x + clip.width() <= width; x += 97)
            walk.push_back({x, (x / 3) % (height - clip.height())});
        for (int n = int(walk.size()) - 1; n >= 0; n -= 2)
            walk.push_back(
                {walk[std::size_t(n)].x() + 31, height - clip.height() - walk[std::size_t(n)].y()});
        walk.push_back(walk.front());
        for (const QPoint at : walk) {
            for (PictureClipper* c : {&whole, &parts})
                setClip(*c, QRect(at, clip), stretch);
            ASSERT_EQ(parts.clip(), whole.clip())
                << "shrunk " << 1.2 * shrink << " at " << at.x() << ", " << at.y();
        }
    }
}

TEST(TiledBitmap, AFileCutWhileShownGivesBlackWhereItsBytesAreGone)
{
    // 24-bit bottom-up: the file's second half holds the picture's top half.
    const int width = 1500, height = 1200;
    QTemporaryDir dir;
    const QString path = written(dir, QStringLiteral("cut.bmp"), bitmapFile(24, false, width, height));
    PictureClipper parts, whole;
    ASSERT_TRUE(parts.loadFile(path, 0));
    ASSERT_TRUE(whole.loadFile(path));
    ASSERT_TRUE(QFile::resize(path, 54 + qint64(width) * 3 * height / 2));
    // Enlarged from the bitmap itself, whose tiles are read only now.
    setClip(parts, {0, 0, 40, 30}, {80, 60});
    const QImage top = parts.clip();
    ASSERT_EQ(top.size(), QSize(80, 60));
    for (const QPoint p : {QPoint(0, 0), QPoint(79, 59), QPoint(40, 30)})
        EXPECT_EQ(top.pixel(p), qRgb(0, 0, 0)) << p.x() << ", " << p.y();
    // The bottom rows are still in the file and show as before.
    for (PictureClipper* c : {&parts, &whole})
        setClip(*c, {700, 1150, 40, 30}, {80, 60});
    EXPECT_EQ(parts.clip(), whole.clip());
    // Said once, so that the map does not go black without a word; the
    // bitmap decoded whole shows as it came in.
    EXPECT_EQ(parts.newFileTrouble(), BitmapFileTrouble::CutOff);
    EXPECT_EQ(parts.newFileTrouble(), std::nullopt);
    EXPECT_EQ(whole.newFileTrouble(), std::nullopt);
}

TEST(TiledBitmap, AFileWrittenToWhileShownIsToldOnceAndALoadStartsAfresh)
{
    QTemporaryDir dir;
    const QByteArray bytes = bitmapFile(24, false, 1100, 900);
    const QString path = written(dir, QStringLiteral("map.bmp"), bytes);
    PictureClipper parts;
    ASSERT_TRUE(parts.loadFile(path, 0));
    EXPECT_EQ(parts.newFileTrouble(), std::nullopt) << "nothing happened to the file";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(bytes.size() / 2);
        file.write(QByteArray(3000, '\x7f'));
        file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(parts.newFileTrouble(), BitmapFileTrouble::Changed);
    EXPECT_EQ(parts.newFileTrouble(), std::nullopt);
    ASSERT_TRUE(QFile::resize(path, bytes.size() - 5000));
    EXPECT_EQ(parts.newFileTrouble(), BitmapFileTrouble::CutOff) << "cut after it changed";
    ASSERT_TRUE(QFile::resize(path, bytes.size()));
    ASSERT_TRUE(parts.loadFile(path, 0));
    EXPECT_EQ(parts.newFileTrouble(), std::nullopt) << "the file as it is now came in";
}

TEST(TiledBitmap, AFileShorterThanItsHeaderSaysIsRefusedAsCutOff)
{
    QTemporaryDir dir;
    QByteArray bytes = bitmapFile(24, false, 1100, 900);
    bytes.chop(3000);
    const QString path = written(dir, QStringLiteral("short.bmp"), bytes);
    PictureClipper clipper;
    const PictureLoad load = clipper.loadFile(path, 0);
    ASSERT_FALSE(load);
    EXPECT_EQ(load.fault->kind, BmpFault::Kind::CutOff);
    EXPECT_FALSE(clipper.hasPicture());
}

TEST(TiledBitmap, AFailedLoadKeepsTheMapReadByPartsAndAPictureReplacesIt)
{
    QTemporaryDir dir;
    const QString path = written(dir, QStringLiteral("map.bmp"), bitmapFile(24, false, 1100, 900));
    QByteArray cut = bitmapFile(24, false, 1200, 900);
    cut.chop(1);
    const QString cutPath = written(dir, QStringLiteral("cut.bmp"), cut);
    PictureClipper clipper;
    ASSERT_TRUE(clipper.loadFile(path, 0));
    setClip(clipper, {100, 100, 300, 200}, {150, 100});
    const QImage before = clipper.clip();
    for (const QString& bad : {cutPath, dir.filePath(QStringLiteral("none.bmp"))}) {
        EXPECT_FALSE(clipper.loadFile(bad, 0));
        EXPECT_TRUE(clipper.readsByParts());
        EXPECT_EQ(clipper.width(), 1100);
        EXPECT_EQ(clipper.clip(), before) << "the map shown before stays";
    }
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::blue);
    clipper.setPicture(small);
    EXPECT_FALSE(clipper.readsByParts());
    EXPECT_EQ(clipper.width(), 40);
    setClip(clipper, {0, 0, 40, 30}, {40, 30});
    EXPECT_EQ(clipper.clip(), small);
}

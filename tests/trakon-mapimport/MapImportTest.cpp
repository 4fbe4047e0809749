// trakon-mapimport: calibrations of the demo map DETAIL2 (Amersfoort and the
// Veluwe, 1600 x 1200 pixels, longitude 5.30 to 6.00 east, latitude 52.08 to
// 52.40 north, the frame trakon-install gives it) written as another program
// writes them, imported and read back as the navigator reads them; then the
// map database indexes the imported map.

#include "tools/trakon-mapimport/MapImport.h"

#include "navigator/map/CornerFile.h"
#include "navigator/map/MapDatabase.h"
#include "platform/files/DosFileSystem.h"

#include "QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace mapimport;

namespace {

// Far below the grid step of 1/6000 degree, so an edge that is one step off fails.
constexpr double Near = 1e-9;
const QSize Detail2Size(1600, 1200);
// The order is top, bottom, left, right. On 1600 x 1200 pixels this makes 0.0004375 degrees of
// longitude and about 0.000267 of latitude to the pixel.
const map::MapEdges Detail2{52.40, 52.08, 5.30, 6.00};
// What the installer writes for DETAIL2, and what an import must give.
const QByteArray Detail2Corners = "Amersfoort\r\nBitmap \r\nKVL\r\n"
                                  "520480N0051800E, 0 , 1200\r\n"
                                  "522400N0060000E, 1600, 0\r\n\r\n";

// A fixture that cannot be opened comes back empty, so the failure shows only where its text is
// used.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(TRAKON_TEST_DATA "/mapimport/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing file reads as empty, which never equals the expected corner text, so comparing the
// contents also proves that the file was written.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a temporary prefix of its own, in which drive_c/KAARTEN is the folder that the
// DOS file view calls C:\KAARTEN. A test puts a calibration and a bitmap there, imports the
// calibration and looks at the result and at the files left behind.
class MapImport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/KAARTEN"))); }

    // Ends in a slash, because callers append the file name directly.
    QString folder() const { return prefix.path() + QStringLiteral("/drive_c/KAARTEN/"); }
    // Replaces a file that is there already. The file is closed on return, so an import that
    // follows sees all the bytes. A failed assertion leaves only this helper and not the test that
    // called it.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The picture is a single colour, because these tests look at its size and not at its pixels.
    // One byte to a pixel keeps the large bitmap small in memory.
    void putBitmap(const QString& name, QSize size = Detail2Size) const
    {
        QImage picture(size, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(255, 255, 255)});
        picture.fill(0);
        ASSERT_TRUE(picture.save(folder() + name, "BMP"));
    }
    // Leaves all options but the path at their defaults, so a corner file that is already there is
    // not overwritten. Tests that import twice to the same name have to remove it first.
    ImportResult import(const QString& calibration) const
    {
        ImportOptions options;
        options.calibrationPath = folder() + calibration;
        return importCalibration(options);
    }

    QTemporaryDir prefix;
};

TEST_F(MapImport, MapFileOfTheDemoMapGivesTheInstallersCornerFile)
{
    // The .map names "C:\Kaarten\Detail2.bmp": only the file name counts, in any case.
    put(QStringLiteral("DETAIL2.map"), fixture("DETAIL2.map"));
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    const ImportResult r = import(QStringLiteral("DETAIL2.map"));
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.cornerPath, folder() + QStringLiteral("DETAIL2.des"));
    // The comparison is byte for byte, line ends and title included. 520480N is 52 degrees and
    // 04.80 minutes, which is 52.08, at pixel row 1200; the other corner, 52 degrees 24.00 minutes
    // or 52.40, is at row 0.
    EXPECT_EQ(readAll(r.cornerPath), Detail2Corners);
    EXPECT_EQ(r.fit.points, 4);
    EXPECT_LT(r.fit.largestResidual, 1e-6);
    EXPECT_NEAR(r.edges.top, Detail2.top, Near);
    EXPECT_NEAR(r.edges.bottom, Detail2.bottom, Near);
    EXPECT_NEAR(r.edges.left, Detail2.left, Near);
    EXPECT_NEAR(r.edges.right, Detail2.right, Near);
}

TEST_F(MapImport, WorldFileOfEachSpellingGivesTheSameFrame)
{
    // The world file gives pixel centres; the corner file the bitmap's borders.
    for (const char* suffix : {"bpw", "bmpw", "wld"}) {
        // Each spelling gets a folder of its own, so no corner file from the round before is in
        // the way.
        SCOPED_TRACE(suffix);
        QTemporaryDir dir;
        const QString calibration = dir.filePath(QStringLiteral("Detail2.") + QLatin1String(suffix));
        QFile f(calibration);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The same contents serve all three names. The first pixel's centre is half a pixel inside
        // the border: 5.30 + 0.0004375 / 2 = 5.30021875.
        f.write(fixture("DETAIL2.bpw"));
        // Closing writes out what is still buffered, before the import opens the file by its path.
        f.close();
        QImage picture(Detail2Size, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(0, 0, 0)});
        picture.fill(0);
        ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Detail2.bmp")), "BMP"));

        ImportOptions options;
        options.calibrationPath = calibration;
        // A world file holds six numbers and no title, so the title for the corner file's first
        // line has to come from the options.
        options.title = QStringLiteral("Amersfoort");
        const ImportResult r = importCalibration(options);
        ASSERT_EQ(r.error, QString());
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("Detail2.des"))), Detail2Corners);
        EXPECT_LT(r.fit.largestResidual, 1e-6);
    }
}

TEST_F(MapImport, TheMapDatabaseIndexesTheImportedMap)
{
    put(QStringLiteral("DETAIL2.map"), fixture("DETAIL2.map"));
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    ASSERT_EQ(import(QStringLiteral("DETAIL2.map")).error, QString());

    // The prefix is the folder above drive_c, so the C: path below leads to the folder the import
    // wrote in.
    const platform::DosFileSystem files(prefix.path());
    const map::MapDatabaseBuild build =
        map::buildMapDatabase(files, QStringLiteral("C:\\KAARTEN"), QSize(1, 1));
    ASSERT_EQ(build.indexed, 1);
    QBuffer database;
    // The data must go in before the buffer is opened; QBuffer ignores setData on an open buffer.
    database.setData(build.records);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    // Amersfoort lies on the map.
    const auto found = map::findMapRecord(database, 52.156, 5.388);
    ASSERT_TRUE(found);
    // The record points to the corner file and not to the bitmap.
    EXPECT_EQ(found->path.trimmed(), "C:\\KAARTEN\\DETAIL2.des");
    EXPECT_NEAR(found->magnitudes.bottom, Detail2.bottom, Near);
    EXPECT_NEAR(found->magnitudes.right, Detail2.right, Near);
}

TEST_F(MapImport, PointsOffTheLinearFitAreMeasuredAndRefusedAboveTheThreshold)
{
    // Point03 sits at 1200, 900. Moved by d pixels, the fit spreads the
    // error over all four points: the largest residual is below d, and the
    // moved point is the worst.
    struct Row {
        const char* moved;
        bool accepted;
        const char* why;
    };
    // A least-squares line for each axis gives an idea of the sizes. With x at 0, 400, 1200 and
    // 1600, the third point keeps 1 - (1/4 + 400 x 400 / 1600000) = 0.65 of its shift: about 2
    // pixels of the 3, and 39 of the 60. The limit for acceptance has to lie between these.
    const Row rows[] = {
        {" 1203,  900", true, "three pixels, as a hand calibration clicks"},
        {" 1260,  900", false, "sixty pixels: another projection or a wrong point"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Read afresh in each round, so that the move of one row does not carry over into the
        // next.
        QByteArray text = fixture("DETAIL2.map");
        text.replace(" 1200,  900", row.moved);
        put(QStringLiteral("DETAIL2.map"), text);
        putBitmap(QStringLiteral("DETAIL2.bmp"));
        // The accepted row leaves a corner file behind. It would make the refused row look as if
        // it had written one.
        QFile::remove(folder() + QStringLiteral("DETAIL2.des"));
        const ImportResult r = import(QStringLiteral("DETAIL2.map"));
        // The fit is reported whether or not the map is accepted, so the user can see which point
        // to correct.
        EXPECT_EQ(r.fit.worstPoint, QStringLiteral("Point03"));
        EXPECT_GT(r.fit.largestResidual, 0.5);
        EXPECT_EQ(r.error.isEmpty(), row.accepted) << r.error.toStdString();
        EXPECT_EQ(QFile::exists(folder() + QStringLiteral("DETAIL2.des")), row.accepted);
        if (!row.accepted) {
            EXPECT_TRUE(r.error.contains(QStringLiteral("Point03"))) << r.error.toStdString();
        }
    }
}

TEST_F(MapImport, RefusesWhatACornerFileCannotHoldNamingItAndWritesNothing)
{
    struct Row {
        const char* from;
        const char* to;
        const char* message; // a part of the refusal
        const char* why;
    };
    // Each row damages one thing in a good calibration, and the refusal must name it. The changed
    // latitude, 52 degrees 19.2 minutes or 52.32, belongs to Point02: row 300 of 1200, a quarter
    // of the way down from 52.40 to 52.08.
    const Row rows[] = {
        {"Latitude/Longitude", "Transverse Mercator", "Transverse Mercator",
         "a projection without its setup (a scale factor of 0)"},
        {"OziExplorer Map Data File", "Some Other File", "not a .map", "not a calibration"},
        {"Point02,xy,  400", "Point02,xy,  4x0", "Point02", "a pixel that is no number"},
        {"  52, 19.2000,N", "  52, 61.2000,N", "Point02", "minutes of 60 or more"},
        {"  52, 19.2000,N", "  52, 19.2000,Q", "Point02", "no hemisphere letter"},
        {"IWH,Map Image Width/Height,1600,1200", "IWH,Map Image Width/Height,800,600", "800 x 600",
         "pixels counted on an image of another size"},
    };
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        QByteArray text = fixture("DETAIL2.map");
        // A replacement that finds nothing changes nothing and says nothing. This tells a changed
        // fixture apart from a refusal that failed to come.
        ASSERT_TRUE(text.contains(row.from));
        text.replace(row.from, row.to);
        put(QStringLiteral("DETAIL2.map"), text);
        const ImportResult r = import(QStringLiteral("DETAIL2.map"));
        EXPECT_TRUE(r.error.contains(QLatin1String(row.message))) << r.error.toStdString();
        // Since no row may write the file, nothing needs removing between rounds.
        EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("DETAIL2.des")));
    }
}

TEST_F(MapImport, AMapInAnotherDatumIsMovedOntoWgs84)
{
    // The same points read in the European 1950 datum: the map lies where
    // GDAL moves those positions, some 100 m south-west of the WGS 84 frame.
    QByteArray text = fixture("DETAIL2.map");
    // Only the first of the two names changes, the datum in which the points are to be read.
    text.replace("WGS 84,WGS 84", "European 1950,WGS 84");
    put(QStringLiteral("DETAIL2.map"), text);
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    const ImportResult r = import(QStringLiteral("DETAIL2.map"));
    ASSERT_EQ(r.error, QString());
    EXPECT_FALSE(r.warped) << "a datum shift keeps the bitmap as it is";
    // The shift is not quite the same all over the map, so the moved points no longer lie exactly
    // on a linear fit. The bound is therefore wider than the 1e-6 for the unmoved map.
    EXPECT_LT(r.fit.largestResidual, 0.05);
    // ED50 to WGS 84 near Amersfoort (GDAL, EPSG:4230 to 4326): about
    // -0.00077 degrees of latitude and -0.00127 of longitude.
    const double step = 1.0 / 6000;
    // The edges may be off by one grid step, about 0.00017 degrees. The shifts are some 4.6 steps
    // of latitude and 7.6 of longitude, so a map left unmoved, or moved the wrong way, still
    // fails.
    EXPECT_NEAR(r.edges.top, Detail2.top - 0.00077, step);
    EXPECT_NEAR(r.edges.bottom, Detail2.bottom - 0.00077, step);
    EXPECT_NEAR(r.edges.left, Detail2.left - 0.00127, step);
    EXPECT_NEAR(r.edges.right, Detail2.right - 0.00127, step);
    EXPECT_LT(r.edges.top, Detail2.top);
    EXPECT_LT(r.edges.left, Detail2.left);
}

TEST_F(MapImport, OnlyOnePointOrARotatedOrMeridianCrossingWorldFileIsRefused)
{
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    QByteArray text = fixture("DETAIL2.map");
    // The first 11 characters are the point's name and "xy,", as in "Point02,xy,". What follows
    // blanks its pixels, which takes the point out of the fit. Only Point01 is left, and one point
    // gives no scale.
    for (const char* point : {"Point02,xy,  400,  300", "Point03,xy, 1200,  900", "Point04,xy, 1600, 1200"})
        text.replace(point, QByteArray(point).left(11) + ",     ,     ");
    put(QStringLiteral("DETAIL2.map"), text);
    EXPECT_TRUE(import(QStringLiteral("DETAIL2.map")).error.contains(QStringLiteral("two different")));

    struct Row {
        const char* from;
        const char* to;
        const char* message;
        const char* why;
    };
    // The first value moves the map 5.5 degrees west: its left border comes to -0.2, and 0.70
    // degrees further the right one to 0.5. The second is far beyond the 180 degrees a longitude
    // can have.
    const Row rows[] = {
        {"5.30021875", "-0.19978125", "zero meridian", "a map from 0.2 west to 0.5 east"},
        {"5.30021875", "5302187.5", "not degrees", "a map in metres"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        QByteArray world = fixture("DETAIL2.bpw");
        ASSERT_TRUE(world.contains(row.from));
        world.replace(row.from, row.to);
        // The .map from the first part is still in the folder, but the path given to the import
        // decides which calibration is read.
        put(QStringLiteral("DETAIL2.bpw"), world);
        const ImportResult r = import(QStringLiteral("DETAIL2.bpw"));
        EXPECT_TRUE(r.error.contains(QLatin1String(row.message))) << r.error.toStdString();
        EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("DETAIL2.des")));
    }
}

TEST_F(MapImport, ARotatedWorldFileIsWarpedAndTwoPointsSayTheyCannotShowARotation)
{
    // Two degrees: the bottom corners lie 27 pixels east of the top ones.
    // The corner file cannot hold that; the warp makes a north-up bitmap.
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    QByteArray world = fixture("DETAIL2.bpw");
    // The two zeros are the turn terms of a world file. The second adds longitude for each row
    // down: 1200 rows of 0.00001 make 0.012 degrees, and divided by 0.0004375 that is 27 pixels.
    world.replace("\r\n0\r\n0\r\n", "\r\n0\r\n0.00001\r\n");
    put(QStringLiteral("DETAIL2.bpw"), world);
    const ImportResult rotated = import(QStringLiteral("DETAIL2.bpw"));
    ASSERT_EQ(rotated.error, QString());
    // Also catches a replacement that found nothing, since the unturned map needs no warp.
    ASSERT_TRUE(rotated.warped);
    // The warped map gets a name of its own, with a W, so the name of the source bitmap stays free
    // for the second import below.
    EXPECT_EQ(rotated.cornerPath, folder() + QStringLiteral("DETAIL2W.des"));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("DETAIL2.des")));
    // The largest north-up box inside the turned frame: narrower than the frame by the turn.
    EXPECT_GT(rotated.edges.left, Detail2.left);
    // The term for the rows also counts over the half pixel from the first centre to the border,
    // so the top right corner lies at 5.999995 and the box ends just short of 6.00.
    EXPECT_LT(rotated.edges.right, Detail2.right);

    // Leaves Point01 and Point04, two opposite corners. They settle scale and offset on both axes
    // without any residual, so a turned map would look as good as a straight one; the import
    // accepts them but has to say so.
    QByteArray text = fixture("DETAIL2.map");
    for (const char* point : {"Point02,xy,  400,  300", "Point03,xy, 1200,  900"})
        text.replace(point, QByteArray(point).left(11) + ",     ,     ");
    put(QStringLiteral("DETAIL2.map"), text);
    const ImportResult two = import(QStringLiteral("DETAIL2.map"));
    ASSERT_EQ(two.error, QString());
    EXPECT_EQ(two.fit.points, 2);
    EXPECT_TRUE(two.notice.contains(QStringLiteral("two points cannot show a rotation")))
        << two.notice.toStdString();
}

TEST_F(MapImport, AFifoGivenAsTheCalibrationOrInThePlaceOfItsBitmapIsRefusedAtOnce)
{
    // Reading either would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((folder() + QStringLiteral("PIPE.map")).toUtf8().constData(), 0600), 0);
    EXPECT_TRUE(import(QStringLiteral("PIPE.map")).error.contains(QStringLiteral("is not a regular file")));
    put(QStringLiteral("DETAIL2.map"), fixture("DETAIL2.map"));
    // This time the calibration can be read, and the pipe is met only when its bitmap is looked
    // up. The test puts no real bitmap, so nothing else has that name.
    ASSERT_EQ(mkfifo((folder() + QStringLiteral("DETAIL2.bmp")).toUtf8().constData(), 0600), 0);
    const ImportResult r = import(QStringLiteral("DETAIL2.map"));
    EXPECT_TRUE(r.error.contains(QStringLiteral("DETAIL2.bmp is not a regular file")))
        << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("DETAIL2.des")));
}

TEST_F(MapImport, AnImageSizeNoImageCanHaveIsLeftAside)
{
    // A damaged IWH line: the fit counts on the bitmap's own size.
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    // One width too large for a 32-bit int, one height that is a number but far out of range, and
    // one below zero. A possible size that differs from the bitmap, such as 800 x 600, is refused
    // instead.
    for (const char* size : {"19960100000,1200", "1600,1e300", "1600,-1200"}) {
        SCOPED_TRACE(size);
        QByteArray text = fixture("DETAIL2.map");
        text.replace("IWH,Map Image Width/Height,1600,1200",
                     QByteArray("IWH,Map Image Width/Height,") + size);
        // Without this the second round would find the corner file of the first and be refused for
        // that.
        QFile::remove(folder() + QStringLiteral("DETAIL2.des"));
        put(QStringLiteral("DETAIL2.map"), text);
        const ImportResult r = import(QStringLiteral("DETAIL2.map"));
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.bitmapSize, QSize(1600, 1200));
    }
}

TEST_F(MapImport, SouthernAndWesternMapsKeepTheirSigns)
{
    // The fixture's points mirrored into the south-west.
    QByteArray text = fixture("DETAIL2.map");
    // Point01, at 52.40 north and 5.30 east, becomes 52.40 south and 5.30 west. That is the bottom
    // right corner of the mirrored map, so its pixel has to go from 0, 0 to 1600, 1200 in the two
    // steps below.
    text.replace(",N,", ",S,").replace(",E,", ",W,");
    // North is now at the larger pixel y; flip the rows so north stays up.
    text.replace("    0,    0,in", "    0, 1200,in").replace("  400,  300,in", "  400,  900,in");
    // Each replacement matches a whole pixel pair, and no pair written by one is searched for by a
    // later one in the same group. Keep that so when changing them, or a point is moved twice.
    text.replace(" 1200,  900,in", " 1200,  300,in").replace(" 1600, 1200,in", " 1600,    0,in");
    // ... and the columns, so east stays right.
    text.replace("    0, 1200,in", " 1600, 1200,in")
        .replace("  400,  900,in", " 1200,  900,in")
        .replace(" 1200,  300,in", "  400,  300,in")
        .replace(" 1600,    0,in", "    0,    0,in");
    put(QStringLiteral("DETAIL2.map"), text);
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    const ImportResult r = import(QStringLiteral("DETAIL2.map"));
    ASSERT_EQ(r.error, QString());
    // In the south the smaller number is the northern edge, so top and bottom change places as
    // well as sign; left and right do the same in the west.
    EXPECT_NEAR(r.edges.top, -52.08, Near);
    EXPECT_NEAR(r.edges.bottom, -52.40, Near);
    EXPECT_NEAR(r.edges.left, -6.00, Near);
    EXPECT_NEAR(r.edges.right, -5.30, Near);
}

TEST_F(MapImport, TheToolKeepsACornerFileThatIsThereUnlessForced)
{
    put(QStringLiteral("DETAIL2.map"), fixture("DETAIL2.map"));
    putBitmap(QStringLiteral("DETAIL2.bmp"));
    put(QStringLiteral("DETAIL2.des"), "my own calibration\r\n");
    // Runs the built program itself, because its exit codes and messages can only be seen from
    // outside.
    const QString tool = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-mapimport");
    // The calibration goes last, after the options. Both outputs are joined, so the checks do not
    // depend on which of them a message went to.
    const auto run = [&](QStringList args) {
        QProcess p;
        p.start(tool, args << folder() + QStringLiteral("DETAIL2.map"));
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair(p.exitCode(),
                         QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput()));
    };
    auto [code, output] = run({});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(output.contains(QStringLiteral("--force"))) << output.toStdString();
    // A refused run has to leave the user's file exactly as it was, not merely in place.
    EXPECT_EQ(readAll(folder() + QStringLiteral("DETAIL2.des")), "my own calibration\r\n");

    std::tie(code, output) = run({QStringLiteral("--force")});
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("largest residual 0.00 pixels"))) << output.toStdString();
    EXPECT_EQ(readAll(folder() + QStringLiteral("DETAIL2.des")), Detail2Corners);

    // The corner file is there and --force is not given, so a run that got as far as the import
    // would end with 1. The 2 shows that a wrong option value is reported before that.
    std::tie(code, output) = run({QStringLiteral("--max-residual"), QStringLiteral("many")});
    EXPECT_EQ(code, 2);
}

} // namespace

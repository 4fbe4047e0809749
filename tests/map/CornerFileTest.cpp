/*
 * Checks the text file that ties a map bitmap to the globe, in both directions. Reading takes a
 * title, two further lines and two reference points with their pixels, carries the points out to
 * the bitmap's borders and gives signed edges, letters and labels, or a fault that names the line.
 * Writing takes unsigned edges with their letters and gives the same text, or nothing when a value
 * does not fit the digits. The reader's tests build their input mostly with file(), and further
 * tests feed written files back into the reader, so a change of the format has to be made on both
 * sides.
 */
#include "navigator/map/CornerFile.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace map;

namespace {

// In degrees. The last digit of a coordinate is worth 1 / 6000 of a degree, about 0.00017, so this
// margin forgives binary rounding but not a wrong digit.
constexpr double Near = 1e-9;

// line4 has to bring its own line end, as it is joined straight to line5. The line end added last
// makes the empty line with which the writer also closes its files.
QByteArray file(const char* line4, const char* line5, const char* title = "Demo\r\n")
{
    return QByteArray(title) + "Bitmap \r\nKVL\r\n" + line4 + line5 + "\r\n";
}

} // namespace

TEST(CornerFileReader, CalibratedFileGivesTheReferenceCornersAsEdges)
{
    // The points lie at (0, 480) and (640, 0), the very corners of the 640 x 480 bitmap, so the
    // edges are the coordinates themselves with nothing to extrapolate.
    const auto r =
        readCornerFile(file("524737N0045210E, 0 , 480\r\n", "531000N0060000E, 640, 0\r\n"), 640, 480);
    ASSERT_TRUE(r.complete);
    // 524737 is 52 degrees and 47.37 minutes. The four digits are hundredths of a minute, 6000 to
    // a degree: 52 + 4737 / 6000 = 52.7895.
    EXPECT_NEAR(r.edges.bottom, 52.7895, Near);
    EXPECT_NEAR(r.edges.left, 4 + 5210 / 6000.0, Near);
    EXPECT_NEAR(r.edges.top, 53 + 1000 / 6000.0, Near);
    EXPECT_NEAR(r.edges.right, 6.0, Near);
    EXPECT_EQ(r.nsText, "N");
    EXPECT_EQ(r.ewText, "E");
    // The title comes without its line end, while line2 keeps both its blank and its CR LF.
    EXPECT_EQ(r.title, "Demo");
    EXPECT_EQ(r.line2, "Bitmap \r\n");
    EXPECT_EQ(r.labels.bottomLeft, QString::fromUtf8("52°4737'N, 004°5210'E"));
    EXPECT_EQ(r.labels.topRight, QString::fromUtf8("53°1000'N, 006°0000'E"));
    EXPECT_EQ(r.labels.bottomRight, QString::fromUtf8("52°4737'N, 006°0000'E"));
    EXPECT_EQ(r.labels.topLeft, QString::fromUtf8("53°1000'N, 004°5210'E"));
    EXPECT_EQ(r.xA, 0);
    EXPECT_EQ(r.yA, 480);
    EXPECT_EQ(r.xB, 640);
    EXPECT_EQ(r.yB, 0);
}

TEST(CornerFileReader, HemisphereLettersGiveSignsAndTheUpperPointDecidesNorthOrSouth)
{
    struct Row {
        const char* reason;
        const char* line4;
        const char* line5;
        MapEdges expected;
        const char* ns;
        const char* ew;
    };
    const Row rows[] = {
        {"southern map: the upper point has the smaller magnitude",
         "340000S0180000E, 0 , 480\r\n",
         "331000S0190000E, 640, 0\r\n",
         {-(33 + 1000 / 6000.0), -34.0, 18.0, 19.0},
         "S",
         "E"},
        {"western map: the right point has the smaller magnitude",
         "510000N0750000W, 0 , 480\r\n",
         "520000N0740000W, 640, 0\r\n",
         {52.0, 51.0, -75.0, -74.0},
         "N",
         "W"},
        {"a map across the zero meridian keeps each point's own letter",
         "510000N0010000W, 0 , 480\r\n",
         "520000N0010000E, 640, 0\r\n",
         {52.0, 51.0, -1.0, 1.0},
         "N",
         "W"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto r = readCornerFile(file(row.line4, row.line5), 640, 480);
        ASSERT_TRUE(r.complete);
        EXPECT_NEAR(r.edges.top, row.expected.top, Near);
        EXPECT_NEAR(r.edges.bottom, row.expected.bottom, Near);
        EXPECT_NEAR(r.edges.left, row.expected.left, Near);
        EXPECT_NEAR(r.edges.right, row.expected.right, Near);
        EXPECT_EQ(r.nsText, row.ns);
        EXPECT_EQ(r.ewText, row.ew);
        // Holds south of the equator too because the edges are signed: 33 degrees 10 minutes south
        // is -33.17, which is above -34.
        EXPECT_GT(r.edges.top, r.edges.bottom);
    }
}

TEST(CornerFileReader, InnerReferencePointsAreExtrapolatedToTheBitmapBorders)
{
    struct Row {
        const char* reason;
        const char* line4;
        const char* line5;
        int width, height;
        MapEdges expected;
    };
    // In the first row 800 pixels span one degree across, so 100 pixels to the left of x 100 give
    // 4 - 100 / 800 = 3.875 and the 100 to the right of x 900 give 5.125. Down the bitmap 600
    // pixels span a degree. In the row with huge pixels the spread is 2147483647 + 100, more than
    // an int holds. Where both points share an x there is no spread to divide by, and the
    // latitudes are then taken unchanged as well.
    const Row rows[] = {
        {"points inside the bitmap: every edge moves outwards",
         "520000N0040000E, 100, 700\r\n",
         "530000N0050000E, 900, 100\r\n",
         1000,
         800,
         {53 + 100 / 600.0, 52 - 100 / 600.0, 3.875, 5.125}},
        {"blanks around and inside the pixel numbers are ignored",
         "520000N0040000E ,  1 00 , 7 00 \r\n",
         "530000N0050000E, 9 0 0,1 00\r\n",
         1000,
         800,
         {53 + 100 / 600.0, 52 - 100 / 600.0, 3.875, 5.125}},
        {"no pixel fields: the reference points are the corners",
         "520000N0040000E\r\n",
         "530000N0050000E\r\n",
         1000,
         800,
         {53, 52, 4, 5}},
        {"both points share an x: the reference points are the corners",
         "520000N0040000E, 100, 700\r\n",
         "530000N0050000E, 100, 100\r\n",
         1000,
         800,
         {53, 52, 4, 5}},
        {"pixels as far apart as an int reaches: the spread is counted whole",
         "520000N0040000E, 0 , 2147483647\r\n",
         "530000N0050000E, 1000, -100\r\n",
         1000,
         800,
         {53 - 100 / 2147483747.0, 52 + 2147482847 / 2147483747.0, 4, 5}},
        {"text between the longitude letter and the comma is skipped",
         "520000N0040000E pixel:, 0 , 800\r\n",
         "530000N0050000E;x, 1000, 0\r\n",
         1000,
         800,
         {53, 52, 4, 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto r = readCornerFile(file(row.line4, row.line5), row.width, row.height);
        ASSERT_TRUE(r.complete);
        EXPECT_NEAR(r.edges.top, row.expected.top, Near);
        EXPECT_NEAR(r.edges.bottom, row.expected.bottom, Near);
        EXPECT_NEAR(r.edges.left, row.expected.left, Near);
        EXPECT_NEAR(r.edges.right, row.expected.right, Near);
    }
}

TEST(CornerFileReader, AFileThatGivesNoValidFrameIsRefusedNamingTheLine)
{
    using Kind = CornerFault::Kind;
    // The fault's line is 4 or 5 when one line is to blame and 0 when each line reads well but the
    // two do not fit together. Its text quotes the coordinate up to and including its letter, and
    // is empty where there is nothing to quote.
    struct Row {
        const char* reason;
        QByteArray bytes;
        CornerFault fault;
    };
    // Two lines that are valid together. Most rows swap one of them for a bad line, so the fault
    // can come from just that place.
    const QByteArray goodA = "520000N0040000E, 0 , 480\r\n";
    const QByteArray goodB = "530000N0050000E, 640, 0\r\n";
    // The noise needs its length of 20 because it holds zero bytes. CR and LF both end lines in
    // it, so its fourth line starts with IHDR and has no N or S. In the last row one pixel is
    // worth 0.983 degrees, and the top edge, one pixel above the upper point, comes to 90.97.
    const Row rows[] = {
        {"an empty file", "", {Kind::MissingLine, 4, {}}},
        {"three lines only", "Demo\r\nBitmap \r\nKVL\r\n", {Kind::MissingLine, 4, {}}},
        {"four lines only", "Demo\r\nBitmap \r\nKVL\r\n" + goodA, {Kind::MissingLine, 5, {}}},
        {"binary noise",
         QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x80", 20),
         {Kind::NoLatitude, 4, {}}},
        {"no hemisphere letter in the lower line",
         file("5200000040000, 0 , 480\r\n", goodB),
         {Kind::NoLatitude, 4, {}}},
        {"letters count in upper case only",
         file(goodA, "530000n0050000e, 640, 0\r\n"),
         {Kind::NoLatitude, 5, {}}},
        {"no longitude letter", file(goodA, "530000N0050000, 640, 0\r\n"), {Kind::NoLongitude, 5, {}}},
        {"a letter among the degree digits",
         file(goodA, "5X0000N0050000E, 640, 0\r\n"),
         {Kind::NotDigits, 5, "5X0000N"}},
        {"junk in the minutes that the old reading stopped at",
         file("520047X7N0040000E, 0 , 480\r\n", goodB),
         {Kind::NotDigits, 4, "520047X7N"}},
        {"a blank before the degrees",
         file(" 520000N0040000E, 0 , 480\r\n", goodB),
         {Kind::NotDigits, 4, " 520000N"}},
        {"a decimal comma in the minutes",
         file("5247,37N0040000E, 0 , 480\r\n", goodB),
         {Kind::NotDigits, 4, "5247,37N"}},
        {"99.99 minutes", file("529999N0040000E, 0 , 480\r\n", goodB), {Kind::MinutesAbove59, 4, "529999N"}},
        {"latitude above 90",
         file(goodA, "950000N0050000E, 640, 0\r\n"),
         {Kind::LatitudeAbove90, 5, "950000N"}},
        {"90 degrees and some minutes",
         file(goodA, "900100N0050000E, 640, 0\r\n"),
         {Kind::LatitudeAbove90, 5, "900100N"}},
        {"longitude above 180",
         file("520000N1810000E, 0 , 480\r\n", goodB),
         {Kind::LongitudeAbove180, 4, "1810000E"}},
        {"the upper point south of the lower one",
         file("530000N0040000E, 0 , 480\r\n", QByteArray(goodB).replace("53", "52")),
         {Kind::TopNotAboveBottom, 0, {}}},
        {"equal latitudes: no extent",
         file(goodA, "520000N0050000E, 640, 0\r\n"),
         {Kind::TopNotAboveBottom, 0, {}}},
        {"the right point west of the left one",
         file("520000N0060000E, 0 , 480\r\n", goodB),
         {Kind::RightNotEastOfLeft, 0, {}}},
        {"across the date line",
         file("520000N1700000E, 0 , 480\r\n", "530000N1700000W, 640, 0\r\n"),
         {Kind::RightNotEastOfLeft, 0, {}}},
        {"inner points extrapolated past the pole (1.7e20 and 255 degrees came so)",
         file("890000N0040000E, 0 , 2\r\n", "895900N0050000E, 640, 1\r\n"),
         {Kind::BeyondTheGlobe, 0, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto r = readCornerFile(row.bytes, 640, 480);
        EXPECT_FALSE(r.complete);
        ASSERT_TRUE(r.fault.has_value());
        EXPECT_EQ(int(r.fault->kind), int(row.fault.kind));
        EXPECT_EQ(r.fault->line, row.fault.line);
        EXPECT_EQ(r.fault->text, row.fault.text);
        // A refused file leaves the letters and labels empty, even where one of its lines could be
        // read, so a caller cannot show half a frame.
        EXPECT_TRUE(r.nsText.isEmpty());
        EXPECT_TRUE(r.labels.bottomLeft.isEmpty());
    }
}

TEST(CornerFileReader, TheChecksPassEveryFileCalibrationCanWrite)
{
    // The extremes the writer holds: the poles, the date line, the zero
    // meridian and the equator as edges, minutes 59.99, no minutes at all.
    struct Row {
        const char* reason;
        const char* line4;
        const char* line5;
    };
    // Exactly 90 and 180 degrees pass here, while 900100N is refused in the test above: the limits
    // themselves are allowed. The degrees can also stand without minutes, as in 52N004E.
    const Row rows[] = {
        {"from the south pole to the north pole", "900000S1800000W, 0 , 480\r\n",
         "900000N1800000E, 640, 0\r\n"},
        {"on the equator and the zero meridian", "000000N0000000E, 0 , 480\r\n",
         "000100N0000100E, 640, 0\r\n"},
        {"59.99 minutes", "525999N0045999E, 0 , 480\r\n", "535999N0055999E, 640, 0\r\n"},
        {"degrees without minutes", "52N004E, 0 , 480\r\n", "53N005E, 640, 0\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto r = readCornerFile(file(row.line4, row.line5), 640, 480);
        EXPECT_TRUE(r.complete);
        EXPECT_FALSE(r.fault.has_value());
    }
    // The bottom edge is 0.01 degree below each of these, so the last one ends exactly on the
    // equator. A lower start would make it negative, which the writer refuses.
    for (const double top : {90.0, 53.999, 0.01}) {
        const auto written =
            writeCornerFile({QStringLiteral("T"), {top, top - 0.01, 179.5, 180}, u'N', u'E', 64, 48});
        // An empty result has no bytes to read back, so the test must stop here before the
        // optional is opened.
        ASSERT_TRUE(written.has_value());
        EXPECT_TRUE(readCornerFile(*written, 64, 48).complete) << top;
    }
}

TEST(CornerFileReader, LinesSplitAtLineFeedsAndTheTitleLosesItsLineEnd)
{
    struct Row {
        const char* reason;
        QByteArray bytes;
        QString title;
        int yB;
    };
    // The reader takes two characters off the end of the fifth line: without a line end, 120
    // becomes 1, and the file still reads as complete. A title line loses its line end from three
    // characters on, so Abc is cut and Ab keeps its CR LF.
    const Row rows[] = {
        {"a title of three characters loses its CR LF",
         file("520000N0040000E, 0 , 480\r\n", "530000N0050000E, 640, 0\r\n", "Abc\r\n"), "Abc", 0},
        {"a title of two characters keeps its CR LF",
         file("520000N0040000E, 0 , 480\r\n", "530000N0050000E, 640, 0\r\n", "Ab\r\n"), "Ab\r\n", 0},
        {"lines ending in LF alone read as with CR LF",
         "Map A\nBitmap \nKVL\n520000N0040000E, 0 , 480\n530000N0050000E, 640, 120\n", "Map A", 120},
        {"lines ending in CR alone read as with CR LF",
         "Map A\rBitmap \rKVL\r520000N0040000E, 0 , 480\r530000N0050000E, 640, 120\r", "Map A", 120},
        {"line ends mixed in one file",
         "Map A\r\nBitmap \nKVL\r520000N0040000E, 0 , 480\n530000N0050000E, 640, 120\r\n", "Map A", 120},
        {"a fifth line ending the file without CR LF loses its last two characters",
         "Map A\r\nBitmap \r\nKVL\r\n520000N0040000E, 0 , 480\r\n530000N0050000E, 640, 120", "Map A", 1},
        {"lines past the fifth are not read",
         "Map A\r\nBitmap \r\nKVL\r\n520000N0040000E, 0 , 480\r\n530000N0050000E, 640, 120\r\nnoise, 9, "
         "9\r\n",
         "Map A", 120},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto r = readCornerFile(row.bytes, 640, 480);
        EXPECT_EQ(r.title, row.title);
        EXPECT_EQ(r.yB, row.yB);
        EXPECT_TRUE(r.complete);
    }
}

TEST(CornerFileReader, EveryLineEndGivesTheFileCalibrationWrote)
{
    // A demo map saved by an editor that writes LF or CR: the same frame,
    // title and stored lines as with calibration's CR LF.
    const QByteArray crlf =
        file("514800N0034800E, 0 , 480\r\n", "532000N0050480E, 640, 0\r\n", "Demo map\r\n");
    const auto expected = readCornerFile(crlf, 640, 480);
    ASSERT_TRUE(expected.complete);
    EXPECT_NEAR(expected.edges.bottom, 51.8, Near);
    for (const char* end : {"\n", "\r"}) {
        // One side is a QByteArray, so the texts are compared; two plain char pointers would
        // compare their addresses.
        SCOPED_TRACE(end == QByteArray("\n") ? "LF" : "CR");
        const auto r = readCornerFile(QByteArray(crlf).replace("\r\n", end), 640, 480);
        ASSERT_TRUE(r.complete);
        // Compared exactly, without a margin: the same digits go through the same arithmetic, so
        // the edges must be equal to the last bit.
        EXPECT_EQ(r.edges.bottom, expected.edges.bottom);
        EXPECT_EQ(r.edges.top, expected.edges.top);
        EXPECT_EQ(r.edges.left, expected.edges.left);
        EXPECT_EQ(r.edges.right, expected.edges.right);
        EXPECT_EQ(r.title, "Demo map");
        // The stored lines end in CR LF even though the file here has a single LF or CR, so code
        // that uses them sees one form.
        EXPECT_EQ(r.line1, "Demo map\r\n");
        EXPECT_EQ(r.line3, "KVL\r\n");
        EXPECT_EQ(r.labels.bottomLeft, expected.labels.bottomLeft);
    }
}

TEST(CornerFileReader, TheReferenceLettersAreKeptPerEdge)
{
    const auto r =
        readCornerFile(file("340000S0180000E, 0 , 480\r\n", "331000S0190000E, 640, 0\r\n"), 640, 480);
    EXPECT_EQ(r.topLetter, u'S');
    EXPECT_EQ(r.bottomLetter, u'S');
    EXPECT_EQ(r.leftLetter, u'E');
    EXPECT_EQ(r.rightLetter, u'E');
    EXPECT_EQ(r.latitudeB, "331000S");
    EXPECT_EQ(r.longitudeA, "0180000E");
}

TEST(CornerFileWriter, CoordinatesAreDegreesAndTheNearestHundredthsOfMinutes)
{
    struct Row {
        const char* reason;
        double value;
        // Picks the function below: latitudes have two digits for the degrees, longitudes three,
        // both followed by four for the minutes.
        bool latitude;
        const char* expected;
    };
    // The value is rounded to whole hundredths of a minute before it is split. 4 degrees 59.996
    // minutes is 5999.6 hundredths, which rounds to 6000 and has to carry into 5 degrees, as 6000
    // is no valid minute field. Likewise 52.7895 - 52 gives slightly less than 4737 in binary, and
    // cutting instead of rounding would write 4736.
    const Row rows[] = {
        {"47.37 minutes, although 52.7895 - 52 falls short of 0.7895 in binary", 52.7895, true, "524737"},
        {"33.8 degrees", 33.8, true, "334800"},
        {"longitude degrees take three digits", 4 + 5210 / 6000.0, false, "0045210"},
        {"0.8 degrees are 4800", 0.8, true, "004800"},
        {"0.08 degrees are 0480, padded to four digits", 0.08, true, "000480"},
        {"3.80 minutes are written 0380", 52 + 3.8 / 60, true, "520380"},
        {"0.35 degrees stay 2100 although 0.35 x 6000 falls short in binary", 5.35, false, "0052100"},
        {"the nearest hundredth, not a cut one", 52 + 0.99999 / 6000, true, "520001"},
        {"an edge at 04.7999' is 04.80', not 04.79'", 52 + 4.7999 / 60, true, "520480"},
        {"under half a hundredth rounds down", 52 + 4.794 / 60, true, "520479"},
        {"a value under a whole degree by less than half a hundredth is the next degree", 4 + 59.996 / 60,
         false, "0050000"},
        {"whole degrees", 53.0, true, "530000"},
        {"a large longitude", 179.5, false, "1793000"},
        {"a hair under a whole degree carries into the degrees, not minute 60", std::nextafter(4.0, 0.0),
         false, "0040000"},
        {"the same for a latitude", std::nextafter(52.0, 0.0), true, "520000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto t = row.latitude ? latitudeText(row.value) : longitudeText(row.value);
        // Must hold before the text is taken out of the optional in the next line.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, row.expected);
    }
}

TEST(CornerFileWriter, ValuesTheFormatCannotHoldAreRefused)
{
    // The text has no sign: the hemisphere is a letter given apart, so a negative value cannot be
    // written.
    EXPECT_FALSE(latitudeText(-0.5).has_value()) << "across the equator";
    EXPECT_FALSE(longitudeText(-1.0).has_value()) << "across the zero meridian";
    EXPECT_FALSE(latitudeText(100.0).has_value()) << "three degree digits";
    EXPECT_FALSE(longitudeText(1000.0).has_value()) << "four degree digits";
    // Comparisons with NaN are false, so a check that just refuses values below or above a limit
    // would let it through. It has to be refused explicitly or by asking whether the value is
    // inside the range.
    EXPECT_FALSE(latitudeText(std::nan("")).has_value());
    // One edge that does not fit, here the bottom at -0.1, is enough to refuse the file as a
    // whole.
    CornerFileContent c{"Bad", {53, -0.1, 4, 5}, u'N', u'E', 640, 480};
    EXPECT_FALSE(writeCornerFile(c).has_value());
}

TEST(CornerFileWriter, CalibrationExampleGivesTheExactFile)
{
    // Pixel (100, 400) at 52,0 / 4,0 and (600, 100) at 53,0 / 5,0 on a 640 x 480 clip.
    const double x1 = 100, y1 = 400, x2 = 600, y2 = 100, lat1 = 52, lon1 = 4, lat2 = 53, lon2 = 5;
    const double W = 640, H = 480;
    MapEdges m;
    // 500 pixels span one degree across: left is 4 - 100 / 500 = 3.8 and right 5 + 40 / 500 =
    // 5.08, written as 0034800 and 0050480.
    m.left = lon1 - (lon2 - lon1) * x1 / (x2 - x1);
    m.right = lon2 + (lon2 - lon1) * (W - x2) / (x2 - x1);
    // y2 - y1 is -300, as rows count downwards and latitudes upwards. Top is 52 + 400 / 300 =
    // 53.3333, written 532000, and bottom is 53 - 380 / 300 = 51.7333, written 514400.
    m.top = lat1 - (lat2 - lat1) * y1 / (y2 - y1);
    m.bottom = lat2 + (lat2 - lat1) * (H - y2) / (y2 - y1);
    const auto bytes = writeCornerFile({"Testkaart", m, u'N', u'E', 640, 480});
    ASSERT_TRUE(bytes.has_value());
    // The writer puts its two points on the corners of the bitmap: lower left at (0, height),
    // upper right at (width, 0).
    EXPECT_EQ(*bytes, QByteArray("Testkaart\r\nBitmap \r\nKVL\r\n514400N0034800E, 0 , 480\r\n"
                                 "532000N0050480E, 640, 0\r\n\r\n"));
}

TEST(CornerFileWriter, WrittenFilesReadBackToTheSameFrame)
{
    struct Row {
        const char* reason;
        CornerFileContent content;
    };
    const Row rows[] = {
        {"a Dutch map", {"Utrecht", {52.43, 52.03, 4.70, 5.35}, u'N', u'E', 8000, 6000}},
        {"a southern map", {"Kaapstad", {33.80, 34.20, 18.30, 18.70}, u'S', u'E', 1024, 768}},
        {"a Latin-1 title", {QString::fromUtf8("Zürich"), {47.5, 47.3, 8.4, 8.7}, u'N', u'E', 640, 480}},
        {"line ends in a title stay on line 1",
         {QStringLiteral("Kaart\r\nvan\rde\nstad"), {52.43, 52.03, 4.70, 5.35}, u'N', u'E', 640, 480}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto bytes = writeCornerFile(row.content);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(bytes->endsWith("\r\n\r\n"));
        const auto r = readCornerFile(*bytes, row.content.width, row.content.height);
        ASSERT_TRUE(r.complete);
        // The writer takes magnitudes and a letter, the reader gives signed degrees. So the
        // southern row has its smaller number, 33.80, at the top and comes back as -33.80. The
        // longitudes need no sign, since each row here is east.
        const double sign = row.content.ns == u'S' ? -1 : 1;
        // Only truncation to a hundredth of a minute separates the two.
        constexpr double Hundredth = 1.0 / 6000 / 100 + 1e-12;
        // The margin is 1 / 600000 of a degree, a hundredth of the file's own step of 1 / 6000.
        // The edges in the table are therefore whole steps, such as 0.43 degrees = 2580; a new row
        // with a value between two steps would fail.
        EXPECT_NEAR(r.edges.top, sign * row.content.magnitudes.top, Hundredth);
        EXPECT_NEAR(r.edges.bottom, sign * row.content.magnitudes.bottom, Hundredth);
        EXPECT_NEAR(r.edges.left, row.content.magnitudes.left, Hundredth);
        EXPECT_NEAR(r.edges.right, row.content.magnitudes.right, Hundredth);
        EXPECT_EQ(r.title, QString(row.content.title).replace(u'\r', u' ').replace(u'\n', u' '));
        EXPECT_EQ(r.xB, row.content.width);
        EXPECT_EQ(r.yA, row.content.height);
    }
}

TEST(CornerLabelsOfEdges, TheLoadersFormFromAFramesEdges)
{
    // The frame the calibrated file above gives: the same labels as its reader shows.
    const auto r =
        readCornerFile(file("524737N0045210E, 0 , 480\r\n", "531000N0060000E, 640, 0\r\n"), 640, 480);
    ASSERT_TRUE(r.complete);
    // The reader's edges are positive here, so they can be passed on as they are. The southern and
    // western frames below are given as magnitudes with their letters.
    const CornerLabels fromEdges = edgeCornerLabels({r.edges, u'N', u'N', u'E', u'E'});
    EXPECT_EQ(fromEdges.bottomLeft, r.labels.bottomLeft);
    EXPECT_EQ(fromEdges.topLeft, r.labels.topLeft);
    EXPECT_EQ(fromEdges.bottomRight, r.labels.bottomRight);
    EXPECT_EQ(fromEdges.topRight, r.labels.topRight);

    const CornerLabels south = edgeCornerLabels({{34.0, 34.5, 18.7, 19.0}, u'S', u'S', u'E', u'E'});
    // The larger magnitude is the bottom edge in the south: 34.5 becomes 34 degrees 30.00 minutes,
    // and 18.7 becomes 18 degrees 42.00.
    EXPECT_EQ(south.bottomLeft, QString::fromUtf8("34°3000'S, 018°4200'E"));
    EXPECT_EQ(south.topRight, QString::fromUtf8("34°0000'S, 019°0000'E"));
    const CornerLabels west = edgeCornerLabels({{52.12, 52.0, 177.5, 180.0}, u'N', u'N', u'W', u'W'});
    EXPECT_EQ(west.topLeft, QString::fromUtf8("52°0720'N, 177°3000'W"));
    EXPECT_EQ(west.bottomRight, QString::fromUtf8("52°0000'N, 180°0000'W"));
    const CornerLabels odd = edgeCornerLabels({{120.0, 52.0, 4.7, 5.0}, u'N', u'N', u'E', u'E'});
    // Just the half that does not fit turns into a question mark; the longitude next to it is
    // still shown.
    EXPECT_EQ(odd.topLeft, QString::fromUtf8("?, 004°4200'E")) << "more than the two degree digits hold";
}

/*
 * Turns two clicked points with known positions into map edges, hemisphere letters, labels and the
 * bytes of a corner file, and checks each of these. Every test hands calibrate a title, two points
 * and a clip size. Expected successes go through calibrated, which unwraps the variant, while the
 * refusal test looks at the variant itself. One test also feeds the bytes to readCornerFile, which
 * holds writer and loader to the same frame.
 */
#include "navigator/map/Calibration.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace map;

namespace {

// The two points of the worked example on a 640 x 480 bitmap at zoom 0.
const CalibrationPoint LowerLeft{100, 400, 52.0, 4.0};
// One degree spans 500 pixels in x and 300 in y between the two. The left edge is therefore 4 -
// 100/500 = 3.8 and the bottom edge 52 - 80/300 = 51.7333, or 51 degrees 44 minutes.
const CalibrationPoint UpperRight{600, 100, 53.0, 5.0};

// ASSERT macros need a void function, so a refusal is recorded with ADD_FAILURE and an empty
// Calibration is returned; the calling test runs on with it.
Calibration calibrated(const CalibrationInput& input)
{
    const auto result = calibrate(input);
    if (const auto* refusal = std::get_if<CalibrationRefusal>(&result)) {
        ADD_FAILURE() << "refused: " << int(*refusal);
        return {};
    }
    return std::get<Calibration>(result);
}

} // namespace

TEST(Calibration, WorkedExampleGivesTheEdgesAndTheCornerFileInEitherClickOrder)
{
    const QByteArray expected = "Holland\r\nBitmap \r\nKVL\r\n514400N0034800E, 0 , 480\r\n"
                                "532000N0050480E, 640, 0\r\n\r\n";
    for (const auto& [first, second] : {std::pair{LowerLeft, UpperRight}, std::pair{UpperRight, LowerLeft}}) {
        const Calibration c = calibrated({QStringLiteral("Holland"), first, second, 640, 480});
        EXPECT_EQ(c.cornerFile, expected) << "first click at x " << first.x;
        EXPECT_NEAR(c.magnitudes.bottom, 51 + 44 / 60.0, 1e-12);
        EXPECT_NEAR(c.magnitudes.left, 3 + 48 / 60.0, 1e-12);
        EXPECT_NEAR(c.magnitudes.top, 53 + 20 / 60.0, 1e-12);
        EXPECT_NEAR(c.magnitudes.right, 5 + 4.8 / 60.0, 1e-12);
        EXPECT_EQ(c.ns, u'N');
        EXPECT_EQ(c.ew, u'E');
        // The four digits after the degree sign are minutes with two decimals run together: 4400
        // is 44.00, 0480 is 4.80.
        EXPECT_EQ(c.labels.bottomLeft, QString::fromUtf8("51°4400'N, 003°4800'E"));
        EXPECT_EQ(c.labels.topLeft, QString::fromUtf8("53°2000'N, 003°4800'E"));
        EXPECT_EQ(c.labels.bottomRight, QString::fromUtf8("51°4400'N, 005°0480'E"));
        EXPECT_EQ(c.labels.topRight, QString::fromUtf8("53°2000'N, 005°0480'E"));
    }
}

TEST(Calibration, ResultBoxShowsFifteenDigitsWithACommaThenTheFileLines)
{
    const Calibration c = calibrated({QStringLiteral("Holland"), LowerLeft, UpperRight, 640, 480});
    const QStringList fileLines{
        "Holland", "Bitmap ", "KVL", "514400N0034800E, 0 , 480", "532000N0050480E, 640, 0", ""};
    // The second argument picks the wording, here "0" for Dutch and "1" for English. Fifteen
    // significant digits leave 51,7333... thirteen decimals, while 3,8 gets no trailing zeros.
    EXPECT_EQ(calibrationResultLines(c, QStringLiteral("0")),
              QStringList({"COORDINATEN:", "", "Links-onder:     N51,7333333333333  E3,8",
                           "Rechts-boven: N53,3333333333333  E5,08", "", "KAART-DATA:", ""}) +
                  fileLines);
    EXPECT_EQ(calibrationResultLines(c, QStringLiteral("1")),
              QStringList({"COORDINATES:", "", "Left-under:   N51,7333333333333  E3,8",
                           "Right-top: N53,3333333333333  E5,08", "", "MAP-DATA:", ""}) +
                  fileLines);
}

TEST(Calibration, CornerFileRowsAndLetters)
{
    struct Row {
        CalibrationPoint first, second;
        int width, height;
        QByteArray line4, line5;
        QChar ns, ew;
        const char* reason;
    };
    // The letters follow from the direction of growth, since the input carries no sign. In the
    // second row latitude is 33 at y 100 and 34 at y 400, hence S, with the top at 33 - 100/300,
    // written 324000. In the third, longitude falls from 5 to 4 towards the right, hence W, with
    // the left edge at 5.2.
    const Row rows[] = {
        {{0, 480, 52 + 3.8 / 60, 4 + 3.8 / 60},
         {640, 0, 53, 5},
         640,
         480,
         "520380N0040380E, 0 , 480",
         "530000N0050000E, 640, 0",
         u'N',
         u'E',
         "under ten minutes: four minute digits, 3.80 as 0380"},
        {{100, 400, 34.0, 18.0},
         {600, 100, 33.0, 19.0},
         640,
         480,
         "341600S0174800E, 0 , 480",
         "324000S0190480E, 640, 0",
         u'S',
         u'E',
         "latitudes growing downwards: a southern map"},
        {{100, 400, 52.0, 5.0},
         {600, 100, 53.0, 4.0},
         640,
         480,
         "514400N0051200W, 0 , 480",
         "532000N0035520W, 640, 0",
         u'N',
         u'W',
         "longitudes growing to the left: a western map"},
    };
    for (const auto& row : rows) {
        const Calibration c = calibrated({QStringLiteral("T"), row.first, row.second, row.width, row.height});
        EXPECT_EQ(c.cornerFile, "T\r\nBitmap \r\nKVL\r\n" + row.line4 + "\r\n" + row.line5 + "\r\n\r\n")
            << row.reason;
        EXPECT_EQ(c.ns, row.ns) << row.reason;
        EXPECT_EQ(c.ew, row.ew) << row.reason;
    }
}

TEST(Calibration, AtZoomTwoTheClipEdgesAreWrittenAndTheLoaderFindsTheBitmapEdges)
{
    // A 640 x 480 bitmap over 52..53 N and 4..5 E, seen at zoom 2 (a 160 x
    // 120 clip) scrolled to (200, 150): the clicks carry the scroll offset.
    const auto lat = [](int y) { return 53 - y / 480.0; };
    const auto lon = [](int x) { return 4 + x / 640.0; };
    // The edges written belong to the first 160 x 120 pixels of the bitmap, because the clicks
    // count from its origin. The bottom is 53 - 120/480 = 52.75, written 524500.
    const Calibration c = calibrated(
        {QStringLiteral("Zoomed"), {232, 246, lat(246), lon(232)}, {328, 166, lat(166), lon(328)}, 160, 120});
    EXPECT_TRUE(c.cornerFile.contains("524500N0040000E, 0 , 120\r\n")) << c.cornerFile.toStdString();
    EXPECT_TRUE(c.cornerFile.contains("530000N0041500E, 160, 0\r\n")) << c.cornerFile.toStdString();

    // With the full bitmap size the loader extends the scale from y 120 to y 480: 52.75 - 360/480
    // = 52.
    const CornerReading loaded = readCornerFile(c.cornerFile, 640, 480);
    ASSERT_TRUE(loaded.complete);
    EXPECT_NEAR(loaded.edges.top, 53, 1e-9);
    EXPECT_NEAR(loaded.edges.bottom, 52, 1e-9);
    EXPECT_NEAR(loaded.edges.left, 4, 1e-9);
    EXPECT_NEAR(loaded.edges.right, 5, 1e-9);
}

TEST(Calibration, RefusesWhatCannotGiveAMap)
{
    struct Row {
        CalibrationPoint first, second;
        CalibrationRefusal refusal;
        const char* reason;
    };
    // The last three rows have usable points but fail on a derived edge: 0.1 - 0.9 x 80/300 =
    // -0.14, 0.1 - 100/500 = -0.1 and 100 + 100/300 = 100.33.
    const Row rows[] = {
        {{100, 400, 52, 4}, {100, 100, 53, 5}, CalibrationRefusal::SameColumnOrRow, "same x: no spread in x"},
        {{100, 400, 52, 4}, {600, 400, 53, 5}, CalibrationRefusal::SameColumnOrRow, "same y: no spread in y"},
        {{100, 400, 52, 4}, {600, 100, 52, 5}, CalibrationRefusal::SamePosition, "equal latitudes"},
        {{100, 400, 52, 4}, {600, 100, 53, 4}, CalibrationRefusal::SamePosition, "equal longitudes"},
        {{100, 400, 0.1, 4},
         {600, 100, 1.0, 5},
         CalibrationRefusal::CannotBeWritten,
         "the bottom edge would lie south of the equator"},
        {{100, 400, 52, 0.1},
         {600, 100, 53, 1.1},
         CalibrationRefusal::CannotBeWritten,
         "the left edge would lie west of the zero meridian"},
        {{100, 400, 99, 4},
         {600, 100, 100, 5},
         CalibrationRefusal::CannotBeWritten,
         "the top edge would need three latitude digits"},
    };
    for (const auto& row : rows) {
        const auto result = calibrate({QStringLiteral("T"), row.first, row.second, 640, 480});
        // std::get throws if the variant holds a Calibration, so a wrong success has to end the
        // test here.
        ASSERT_TRUE(std::holds_alternative<CalibrationRefusal>(result)) << row.reason;
        EXPECT_EQ(std::get<CalibrationRefusal>(result), row.refusal) << row.reason;
    }
}

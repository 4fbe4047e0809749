// GPX files for the track display: the points of tracks and routes in file
// order with their hemispheres and UTC times, the faults with their lines,
// and the read-out texts of a point.

#include "navigator/route/GpxTrack.h"
#include "QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace route;

namespace {

// Feeds GPX texts to readGpx(), which gives either the points or a fault with its line, and checks
// both results. Tests that expect points go through pointsOf(), which records a failure and
// returns an empty list if there is a fault; those that expect a fault look at the result
// directly. Expected times are built by utc(), and the read-out texts come from gpxTrackPoint(),
// which is given points made by hand and so does not depend on the reader.
std::vector<GpxPoint> pointsOf(const QByteArray& text)
{
    auto read = readGpx(text);
    if (const auto* fault = std::get_if<GpxFault>(&read)) {
        // ADD_FAILURE lets the function go on and return a value, which FAIL would not.
        ADD_FAILURE() << "line " << fault->line << ": " << fault->reason.toStdString();
        return {};
    }
    return std::get<std::vector<GpxPoint>>(read);
}

// Takes a time without a zone. fromString() reads it as local time, and setTimeSpec() then
// relabels the same clock digits as UTC; converting with toUTC() would shift them by the test
// machine's own zone.
QDateTime utc(const char* iso)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
    t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace

TEST(GpxTrack, TracksAndRoutesInFileOrderWaypointsPassedOver)
{
    const QByteArray gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="1" lon="1"><time>2024-05-01T00:00:00Z</time><name>not a point of the drive</name></wpt>
  <trk><name>A</name>
    <trkseg>
      <trkpt lat="52.1" lon="4.5"><ele>3</ele><time>2024-05-01T12:34:56Z</time></trkpt>
      <trkpt lat="-33.5" lon="-70.25"><time>2024-05-01T14:34:57+02:00</time></trkpt>
    </trkseg>
    <trkseg>
      <trkpt lat="0" lon="179.5"><time>2024-05-01T12:35:00.750Z</time></trkpt>
    </trkseg>
  </trk>
  <rte><rtept lat="51" lon="-0.5"><name>no time</name></rtept></rte>
  <trk><trkseg><trkpt lat="10" lon="20"><time>2024-05-01T12:36:00</time></trkpt></trkseg></trk>
</gpx>
)";
    // Two points from the first segment, one from the second, one from the route and one from the
    // last track; the waypoint at 1, 1 would make it six.
    const std::vector<GpxPoint> points = pointsOf(gpx);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_DOUBLE_EQ(points[0].latitude, 52.1);
    EXPECT_DOUBLE_EQ(points[0].longitude, 4.5);
    EXPECT_EQ(points[0].time, utc("2024-05-01T12:34:56"));
    EXPECT_DOUBLE_EQ(points[1].latitude, -33.5) << "south keeps its sign";
    EXPECT_DOUBLE_EQ(points[1].longitude, -70.25) << "west keeps its sign";
    // 14:34:57 at +02:00 is 12:34:57 UTC.
    EXPECT_EQ(points[1].time, utc("2024-05-01T12:34:57")) << "an offset time, in UTC";
    // Comparing two QDateTime values compares instants, so a time still held with its +02:00
    // offset would pass the line above; the time spec has to be checked by itself.
    EXPECT_EQ(points[1].time->timeSpec(), Qt::UTC);
    EXPECT_EQ(points[2].time, utc("2024-05-01T12:35:00.750")) << "the second segment, fractions of a second";
    EXPECT_DOUBLE_EQ(points[3].longitude, -0.5) << "a route point";
    EXPECT_FALSE(points[3].time) << "route points have no time";
    EXPECT_EQ(points[4].time, utc("2024-05-01T12:36:00")) << "a time without its zone is UTC, as GPX says";
}

TEST(GpxTrack, FaultsNameTheirLine)
{
    struct Row {
        QByteArray text;
        qint64 line;
        const char* reasonContains;
        const char* why;
    };
    const QByteArray head = "<?xml version=\"1.0\"?>\n<gpx version=\"1.0\">\n<trk><trkseg>\n";
    const Row rows[] = {
        {head + "<trkpt lat=\"52\" lon=\"4\"></trkpt>\n<trkpt lat=\"52\" lon=\"4\">\n</trkseg></trk></gpx>\n",
         6, "", "a point never closed: the fault is where the wrong end tag stands"},
        {head + "<trkpt lat=\"52\" lon=\"4\"></trkpt>\n", 5, "", "the file cut off after a point"},
        {head + "<trkpt lat=\"5x\" lon=\"4\"></trkpt>\n</trkseg></trk></gpx>\n", 4, "lat from -90 to 90",
         "a latitude that is no number"},
        {head + "\n<rtept lat=\"52\" lon=\"181\"></rtept>\n</trkseg></trk></gpx>\n", 5,
         "lon from -180 to 180", "a longitude beyond 180"},
        {head + "<trkpt lon=\"4\"></trkpt>\n</trkseg></trk></gpx>\n", 4, "lat", "no latitude"},
        {head + "<trkpt lat=\"52\" lon=\"4\">\n<time>yesterday</time></trkpt></trkseg></trk></gpx>\n", 5,
         "\"yesterday\" is not a time", "a time that is no time"},
        {"<?xml version=\"1.0\"?>\n<kml><Placemark/></kml>\n", 2, "not GPX", "another format"},
        {"", 1, "no XML", "an empty file"},
        {"T  N5212.34567 E00412.34567 05-JAN-98 12:34:56\n", 1, "", "a PCX5 track named .gpx"},
        {head + "<trkpt lat=\"52\" lon=\"4\"/>\n<trkpt lat=\"52\" lon=\"4\" lat=\"3\"/>\n", 5, "",
         "an attribute twice"},
    };
    // The trace adds the row's description to a failure, as the rows share the same checks.
    // ASSERT_NE leaves the test at the first row without a fault, because the lines after it use
    // the pointer.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        auto read = readGpx(row.text);
        const auto* fault = std::get_if<GpxFault>(&read);
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->line, row.line);
        // Only a fragment is compared, which leaves the rest of the message free to change.
        EXPECT_TRUE(fault->reason.contains(QLatin1String(row.reasonContains))) << fault->reason.toStdString();
        EXPECT_FALSE(fault->reason.isEmpty());
    }
}

// The list is empty after a fault too; it is the failure recorded in pointsOf() that tells the two
// cases apart.
TEST(GpxTrack, AFileWithoutPointsIsNoFault)
{
    EXPECT_TRUE(pointsOf("<gpx version=\"1.1\"><metadata/></gpx>").empty());
}

TEST(GpxTrack, ReadoutTextsOfAPoint)
{
    struct Row {
        GpxPoint point;
        int gmtOffset;
        TrackPoint expected;
        const char* why;
    };
    // The offset is in whole hours and is added to UTC before time and date are split, so both
    // move together. Coordinates get a decimal comma, no padding zeros and no sign: -33.5 becomes
    // 33,5 with S. Without a time both texts stay empty, whatever the offset.
    const Row rows[] = {
        {{52.125, 4.5, utc("2024-05-01T09:05:30")},
         0,
         {"09:05:30", "01-05-2024", "52,125", "4,5", "N", "E"},
         "UTC as it stands; the hour with two digits, as the track display's other layouts show it"},
        {{-33.5, -70.25, utc("2024-12-31T23:30:00")},
         2,
         {"01:30:00", "01-01-2025", "33,5", "70,25", "S", "W"},
         "the GMT offset moves time and date across the year's end; south and west by their letters"},
        {{10, 20, utc("2024-03-01T00:15:00")},
         -1,
         {"23:15:00", "29-02-2024", "10", "20", "N", "E"},
         "a negative offset back into a leap day"},
        {{51, -0.5, std::nullopt}, 1, {"", "", "51", "0,5", "N", "W"}, "a route point without a time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const TrackPoint p = gpxTrackPoint(row.point, row.gmtOffset);
        // Compared field by field, so that a failure names the text that differs.
        EXPECT_EQ(p.Tijds, row.expected.Tijds);
        EXPECT_EQ(p.Datum, row.expected.Datum);
        EXPECT_EQ(p.Latid, row.expected.Latid);
        EXPECT_EQ(p.Longi, row.expected.Longi);
        EXPECT_EQ(p.NSText, row.expected.NSText);
        EXPECT_EQ(p.EWText, row.expected.EWText);
    }
}

// The ending counts in either case, but only at the very end of the name and only with its dot.
TEST(GpxTrack, FileNames)
{
    EXPECT_TRUE(isGpxFileName(QStringLiteral("C:\\GPS\\drive.gpx")));
    EXPECT_TRUE(isGpxFileName(QStringLiteral("C:\\GPS\\DRIVE.GPX")));
    EXPECT_FALSE(isGpxFileName(QStringLiteral("C:\\GPS\\drive.gpx.txt")));
    EXPECT_FALSE(isGpxFileName(QStringLiteral("C:\\GPS\\gpx")));
}

// The whole-program test of the track display expects 64 points from this same file. The first
// point pins down the western sign, the nine decimals and the quarter second, which a reader that
// keeps whole seconds would lose.
TEST(GpxTrack, AReceiversGpx10FileReadsWhole)
{
    QFile file(QStringLiteral(TRAKON_TEST_DATA "/pcx5/tracks.gpx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<GpxPoint> points = pointsOf(file.readAll());
    ASSERT_EQ(points.size(), 64u);
    EXPECT_DOUBLE_EQ(points[0].latitude, 30.062183333);
    EXPECT_DOUBLE_EQ(points[0].longitude, -91.610350000);
    EXPECT_EQ(points[0].time, utc("2002-05-25T17:06:21.250"));
}

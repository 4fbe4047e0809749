/*
 * Checks the way from four typed texts, two numbers and two hemisphere letters, to a marker on the
 * map bitmap. readTypedPosition mends the texts and gives a position or none; geoToPixel turns a
 * position into a column and a row with the edges and size of a MapState, and takes the marker's
 * old place for a coordinate it does not set. placeTyped joins the two steps for the table of
 * positions, while other tests call geoToPixel or route::placedRecord directly. The tests share no
 * state: each builds its own maps by value.
 */
#include "navigator/map/GeoToPixel.h"
#include "QtPrinters.h"
#include "navigator/route/PlacedRecord.h"

#include <gtest/gtest.h>

using namespace map;

namespace {

// What placing a typed position gives: its outcome, or no position at all.
enum class Outcome { InRange, OutOfRange, Unchanged };

struct Typed {
    Outcome outcome;
    BitmapPoint marker;
};

// The texts are read first, and geoToPixel runs only when they gave a position. Without one the
// marker comes back as it was, under Unchanged, which is this helper's own outcome.
Typed placeTyped(const PositionTexts& texts, const MapState& map, BitmapPoint before)
{
    const TypedPosition typed = readTypedPosition(texts);
    if (!typed.position)
        return {Outcome::Unchanged, before};
    const GeoPlacement p = geoToPixel(*typed.position, map, before);
    return {p.outcome == GeoPlacement::Outcome::InRange ? Outcome::InRange : Outcome::OutOfRange, p.marker};
}

} // namespace

namespace {

// 1000 x 800 pixels over one degree of latitude and two of longitude.
MapState northEast()
{
    // The scale is 1000 / (6 - 4) = 500 columns and 800 / (53 - 52) = 800 rows a degree, so 52,5 N
    // 5 E falls at column 500 and at row 400 + 1 = 401.
    MapState m;
    m.MapTop = 53;
    m.MapBottom = 52;
    m.MapLeft = 4;
    m.MapRight = 6;
    m.MapWidth = 1000;
    m.MapHeight = 800;
    m.MapCalibrated = true;
    return m;
}

// South of the equator and west of Greenwich, edges signed.
MapState southWest()
{
    MapState m;
    // With signed edges the top, -33, is still the greater latitude and the left, -71, the smaller
    // longitude. Both scales are 400 pixels a degree: 33,25 S 70,75 W lies 0.25 degree in from the
    // top and the left, at column 100 and row 101.
    m.MapTop = -33;
    m.MapBottom = -34;
    m.MapLeft = -71;
    m.MapRight = -70;
    m.MapWidth = 400;
    m.MapHeight = 400;
    m.MapCalibrated = true;
    return m;
}

} // namespace

TEST(GeoToPixel, PlacesPositionsAndReportsTheEdges)
{
    struct Row {
        MapState map;
        PositionTexts in;
        Outcome outcome;
        int x, y;
        const char* reason;
    };
    const Row rows[] = {
        {northEast(),
         {u"52,5"_qs, u"5"_qs, u"N"_qs, u"E"_qs},
         Outcome::InRange,
         500,
         401,
         "the middle; the row counts from 1"},
        {northEast(),
         {u"52"_qs, u"4"_qs, u"N"_qs, u"E"_qs},
         Outcome::InRange,
         0,
         801,
         "on MapBottom and MapLeft is in range"},
        {northEast(),
         {u"53"_qs, u"6"_qs, u"N"_qs, u"E"_qs},
         Outcome::InRange,
         1000,
         1,
         "on MapTop gives row 1, on MapRight the width"},
        {northEast(),
         {u"53,5"_qs, u"5"_qs, u"N"_qs, u"E"_qs},
         Outcome::OutOfRange,
         7,
         0,
         "north of the map: the row is 0, the column stays"},
        {northEast(),
         {u"52,5"_qs, u"7"_qs, u"N"_qs, u"E"_qs},
         Outcome::OutOfRange,
         0,
         401,
         "east of the map: the column is 0, the row is placed"},
        {northEast(),
         {u"52,5"_qs, u"5"_qs, u"S"_qs, u"E"_qs},
         Outcome::OutOfRange,
         7,
         0,
         "S turns the latitude south, off this northern map"},
        {southWest(),
         {u"33,5"_qs, u"70,5"_qs, u"Z"_qs, u"W"_qs},
         Outcome::InRange,
         200,
         201,
         "Z is south like S; W is west"},
        {southWest(),
         {u"33,25"_qs, u"70,75"_qs, u"S"_qs, u"W"_qs},
         Outcome::InRange,
         100,
         101,
         "a quarter in from the top-left"},
        {northEast(),
         {u"400"_qs, u"5"_qs, u"N"_qs, u"E"_qs},
         Outcome::Unchanged,
         7,
         9,
         "above 360 degrees: nothing changes"},
        {northEast(),
         {u"52,5"_qs, u"360,5"_qs, u"N"_qs, u"E"_qs},
         Outcome::Unchanged,
         7,
         9,
         "a longitude above 360 as well"},
    };
    for (const Row& row : rows) {
        // No row expects 7 or 9 as a computed place, so either number in the result marks a
        // coordinate left alone: 7, 0 for a latitude off the map, 7, 9 for a position that was
        // refused.
        const Typed p = placeTyped(row.in, row.map, {7, 9});
        EXPECT_EQ(p.outcome, row.outcome) << row.reason;
        EXPECT_EQ(p.marker.x, row.x) << row.reason;
        EXPECT_EQ(p.marker.y, row.y) << row.reason;
    }
}

TEST(GeoToPixel, MendsTheReadOutsItReads)
{
    struct Row {
        PositionTexts in, out;
        const char* reason;
    };
    const Row rows[] = {
        {{u" "_qs, u""_qs, u"N"_qs, u"E"_qs},
         {u"0"_qs, u"0"_qs, u"N"_qs, u"E"_qs},
         "a single blank and nothing become 0"},
        {{u"52.5"_qs, u"abc"_qs, u"N"_qs, u"E"_qs},
         {u"0"_qs, u"0"_qs, u"N"_qs, u"E"_qs},
         "a decimal point or letters are no number"},
        {{u"52,5"_qs, u"5"_qs, u""_qs, u""_qs},
         {u"52,5"_qs, u"5"_qs, u"N"_qs, u"E"_qs},
         "empty hemisphere letters become N and E"},
        {{u"52,5"_qs, u"5"_qs, u"Z"_qs, u"W"_qs},
         {u"52,5"_qs, u"5"_qs, u"Z"_qs, u"W"_qs},
         "letters stay as typed"},
    };
    // The numbers take a decimal comma, so 52.5 becomes 0 where 52,5 stays. Comparing all four
    // texts at once also shows that filling in the letters leaves the numbers alone.
    for (const Row& row : rows)
        EXPECT_EQ(readTypedPosition(row.in).texts, row.out) << row.reason;
}

TEST(GeoToPixel, RecordOfAPlacedPosition)
{
    const TypedPosition typed = readTypedPosition({u"33,5"_qs, u"70,5"_qs, u"Z"_qs, u"W"_qs});
    ASSERT_TRUE(typed.position);
    const route::FixContext fix{QDateTime(QDate(1995, 1, 1), QTime(1, 0, 30), Qt::LocalTime), 12.97, u"3"_qs,
                                271};
    const GeoPosition& p = *typed.position;
    const route::RouteRecord r =
        route::placedRecord(p.latitude, p.longitude, p.latitudeLetter, p.longitudeLetter, fix);
    EXPECT_EQ(r.kind, 'M');
    // Seconds since midnight: 1:00:30 is 3600 + 30.
    EXPECT_EQ(r.time, 3630);
    EXPECT_EQ(r.speedKnots, 12) << "the fraction is dropped, not rounded";
    EXPECT_EQ(r.speedUnit, '3');
    EXPECT_EQ(r.course, 271);
    EXPECT_EQ(r.latitudeLetter, 'Z') << "the letter as the read-out shows it";
    EXPECT_EQ(r.longitudeLetter, 'W');
    EXPECT_DOUBLE_EQ(r.latitude, 33.5) << "magnitudes, without sign";
    EXPECT_DOUBLE_EQ(r.longitude, 70.5);
    EXPECT_EQ(r.reserved1, 0);
}

TEST(GeoToPixel, DegenerateMapGivesBoundedPixels)
{
    MapState flat = northEast();
    flat.MapBottom = flat.MapTop = 52; // no height in degrees: the transform divides by zero
    // At latitude 52 the row works out as 0/0, at 51 as 1/0. C++ defines no conversion of NaN or
    // infinity to int, so both have to be settled before a pixel is made.
    const GeoPlacement p = geoToPixel({52, 5}, flat, {});
    EXPECT_EQ(p.marker.y, 0) << "0/0 is no pixel";
    const GeoPlacement q = geoToPixel({51, 5}, flat, {});
    EXPECT_EQ(q.outcome, GeoPlacement::Outcome::OutOfRange);
}

TEST(GeoToPixel, ABitmapWithoutAFrameHoldsNoPosition)
{
    // The edges of the map before it are still there, but they are not this
    // bitmap's: the position inside them is off this map all the same.
    MapState uncalibrated = northEast();
    // Only this flag differs from the map on which the same position lands at 500, 401. The result
    // is 7, 0 and not 7, 9, because the position itself was read.
    uncalibrated.MapCalibrated = false;
    const Typed p = placeTyped({u"52,5"_qs, u"5"_qs, u"N"_qs, u"E"_qs}, uncalibrated, {7, 9});
    EXPECT_EQ(p.outcome, Outcome::OutOfRange);
    EXPECT_EQ(p.marker.y, 0);
    EXPECT_EQ(p.marker.x, 7) << "the marker is not moved onto the bitmap";
}

/*
 * Pins down the 56 bytes of one route record and the meaning of its time. The first test fixes the
 * offsets by hand, since a round trip alone would also pass if encoder and decoder shared a wrong
 * one. The time is then converted both ways, and values outside the usable range must give an
 * invalid date.
 */
#include "navigator/route/RouteRecord.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace route;

namespace {

RouteRecord amsterdam()
{
    RouteRecord r;
    r.kind = 'M';
    r.time = 1000000000;
    r.latitudeLetter = 'N';
    r.latitude = 52.3731;
    r.longitudeLetter = 'E';
    r.longitude = 4.8922;
    r.speedKnots = 27;
    r.speedUnit = '1';
    // 359 needs two bytes, so a wrong byte order shows in the encoded course.
    r.course = 359;
    return r;
}

} // namespace

TEST(RouteRecord, FieldsSitAtTheirOffsetsLittleEndian)
{
    const QByteArray bytes = encodeRouteRecord(amsterdam());
    ASSERT_EQ(bytes.size(), 56);
    EXPECT_EQ(bytes[0], 'M');
    // 1e9 as an IEEE double is 0x41CDCD6500000000, low byte first.
    EXPECT_EQ(bytes.mid(1, 8), QByteArray::fromHex("0000000065cdcd41"));
    // The doubles start at 1, 10 and 19: the fields are packed without the padding a compiler
    // would put in a struct.
    EXPECT_EQ(bytes[9], 'N');
    EXPECT_EQ(bytes[18], 'E');
    EXPECT_EQ(bytes.mid(27, 4), QByteArray::fromHex("1b000000"));
    EXPECT_EQ(bytes[31], '1');
    EXPECT_EQ(bytes.mid(32, 4), QByteArray(4, '\0'));
    // 359 is 0x167, low byte first.
    EXPECT_EQ(bytes.mid(36, 4), QByteArray::fromHex("67010000"));
    EXPECT_EQ(bytes.mid(40, 16), QByteArray(16, '\0'));
}

TEST(RouteRecord, DecodesWhatItEncodes)
{
    RouteRecord r = amsterdam();
    r.reserved1 = -5; // a foreign file's reserved fields survive a read
    r.reserved2 = {1, 2, 3, -4};
    const auto back = decodeRouteRecord(encodeRouteRecord(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

TEST(RouteRecord, ZeroBytesReadAsTheEmptyRecordAndShortInputAsNothing)
{
    EXPECT_EQ(decodeRouteRecord(QByteArray(56, '\0')), RouteRecord{});
    EXPECT_EQ(encodeRouteRecord(RouteRecord{}), QByteArray(56, '\0'));
    EXPECT_FALSE(decodeRouteRecord(QByteArray(55, 'M')));
}

TEST(RouteRecord, TimeCountsWallClockSecondsFrom1995)
{
    struct Row {
        QDateTime local;
        double seconds;
        const char* reason;
    } rows[] = {
        {QDateTime(QDate(1995, 1, 1), QTime(0, 0), Qt::LocalTime), 0, "the epoch itself"},
        {QDateTime(QDate(1995, 1, 2), QTime(0, 0, 1), Qt::LocalTime), 86401, "a day and a second"},
        {QDateTime(QDate(1996, 3, 1), QTime(0, 0), Qt::LocalTime), (365 + 31 + 29) * 86400.0,
         "1996 is a leap year"},
        {QDateTime(QDate(1994, 12, 31), QTime(23, 59, 59), Qt::LocalTime), -1, "before the epoch"},
    };
    for (const Row& row : rows) {
        // For 1 March 1996 this is 425 days x 86400 = 36720000 seconds.
        EXPECT_EQ(secondsSince1995(row.local), row.seconds) << row.reason;
        EXPECT_EQ(timeOfRecord(row.seconds), row.local) << row.reason;
    }
}

TEST(RouteRecord, ATimeNoDriveCanHaveIsNoMoment)
{
    // A damaged log: the play-back shows no date rather than a wrapped one.
    const struct {
        double seconds;
        const char* reason;
    } rows[] = {
        {std::nan(""), "not a number"},
        {std::numeric_limits<double>::infinity(), "infinite"},
        {3.9385e25, "beyond any whole number of seconds"},
        {-1e12, "tens of thousands of years before 1995"},
    };
    // NaN, infinity and 3.9385e25 have to be turned away while still doubles, as converting them
    // to an integer is undefined in C++. -1e12 would fit in 64 bits, so it needs a limit of its
    // own.
    for (const auto& row : rows)
        EXPECT_FALSE(timeOfRecord(row.seconds).isValid()) << row.reason;
    EXPECT_TRUE(timeOfRecord(30 * 365.25 * 86400).isValid()) << "a drive in 2025";
}

// Course and speed from successive track points: the pixel rule of the
// course with its compass texts, and the speed in real metres.

#include "navigator/route/TrackMotion.h"
#include "QtPrinters.h"
#include "navigator/route/TrackFile.h"

#include <gtest/gtest.h>

using namespace route;
using settings::SpeedUnit;
using namespace Qt::StringLiterals;

TEST(TrackCourse, CasesOfTheStep)
{
    // Koers is the course in three digits and Windr its compass text, in which Z is south and O is
    // east. The blanks in Windr are compared too: NO has two characters, the other texts have
    // three.
    struct Row {
        int dx, dn; // east and north pixels of the step
        int degrees;
        const char* koers;
        const char* windr;
        const char* reason;
    };
    const Row rows[] = {
        {0, 5, 360, "360", " N ", "straight north is 360, not 0"},
        {0, -5, 180, "180", " Z ", "straight south"},
        {5, 0, 0, "000", " N ", "straight east has no north part: 0"},
        {-5, 0, 0, "000", " N ", "straight west likewise"},
        {0, 0, 0, "000", " N ", "no movement"},
        {3, 3, 44, "044", "NO", "the angle is just below 45 and is cut, two-character NO"},
        {3, -3, 136, "136", "ZO ", "south-east: 180 - 44"},
        {-3, -3, 224, "224", "ZW ", "south-west: 44 + 180"},
        {-3, 3, 316, "316", "NW ", "north-west: 360 - 44"},
        {1, 10, 5, "005", " N ", "a small angle gets two zeros in front"},
        {10, 57, 9, "009", " N ", "10 degrees and less is still north"},
        {57, 10, 80, "080", " O ", "east-north-east lies in the east sector"},
    };
    for (const Row& r : rows) {
        // A new object for each row, because course() measures from the position of the call
        // before it.
        TrackMotion motion;
        // Sets the starting point. Its own result is measured from (0, 0) and is not used.
        motion.course(100, 100);
        // Bitmap rows count downwards, so a step to the north lowers y: dn = 5 gives y = 95.
        const TrackCourse c = motion.course(100 + r.dx, 100 - r.dn);
        EXPECT_EQ(c.degrees, r.degrees) << r.reason;
        EXPECT_EQ(c.Koers, QString::fromLatin1(r.koers)) << r.reason;
        EXPECT_EQ(c.Windr, QString::fromLatin1(r.windr)) << r.reason;
    }
}

TEST(TrackCourse, FirstStepMeasuresFromTheOriginAndStepsAreRounded)
{
    TrackMotion motion;
    // From (0, 0) to (3, 4): south-east on the bitmap, 5 pixels.
    EXPECT_EQ(motion.course(3, 4).degrees, 180 - 36);
    EXPECT_EQ(motion.stepPixels(), 5);
    motion.course(4, 5); // sqrt(2) = 1.41
    EXPECT_EQ(motion.stepPixels(), 1);
    motion.course(5, 8); // sqrt(10) = 3.16
    EXPECT_EQ(motion.stepPixels(), 3);
}

TEST(TrackSpeed, RealMetresOverTheTimeStep)
{
    // 0.01 degrees of latitude is 1111.95 m on the mean sphere.
    struct Row {
        SpeedUnit unit;
        const char* second; // time of the second point
        const char* speed;
        const char* smode;
        const char* reason;
    };
    const Row rows[] = {
        {SpeedUnit::Kmh, "12:01:00", "066", "kmh", "1112 m in 60 s: 66.7 km/h, cut"},
        {SpeedUnit::Mph, "12:01:00", "039", "mph", "66 km/h by the mile of 1.654 km: 39.9, cut"},
        {SpeedUnit::Knots, "12:01:00", "035", "kts", "66 km/h by 1.852"},
        {SpeedUnit::Kmh, "12:00:01", "000", "kmh", "4003 km/h is above 999"},
        {SpeedUnit::Kmh, "12:20:00", "003", "kmh", "3.3 km/h: two zeros in front"},
    };
    for (const Row& r : rows) {
        TrackMotion motion;
        // Gives the object its first point; without it the second call would have no step to
        // measure.
        motion.speed(timeOfDay(u"12:00:00"_s), 52.00, 4.5, r.unit);
        const TrackSpeed s = motion.speed(timeOfDay(QString::fromLatin1(r.second)), 52.01, 4.5, r.unit);
        EXPECT_EQ(s.Speed, QString::fromLatin1(r.speed)) << r.reason;
        EXPECT_EQ(s.Smode, QString::fromLatin1(r.smode)) << r.reason;
    }
}

TEST(TrackSpeed, FirstPointSameSecondAndMidnight)
{
    TrackMotion motion;
    const TrackSpeed first = motion.speed(timeOfDay(u"23:59:30"_s), 52.00, 4.5, SpeedUnit::Kmh);
    EXPECT_EQ(first.Speed, "000") << "no step before the first point";
    EXPECT_EQ(first.Smode, "kmh");

    // No time has passed, so there is nothing to divide by: the speed is 000 and the unit is left
    // unset, not empty.
    const TrackSpeed same = motion.speed(timeOfDay(u"23:59:30"_s), 52.001, 4.5, SpeedUnit::Kmh);
    EXPECT_EQ(same.Speed, "000");
    EXPECT_EQ(same.Smode, std::nullopt) << "the same second keeps the unit word";

    // 30 s later across midnight, 0.01 degrees on: 133 km/h, not negative.
    const TrackSpeed past = motion.speed(timeOfDay(u"00:00:00"_s), 52.011, 4.5, SpeedUnit::Kmh);
    EXPECT_EQ(past.Speed, "133");
    EXPECT_EQ(past.Smode, "kmh");
}

TEST(TrackSpeed, DistanceIsTheEarthsNotTheMapsPixels)
{
    // A degree of longitude at 60 north is half of one at the equator.
    EXPECT_NEAR(greatCircleMetres(60, 4, 60, 5), 55597, 2);
    EXPECT_NEAR(greatCircleMetres(0, 4, 0, 5), 111195, 2);
    // Two equal points must give zero and not a NaN from rounding; a NaN fails this comparison as
    // well.
    EXPECT_NEAR(greatCircleMetres(-33.5, 151.2, -33.5, 151.2), 0, 1e-9);
}

// Sunrise and sunset from the date and the place alone, against the times
// the almanacs publish, and the sun's altitude agreeing with them.

#include "navigator/night/SunPosition.h"
#include "navigator/night/NightSwitch.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Published times for a few places are held against night::sunTimes, and the instants it returns
// are then given to sunAltitude and sunIsDown, so that the three must agree among themselves.
// Beyond the polar circle there are no times to compare, and sunIsDown has to answer alone. The
// last test leads one NightSwitch through two days. It keeps its state between calls, so the order
// of the steps matters.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Four minutes either way, against table times given in whole minutes.
constexpr qint64 ToleranceSeconds = 4 * 60;

} // namespace

TEST(SunTimes, AgreeWithThePublishedTimes)
{
    struct Row {
        const char* place;
        double latitude, longitude;
        // The day as counted at the place, not in UTC. Sydney's sunrise of 21 June comes at 21:00
        // UTC on the 20th.
        QDate date;
        QDateTime rise, set; // UTC
    };
    const Row rows[] = {
        {"Amsterdam, midsummer",
         52.37,
         4.90,
         {2026, 6, 21},
         utc(2026, 6, 21, 3, 18),
         utc(2026, 6, 21, 20, 6)},
        {"Amsterdam, midwinter",
         52.37,
         4.90,
         {2026, 12, 21},
         utc(2026, 12, 21, 7, 48),
         utc(2026, 12, 21, 15, 29)},
        {"Sydney: the day's sunrise falls on the UTC day before",
         -33.87,
         151.21,
         {2026, 6, 21},
         utc(2026, 6, 20, 21, 0),
         utc(2026, 6, 21, 6, 54)},
        {"Quito, on the equator, west",
         -0.18,
         -78.47,
         {2026, 6, 21},
         utc(2026, 6, 21, 11, 13),
         utc(2026, 6, 21, 23, 19)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        const night::SunTimes times = night::sunTimes(row.date, row.latitude, row.longitude);
        // Either time may be absent, so both are checked before they are read below.
        ASSERT_TRUE(times.rise && times.set);
        // secsTo is negative when the other time is earlier, so the size of the difference is what
        // counts.
        EXPECT_LE(std::abs(times.rise->secsTo(row.rise)), ToleranceSeconds)
            << times.rise->toString(Qt::ISODate).toStdString();
        EXPECT_LE(std::abs(times.set->secsTo(row.set)), ToleranceSeconds)
            << times.set->toString(Qt::ISODate).toStdString();
        // The altitude crosses the horizon there, from below at sunrise.
        for (const QDateTime& crossing : {*times.rise, *times.set})
            EXPECT_NEAR(night::sunAltitude(crossing, row.latitude, row.longitude), night::HorizonDegrees,
                        0.15);
        // Ten minutes to each side of the computed times, not of the published ones, so this tests
        // the functions against each other. The sun's state must change at each crossing, and in
        // the right direction.
        EXPECT_TRUE(night::sunIsDown(times.rise->addSecs(-600), row.latitude, row.longitude));
        EXPECT_FALSE(night::sunIsDown(times.rise->addSecs(600), row.latitude, row.longitude));
        EXPECT_FALSE(night::sunIsDown(times.set->addSecs(-600), row.latitude, row.longitude));
        EXPECT_TRUE(night::sunIsDown(times.set->addSecs(600), row.latitude, row.longitude));
    }
}

TEST(SunTimes, BeyondThePolarCirclesTheSunMayNotCrossTheHorizon)
{
    const double tromsoLatitude = 69.65, tromsoLongitude = 18.96;
    const night::SunTimes summer = night::sunTimes({2026, 6, 21}, tromsoLatitude, tromsoLongitude);
    // Neither time may be set. The winter result below looks the same, so the times alone cannot
    // tell midnight sun from polar night.
    EXPECT_FALSE(summer.rise || summer.set);
    // At 19 degrees east the sun is lowest shortly before 23:00 UTC, which makes this the hardest
    // moment for a sun that stays up.
    EXPECT_FALSE(night::sunIsDown(utc(2026, 6, 21, 23, 0), tromsoLatitude, tromsoLongitude))
        << "midnight sun";
    const night::SunTimes winter = night::sunTimes({2026, 12, 21}, tromsoLatitude, tromsoLongitude);
    EXPECT_FALSE(winter.rise || winter.set);
    // Close to local noon, when the sun stands highest and is still below the horizon.
    EXPECT_TRUE(night::sunIsDown(utc(2026, 12, 21, 11, 0), tromsoLatitude, tromsoLongitude)) << "polar night";
}

TEST(NightSwitch, FollowsSunsetAndSunriseAndAKeyHoldsUntilTheNext)
{
    const double lat = 52.37, lon = 4.90; // sunset 15:29, sunrise 07:48 UTC
    night::NightSwitch colours;
    // The result tells whether this call changed the colours, not whether it is night. Starting by
    // day changes nothing.
    EXPECT_FALSE(colours.follow(utc(2026, 12, 21, 12, 0), lat, lon)) << "day, as it starts";
    EXPECT_FALSE(colours.night());
    EXPECT_TRUE(colours.follow(utc(2026, 12, 21, 16, 0), lat, lon)) << "after sunset";
    EXPECT_TRUE(colours.night());
    colours.toggle();
    EXPECT_FALSE(colours.night()) << "the driver wants day colours";
    // The sun has not crossed the horizon since 16:00. If each call simply copied the sun's state,
    // the driver's choice would be undone here.
    EXPECT_FALSE(colours.follow(utc(2026, 12, 21, 22, 0), lat, lon)) << "the same night: the choice stands";
    EXPECT_FALSE(colours.night());
    EXPECT_FALSE(colours.follow(utc(2026, 12, 22, 9, 0), lat, lon)) << "sunrise: day, which it already is";
    EXPECT_FALSE(colours.night());
    // The choice made the evening before has ended, so this sunset switches the colours again.
    EXPECT_TRUE(colours.follow(utc(2026, 12, 22, 16, 0), lat, lon));
    EXPECT_TRUE(colours.night()) << "the next sunset";
}

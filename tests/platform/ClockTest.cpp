/*
 * Checks how the clock setting's text is read, how the clock made by createClock() starts and
 * runs, and how ScriptedClock moves. The setting tests call the parser directly and use the
 * formatter as its inverse. The system clock tests put a text in TRAKON_CLOCK before they create
 * the clock, then compare its readings with expected local times. Environment and time zone belong
 * to the whole process, so guard objects change them for one scope. Where time has to pass, the
 * tests really sleep.
 */
#include "platform/clock/ScriptedClock.h"
#include "platform/clock/SystemClock.h"

#include "EnvironmentVariable.h"
#include "QtPrinters.h"

#include <QThread>
#include <gtest/gtest.h>

#include <ctime>

using namespace platform;

namespace {

// Builds expected moments in local time, the QDateTime default, because the setting text carries
// no zone.
QDateTime local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

struct ClockSettingCase {
    const char* text;
    // When false, the parser must return no value at all, not a nearby valid time.
    bool readable;
    const char* reason;
};

TEST(ClockSetting, OnlyTheExactFormReads)
{
    const ClockSettingCase cases[] = {
        {"2011-05-28T09:27:50", true, "the form"},
        {"1999-12-31T23:59:59", true, "the last second of a century"},
        {"2024-02-29T00:00:00", true, "a leap day"},
        {"2023-02-29T00:00:00", false, "no leap day that year"},
        {"2011-13-01T00:00:00", false, "month 13"},
        {"2011-05-28T24:00:00", false, "hour 24"},
        {"2011-05-28 09:27:50", false, "blank instead of T"},
        {"2011-5-28T09:27:50", false, "one-digit month"},
        {"2011-05-28T09:27", false, "no seconds"},
        {"2011-05-28T09:27:50Z", false, "a zone suffix: the clock is local time"},
        {"yesterday", false, "words"},
        {"", false, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto time = parseClockSetting(QString::fromLatin1(c.text));
        // A failing ASSERT leaves the whole test, so rows after a wrong one are not tried.
        ASSERT_EQ(time.has_value(), c.readable);
        if (time) {
            EXPECT_EQ(formatClockSetting(*time), QString::fromLatin1(c.text)) << "reads back as written";
        }
    }
    EXPECT_EQ(parseClockSetting(QStringLiteral("2011-05-28T09:27:50")), local(2011, 5, 28, 9, 27, 50));
}

// Sets the time zone (TZ) for the life of the object.
class ZoneVariable {
public:
    // saved_ is initialised before the body runs, so it holds the old value when TZ is
    // overwritten.
    explicit ZoneVariable(const char* zone) : saved_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library may keep the former zone cached until tzset() makes it read TZ again.
        tzset();
    }
    ~ZoneVariable()
    {
        // qgetenv() gives an empty array for an unset variable, so in that case TZ ends up unset
        // again.
        if (saved_.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved_);
        tzset();
    }

private:
    QByteArray saved_;
};

TEST(ClockSetting, ALocalTimeTheClockSkipsIsNoMoment)
{
    // The Dutch clock goes from 02:00 to 03:00 on the last Sunday of March.
    const ZoneVariable zone("Europe/Amsterdam");
    EXPECT_FALSE(parseClockSetting(QStringLiteral("2024-03-31T02:30:00")).has_value());
    EXPECT_TRUE(parseClockSetting(QStringLiteral("2024-03-31T03:30:00")).has_value());
    // On this date 03:00 goes back to 02:00, so 02:30 names two moments. Only acceptance is
    // checked, not which of the two is chosen.
    EXPECT_TRUE(parseClockSetting(QStringLiteral("2024-10-27T02:30:00")).has_value())
        << "the hour that comes twice";
}

TEST(SystemClock, StartsAtTheSettingAndRunsOn)
{
    const EnvironmentVariable variable("TRAKON_CLOCK", "2011-05-28T09:27:50");
    testing::internal::CaptureStderr();
    const auto clock = createClock();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const QDateTime first = clock->now();
    EXPECT_GE(first, local(2011, 5, 28, 9, 27, 50));
    // The minute of room lets a slow machine pass; a clock still showing the machine's own date
    // would fail.
    EXPECT_LT(first, local(2011, 5, 28, 9, 28, 50)) << "starts at the set time";
    QThread::msleep(30);
    // The 5 ms below the sleep time leave room for rounding and timer differences.
    EXPECT_GE(first.msecsTo(clock->now()), 25) << "and runs on at the machine's pace";
}

TEST(SystemClock, GoesOverToSummerTimeAsTheLocalClockDoes)
{
    const ZoneVariable zone("Europe/Amsterdam");
    const EnvironmentVariable variable("TRAKON_CLOCK", "2024-03-31T01:59:59");
    const auto clock = createClock();
    const QDateTime before = clock->now();
    EXPECT_EQ(before.time().hour(), 1);
    // Starting at 01:59:59, 1100 ms carry the clock just past the jump, to about 03:00:00.1.
    QThread::msleep(1100);
    const QDateTime after = clock->now();
    EXPECT_EQ(after.date(), QDate(2024, 3, 31));
    EXPECT_EQ(after.time().hour(), 3) << "02:00 becomes 03:00 in the second the clock ran on";
    EXPECT_EQ(after.time().minute(), 0);
    // msecsTo() counts elapsed time, so the skipped hour adds nothing to the difference.
    EXPECT_GE(before.msecsTo(after), 1000) << "an hour on the wall, a second in time";
}

struct FallbackCase {
    const char* value; // nullptr: not set
    bool warns;
    const char* reason;
};

TEST(SystemClock, WithoutAReadableSettingItIsTheMachinesTime)
{
    const FallbackCase cases[] = {
        {nullptr, false, "not set"},
        {"", false, "set but empty"},
        {"28-05-2011 09:27", true, "unreadable: ignored with a warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const EnvironmentVariable variable("TRAKON_CLOCK", c.value);
        testing::internal::CaptureStderr();
        const auto clock = createClock();
        // Fetching the text also ends the capture; googletest allows one stderr capture at a time,
        // so this must happen before the next row.
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        if (c.warns) {
            EXPECT_NE(warning.find("TRAKON_CLOCK"), std::string::npos) << warning;
        }
        // The two clocks are read one after the other, so they are compared with a tolerance, in
        // either direction.
        EXPECT_LE(std::abs(clock->now().msecsTo(QDateTime::currentDateTime())), 2000);
    }
}

TEST(ScriptedClock, MovesOnlyWhenTold)
{
    ScriptedClock clock(local(2011, 5, 28, 23, 59, 59));
    // A clock tied to the machine's time would have moved by the next reading.
    QThread::msleep(5);
    EXPECT_EQ(clock.now(), local(2011, 5, 28, 23, 59, 59));
    clock.advanceMs(1000);
    EXPECT_EQ(clock.now(), local(2011, 5, 29, 0, 0, 0)) << "over midnight";
    // The new time lies before the current one: set() may also move the clock back.
    clock.set(local(2000, 1, 1, 12, 0, 0));
    EXPECT_EQ(clock.now(), local(2000, 1, 1, 12, 0, 0));
}

} // namespace

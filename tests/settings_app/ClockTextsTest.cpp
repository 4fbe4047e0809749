/*
 * Checks how time and date texts are fitted to the clock boxes and turned into ordered lists of
 * recordings to speak. The input comes without a leading zero, such as "9:05:07" or "3-02-26", and
 * the boxes and the recordings pad it differently. The GMT hour's stepping and display are checked
 * side by side, since both must treat a stored hour out of range alike.
 */
#include "settings_app/ClockTexts.h"

#include "text/RegionalFormat.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

TEST(ClockTexts, ClockBoxesPadTheHourButNotTheDay)
{
    const QString time = text::timeText(QTime(9, 5, 7));
    const QString date = text::shortDate(QDate(2026, 2, 3));
    // Both boxes begin with a blank, but only the hour also gets a zero: hour 9 shows as " 09",
    // day 3 as " 3".
    EXPECT_EQ(clockTimeText(time), " 09:05:07");
    EXPECT_EQ(clockDateText(date), " 3-02-26");
    EXPECT_EQ(clockTimeText("23:59:00"), " 23:59:00") << "two-digit hours stay";
    EXPECT_EQ(clockTimeText(""), " ") << "no time text: nothing but the blank";
}

TEST(ClockTexts, SayTime)
{
    // Hour and minute are spoken with two digits and the seconds not at all; the flag decides
    // whether "Minuten.WAV" closes the sentence.
    EXPECT_EQ(sayTimePrompts("9:05:07", true),
              (QStringList{"Hetis2.WAV", "09.WAV", "Uur1.WAV", "05.WAV", "Minuten.WAV"}));
    EXPECT_EQ(sayTimePrompts("14:30:59", false), (QStringList{"Hetis2.WAV", "14.WAV", "Uur1.WAV", "30.WAV"}))
        << "the voice command leaves out the closing word";
    EXPECT_EQ(sayTimePrompts("0:00:00", true),
              (QStringList{"Hetis2.WAV", "00.WAV", "Uur1.WAV", "00.WAV", "Minuten.WAV"}));
}

TEST(ClockTexts, SayDateWithCenturyAndMonthName)
{
    struct Case {
        const char* date;
        QStringList expected;
        const char* why;
    };
    // The two-digit year picks the century: 80 to 98 appear here with "19.WAV", 00 to 79 with
    // "20.WAV". File names are compared exactly, including the blank after "April.WAV " and the
    // shortened "Septembr.WAV".
    const Case cases[] = {
        {"3-02-26",
         {"Hetis1.WAV", "03.WAV", "Februari.WAV", "20.WAV", "26.WAV"},
         "one-digit day gets its zero"},
        {"31-12-98", {"Hetis1.WAV", "31.WAV", "December.WAV", "19.WAV", "98.WAV"}, "98 is of the 1900s"},
        {"1-01-80",
         {"Hetis1.WAV", "01.WAV", "Januari.WAV", "19.WAV", "80.WAV"},
         "80 is the first 1900s year"},
        {"1-01-79", {"Hetis1.WAV", "01.WAV", "Januari.WAV", "20.WAV", "79.WAV"}, "79 is of the 2000s"},
        {"15-04-00", {"Hetis1.WAV", "15.WAV", "April.WAV ", "20.WAV", "00.WAV"}, "April keeps its blank"},
        {"9-09-09", {"Hetis1.WAV", "09.WAV", "Septembr.WAV", "20.WAV", "09.WAV"}, "September's short name"},
        {"9-13-09", {"Hetis1.WAV", "09.WAV", "20.WAV", "09.WAV"}, "no month 13: the month is left out"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sayDatePrompts(QString::fromLatin1(c.date)), c.expected) << c.why;
}

TEST(ClockTexts, GmtHourRunsZeroToTwentyThree)
{
    struct Case {
        int hour, next;
        const char* shown;
        const char* why;
    };
    // An hour out of range is first taken as 0 and then stepped, so 24 gives 1 and not 0 or 25.
    const Case cases[] = {
        {0, 1, "+0", "first press"},
        {22, 23, "+22", "up to 23"},
        {23, 0, "+23", "23 wraps to 0"},
        {24, 1, "+0", "a stored hour past 23 shows as 0, the press makes 1"},
        {-3, 1, "+0", "a negative hour shows as 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextGmtHour(c.hour), c.next) << c.why;
        EXPECT_EQ(gmtText(c.hour), QString::fromLatin1(c.shown)) << c.why;
    }
}

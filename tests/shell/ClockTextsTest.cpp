/*
 * Checks the clock, date and combined read-outs of one moment against fixed texts. The date is
 * day-month-year with a two-digit year behind one blank; the combined text starts with two blanks
 * and leaves the hour unpadded.
 */
#include "navigator/shell/texts/ClockTexts.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(ClockTexts, OneDigitHoursAndDaysGetALeadingZero)
{
    struct Row {
        QDateTime moment;
        const char* time;
        const char* date;
        const char* dateTime;
        const char* reason;
    };
    // Nine o'clock reads 09:05:30 on its own but 9:05:30 behind the date.
    const Row rows[] = {
        {{{1999, 2, 1}, {9, 5, 30}},
         "09:05:30",
         " 01-02-99",
         "  01-02-99 9:05:30",
         "a one-digit day and hour get their 0; the month has two digits already"},
        {{{2026, 12, 24}, {23, 59, 59}}, "23:59:59", " 24-12-26", "  24-12-26 23:59:59", "two digits stay"},
        {{{2000, 1, 9}, {0, 0, 0}},
         "00:00:00",
         " 09-01-00",
         "  09-01-00 0:00:00",
         "midnight: the hour 0 gets its 0 in the clock read-out only"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(timeReadout(row.moment.time()), row.time) << row.reason;
        EXPECT_EQ(dateReadout(row.moment.date()), row.date) << row.reason;
        EXPECT_EQ(dateTimeReadout(row.moment), row.dateTime) << row.reason;
    }
}

/*
 * Pins down the text rules for slicing strings, reading numbers, rounding and writing numbers,
 * dates and times in the Dutch regional format. The tests are mostly tables whose rows carry the
 * reason that a failure prints. Strict reading (isNumber, toNumber) refuses a text with anything
 * left over, while lenient reading (leadingInteger, leadingNumber) takes what it can from the
 * front and gives 0 when there is nothing. Writing and strict reading must agree, so formatted
 * numbers are also read back.
 */
#include "text/TextRules.h"
#include "text/RegionalFormat.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace text;

TEST(TextRules, MidNeverReadsPastTheEnd)
{
    struct Case {
        const char* s;
        int start;
        int length;
        const char* expected;
        const char* why;
    };
    // Positions count from 1, so start 2 of "abc" is "b". A start of 0 gives the same slice as a
    // start of 1, without shortening it.
    const Case cases[] = {
        {"$GPRMC,1", 1, 6, "$GPRMC", "plain slice"},
        {"abc", 2, 10, "bc", "length running over is cut"},
        {"abc", 4, 1, "", "start just past the end"},
        {"abc", 99, 2, "", "start far past the end"},
        {"abc", 0, 2, "ab", "start below 1 counts from 1"},
        {"abc", 2, -1, "bc", "negative length means to the end"},
        {"", 1, 3, "", "empty text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mid(QString::fromLatin1(c.s), c.start, c.length), QString::fromLatin1(c.expected)) << c.why;
    EXPECT_EQ(left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(right(QStringLiteral("abc.bmp"), 4), QStringLiteral(".bmp"));
    // A negative length gives nothing here, whereas mid takes it as "to the end".
    EXPECT_EQ(right(QStringLiteral("abc"), -1), QString());
}

TEST(TextRules, IsNumberFollowsTheRegionalFormat)
{
    struct Case {
        const char* s;
        bool number;
        double value;
        const char* why;
    };
    // In the rows that are no number the value 0 is only a placeholder and is not compared.
    const Case cases[] = {
        {"52", true, 52, "whole number"},
        {"52,0123", true, 52.0123, "decimal comma"},
        {" -4,5 ", true, -4.5, "blanks and sign"},
        {"+0000", true, 0, "record's correction text"},
        {",5", true, 0.5, "no integer digits"},
        {"5,", true, 5, "comma without decimals"},
        {"1E-05", true, 1e-5, "our own exponent form"},
        {"1,5e3", true, 1500, "lower-case exponent"},
        {"52.5", false, 0, "a decimal point is not the regional format"},
        {"", false, 0, "empty"},
        {"  ", false, 0, "blanks only"},
        {"-", false, 0, "sign alone"},
        {",", false, 0, "comma alone"},
        {"12a", false, 0, "trailing letter"},
        {"1,2,3", false, 0, "two commas"},
        {"5E", false, 0, "exponent without digits"},
        {"1E999", false, 0, "overflows a double"},
        {"0380N", false, 0, "coordinate with letter"},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromLatin1(c.s);
        EXPECT_EQ(isNumber(s), c.number) << c.why;
        const auto value = toNumber(s);
        // isNumber and toNumber have to agree on each text. The assertion stops the test at the
        // first row where they do not.
        ASSERT_EQ(value.has_value(), c.number) << c.why;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.why;
        }
    }
}

TEST(TextRules, LeadingIntegerIsTheRecordRule)
{
    struct Case {
        const char* s;
        int expected;
        const char* why;
    };
    // Reading skips leading blanks, takes a sign and then digits, and stops at the first other
    // character: "1 2" gives 1. A number too large for an int ends at the limit instead of
    // wrapping round.
    const Case cases[] = {
        {"5 ", 5, "digit then blank"},
        {"+0000", 0, "signed zeros"},
        {"-15  ", -15, "negative left-aligned"},
        {"   7", 7, "leading blanks skipped"},
        {".", 0, "filler character"},
        {"", 0, "empty"},
        {"12", 12, "two digits"},
        {"4800 ", 4800, "baud rate"},
        {"1 2", 1, "digits stop at the blank"},
        {"-", 0, "sign without digits"},
        {"99999999999999", std::numeric_limits<int>::max(), "saturates"},
        {"-99999999999999", std::numeric_limits<int>::min(), "saturates below"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingInteger(QString::fromLatin1(c.s)), c.expected) << c.why;
}

TEST(TextRules, LeadingNumberReadsTheDecimalComma)
{
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("52,01234")), 52.01234);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral(" 4,5N")), 4.5);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("-3,")), -3);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("abc")), 0);
    // The decimal point is not the regional separator, so it ends the number like a letter would.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("7.5")), 7);
}

TEST(TextRules, RoundingIsHalfToEvenAndIntIsFloor)
{
    struct Case {
        double in;
        double rounded;
        double intValue;
    };
    // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The integer part goes down
    // and not towards zero, so -0.5 gives -1.
    const Case cases[] = {
        {0.5, 0, 0},   {1.5, 2, 1},    {2.5, 2, 2},    {3.5, 4, 3},       {2.4999, 2, 2}, {2.5001, 3, 2},
        {-0.5, 0, -1}, {-1.5, -2, -2}, {-2.5, -2, -3}, {359.5, 360, 359}, {44.5, 44, 44},
    };
    for (const auto& c : cases) {
        // Rounding -0.5 may give a negative zero; it still compares equal to 0.
        EXPECT_EQ(roundHalfEven(c.in), c.rounded) << c.in;
        EXPECT_EQ(intOf(c.in), c.intValue) << c.in;
    }
    // Values outside 64 bits saturate, and what is not a number becomes 0, because a plain cast of
    // either is undefined in C++.
    EXPECT_EQ(roundToInteger(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(roundToInteger(std::nan("")), 0);
}

TEST(TextRules, FormatNumberWritesFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char* expected;
        const char* why;
    };
    // The choice between fixed and exponent form follows the rounding to 15 digits:
    // 999999999999999.9 rounds to 10^15 first and is then written as 1E+15. The exponent has at
    // least two digits, as in 1E-05.
    const Case cases[] = {
        {0, "0", "zero"},
        {52, "52", "whole"},
        {52.5, "52,5", "decimal comma"},
        {-4.25, "-4,25", "negative"},
        {52.00001, "52,00001", "small fraction kept"},
        {0.1 + 0.2, "0,3", "binary noise removed at 15 digits"},
        {52.0 + 1234.0 / 6000.0, "52,2056666666667", "a latitude with its minutes"},
        {123456789012345, "123456789012345", "15 digits whole"},
        {1e15, "1E+15", "exponent from 10^15"},
        {0.0001, "0,0001", "fixed down to 0,0001"},
        {0.00001, "1E-05", "exponent below 0,0001"},
        {0.0000123, "1,23E-05", "mantissa with comma"},
        {0.000123, "0,000123", "fixed at 10^-4"},
        {1.0 / 3.0, "0,333333333333333", "repeating fraction"},
        {9.9999999999999995, "10", "rounded up into the next power of ten"},
        {999999999999999.9, "1E+15", "rounded up into the exponent form"},
        {-1.5e-7, "-1,5E-07", "negative with exponent"},
        {1e100, "1E+100", "three-digit exponent"},
        {2.5e-300, "2,5E-300", "tiny"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value), QString::fromLatin1(c.expected)) << c.why;
}

TEST(TextRules, FormattedNumbersReadBack)
{
    // Cutting to 15 significant digits moves a value by at most 5 parts in 10^15, which is why the
    // comparison allows 1e-14 of the value and does not ask for equality.
    for (double v : {52.2056666666667, -0.5, 1e-5, 4.56789, 1234.5})
        EXPECT_NEAR(*toNumber(formatNumber(v)), v, std::abs(v) * 1e-14);
}

// The day and the hour go without a leading zero, while month, minutes and seconds have two digits
// and the year its last two.
TEST(RegionalFormat, DutchShortDateAndTime)
{
    EXPECT_EQ(shortDate(QDate(2026, 2, 3)), QStringLiteral("3-02-26"));
    EXPECT_EQ(shortDate(QDate(1999, 12, 31)), QStringLiteral("31-12-99"));
    EXPECT_EQ(timeText(QTime(9, 5, 7)), QStringLiteral("9:05:07"));
    EXPECT_EQ(timeText(QTime(23, 59, 0)), QStringLiteral("23:59:00"));
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7))), QStringLiteral("3-02-26 9:05:07"));
}

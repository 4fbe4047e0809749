// Track files: lines at every kind of line end, the two point layouts with
// their placeholders, and the point interval.

#include "navigator/route/TrackFile.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

using namespace route;
using namespace Qt::StringLiterals;

namespace {

// Collects the lines until next() returns no value. An empty line is still a value, so it does not
// end the loop; the rows with blank lines depend on that.
std::vector<QByteArray> linesOf(const QByteArray& text)
{
    std::vector<QByteArray> out;
    TrackLines lines(text);
    while (const auto line = lines.next())
        out.push_back(line->toByteArray());
    return out;
}

using Lines = std::vector<QByteArray>;

} // namespace

TEST(TrackLines, EveryKindOfLineEnd)
{
    // A line end closes a line and does not open another: a text that ends in CR LF gives no extra
    // empty line, while two ends in a row give one empty line between them.
    struct Row {
        QByteArray text;
        Lines lines;
        const char* reason;
    };
    const Row rows[] = {
        {"H  A\r\nT  B\r\n", {"H  A", "T  B"}, "CR LF, as the receiver software writes on its own system"},
        {"H  A\nT  B\n", {"H  A", "T  B"}, "LF only: split at CR alone this was one line"},
        {"H  A\rT  B\r", {"H  A", "T  B"}, "CR only"},
        {"H  A\nT  B", {"H  A", "T  B"}, "the last line without an end is shown too"},
        {"A\r\n\r\nB\n\nC", {"A", "", "B", "", "C"}, "empty lines stay lines: they count for the interval"},
        {"A\n\rB", {"A", "", "B"}, "LF CR is two ends, not one"},
        {"", {}, "an empty file has no line"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(linesOf(r.text), r.lines) << r.reason;
}

TEST(TrackPoint, Pcx5Columns)
{
    // Degrees and minutes stand together in one field: N3003.73100 is 30 degrees and 03.73100
    // minutes, and 3.731 / 60 = 0.0621833. The hemisphere letter goes into a text of its own.
    const auto p = readTrackPoint("T  N3003.73100 W09136.62100 25-MAY-02 17:06:21 1", TrackLayout::Pcx5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Tijds, "17:06:21");
    EXPECT_EQ(p->Datum, "25 MAY'02");
    EXPECT_EQ(p->NSText, "N");
    EXPECT_EQ(p->EWText, "W");
    // 30 degrees and 3.731 minutes; 91 degrees and 36.621 minutes.
    EXPECT_EQ(p->Latid, "30,0621833333333");
    // The texts use a decimal comma and carry no trailing zeros: 36.621 / 60 is exactly 0.61035.
    EXPECT_EQ(p->Longi, "91,61035");
    // The same as numbers: placed and paced from these, not from the texts.
    EXPECT_DOUBLE_EQ(p->latitude, 30 + 3.731 / 60);
    EXPECT_DOUBLE_EQ(p->longitude, 91 + 36.621 / 60);
    EXPECT_EQ(p->timeOfDay, std::chrono::seconds(17 * 3600 + 6 * 60 + 21));
}

TEST(TrackPoint, PlaceholdersAndPassedLines)
{
    // The two coordinates fail separately. The x in the latitude minutes turns the whole latitude
    // into its placeholder, its good 30 degrees included, while the longitude is still read: 4 +
    // 12.34567 / 60 = 4.205761.
    const auto south = readTrackPoint("T  S3003.7x100 E00412.34567 05-JAN-98 12:34:56", TrackLayout::Pcx5);
    ASSERT_TRUE(south);
    EXPECT_EQ(south->Latid, "00,0000000") << "latitude minutes that are not a number";
    EXPECT_EQ(south->Longi, "4,20576116666667");
    EXPECT_EQ(south->NSText, "S");

    // The line stops after the longitude degrees, so minutes, date and time are absent. The time
    // text keeps its two colons around empty fields, and these count as zero.
    const auto cut = readTrackPoint("T  N5212.34567 E004", TrackLayout::Pcx5);
    ASSERT_TRUE(cut) << "a line cut short is still a point";
    EXPECT_EQ(cut->Longi, "000,000000");
    EXPECT_EQ(cut->longitude, 0) << "the placeholder's value";
    EXPECT_EQ(cut->Tijds, "::");
    EXPECT_EQ(cut->timeOfDay, std::chrono::seconds(0));

    // A line that does not begin with a T record gives no point, which differs from a point with
    // placeholders.
    EXPECT_FALSE(readTrackPoint("H  LATITUDE    LONGITUDE", TrackLayout::Pcx5));
    EXPECT_FALSE(readTrackPoint("W  WAYPT1 N5212.34567", TrackLayout::Pcx5));
    EXPECT_FALSE(readTrackPoint("", TrackLayout::Pcx5));
}

TEST(TrackPoint, DecimalDegreeLayout)
{
    //                        1234567890123456789012345678901234567890123456789012
    const QByteArray line = "T     52,3731000   04,8922000    2024-05-01 14:02:03";
    const auto p = readTrackPoint(line, TrackLayout::DecimalDegrees);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Latid, "52,3731000");
    EXPECT_EQ(p->Longi, "04,8922000");
    EXPECT_EQ(p->Datum, "2024-05-01");
    EXPECT_EQ(p->Tijds, "14:02:03");
    EXPECT_EQ(p->NSText, "N") << "the layout has no hemispheres";
    EXPECT_EQ(p->EWText, "E");
    // The decimal comma of the text must be read as a decimal point; stopping at the comma would
    // give 52.
    EXPECT_DOUBLE_EQ(p->latitude, 52.3731);
    EXPECT_DOUBLE_EQ(p->longitude, 4.8922);
    EXPECT_EQ(p->timeOfDay, std::chrono::seconds(14 * 3600 + 2 * 60 + 3));

    const auto bad =
        readTrackPoint("T     5x,3731000   04,89220x0    2024-05-01 14:02:03", TrackLayout::DecimalDegrees);
    ASSERT_TRUE(bad);
    // These placeholders have eight zeros after the comma, unlike the seven and six of the other
    // layout, so the two sets cannot be exchanged.
    EXPECT_EQ(bad->Latid, "00,00000000");
    EXPECT_EQ(bad->Longi, "000,00000000");
}

TEST(TrackPoint, TimeOfDayStepsOverMidnight)
{
    using std::chrono::seconds;
    // The plain difference is 10 - 86370 = -86360 seconds; one day of 86400 added gives 40.
    EXPECT_EQ(timeOfDayStep(timeOfDay(u"23:59:30"_s), timeOfDay(u"00:00:10"_s)), seconds(40));
    EXPECT_EQ(timeOfDayStep(timeOfDay(u"12:00:00"_s), timeOfDay(u"12:01:00"_s)), seconds(60));
    // Equal times are a step of zero and not of a whole day.
    EXPECT_EQ(timeOfDayStep(timeOfDay(u"12:00:00"_s), timeOfDay(u"12:00:00"_s)), seconds(0));
    EXPECT_EQ(timeOfDay(u"1x:0y:05"_s), seconds(3605)) << "each field by its leading number";
}

TEST(TrackLayout, ByTheNamesEnding)
{
    EXPECT_EQ(trackLayoutOf("C:\\GPS\\ROUTE.txt"), TrackLayout::DecimalDegrees);
    EXPECT_EQ(trackLayoutOf("C:\\GPS\\ROUTE.TXT"), TrackLayout::Pcx5) << "compared case-sensitively";
    EXPECT_EQ(trackLayoutOf("C:\\GPS\\pcx.trk"), TrackLayout::Pcx5);
}

TEST(PointInterval, CountsEveryLine)
{
    for (const int interval : {0, 1}) {
        // The count lives in the object, so each interval starts with a new one.
        PointInterval every;
        for (int n = 0; n < 5; ++n)
            EXPECT_TRUE(every.examine(interval)) << interval;
    }
    PointInterval third;
    std::vector<bool> examined;
    for (int n = 1; n <= 9; ++n)
        examined.push_back(third.examine(3));
    EXPECT_EQ(examined, (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
}

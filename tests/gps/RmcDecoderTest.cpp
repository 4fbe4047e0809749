/*
 * Follows RMC sentences from their text to what the dashboard shows. A line goes through readRmc
 * and decodeRmc to a Fix, and readoutsOf turns that into texts, starting from the texts already
 * shown, so that a field without a usable value leaves its old text. The tests check the texts for
 * whole sentences and for single fields, the limits beyond which a fix is void, and the angles and
 * end points of the needles. Where a row needs only one field to differ, a helper builds the
 * sentence around it.
 */
#include "navigator/gps/RmcDecoder.h"
#include "navigator/gps/FixReadouts.h"
#include "navigator/shell/dashboard/DashboardNeedles.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace gps;

namespace gps {
// Lets googletest print the texts when a comparison fails, instead of raw bytes. It has to stand
// in the namespace of FixReadouts, because googletest finds it through the type of its argument.
void PrintTo(const FixReadouts& t, std::ostream* os)
{
    // The order is that of the initialisers in the rows below, so a printed line can be laid
    // beside the expected one.
    for (const QString* s : {&t.Tijds, &t.Datum, &t.Latid, &t.Longi, &t.NSText, &t.EWText, &t.Speed, &t.Smode,
                             &t.Koers, &t.Windr})
        *os << '"' << s->toStdString() << "\" ";
}
} // namespace gps

namespace {

// Texts a sentence leaves alone show as "kept".
const FixReadouts Kept{"kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept"};

// Reads and decodes one line. RmcCheck::Valid concerns the sentence, not the position: void
// sentences with status V and lines without a checksum pass it too, while Fix::valid tells whether
// there is a fix.
Fix fixOf(const QString& line)
{
    const RmcSentence sentence = readRmc(line);
    // Not an ASSERT, which can only be used in a function that returns void; after a failure here
    // the line is still decoded.
    EXPECT_EQ(sentence.check, RmcCheck::Valid) << line.toStdString();
    return decodeRmc(sentence);
}

// Takes the code as the settings store it, so that the tests also cover how speedUnit() reads a
// code it does not know, such as "0".
settings::SpeedUnit unitOf(const char* code)
{
    settings::SettingsValues values;
    values.SpeedUnit = QString::fromLatin1(code);
    return values.speedUnit();
}

// The whole way from line to texts, on top of Kept: a text that is still "kept" afterwards was not
// written by this sentence. Without further arguments the time is UTC and the speed in km/h.
FixReadouts decoded(const QString& line, int gmtOffset = 0, const char* speedUnit = "1")
{
    return readoutsOf(fixOf(line), {gmtOffset, unitOf(speedUnit)}, Kept);
}

// An RMC line without a checksum from its fields 1 to 9.
QString rmc(const char* time, const char* latitude, const char* longitude, const char* speed,
            const char* course, const char* date)
{
    // Status A and the hemispheres N and E are fixed, so a row that needs others writes its
    // sentence out in full. The two empty fields at the end are the magnetic variation.
    return QStringLiteral("$GPRMC,%1,A,%2,N,%3,E,%4,%5,%6,,")
        .arg(time, latitude, longitude, speed, course, date);
}

} // namespace

// Sentences of real receivers, which differ in the width of their fields and the number of
// decimals, against all ten texts at once. Comparing them all also shows that a bad field leaves
// the others alone.
TEST(RmcDecoder, RealSentencesGiveTheWindowsTexts)
{
    struct Row {
        QString line;
        FixReadouts texts;
        const char* reason;
    };
    // The position is degrees plus minutes / 60 in 15 significant digits with a decimal comma:
    // 4527.458 is 45 + 27,458 / 60 = 45,4576333333333. The speed is cut to whole km/h, not
    // rounded: 0.32 knots is 0,59 km/h and shows 000. The wind direction takes two characters,
    // with a space before a single letter.
    const Row rows[] = {
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D",
         {"22:53:08", "06-06-2001", "45,4576333333333", "167,15275", "S", "E", "000", "kmh", "094", " O"},
         "garmin48: fixed widths; course 94,5 rounds to the even 94; padding to 8; year 01 is 2001"},
        {"$GPRMC,232712.000,A,4404.1237962,N,12118.8472460,W,000.0,159.2,280316,,,A*74",
         {"23:27:12", "28-03-2016", "44,0687299366667", "121,314120766667", "N", "W", "000", "kmh", "159",
          " Z"},
         "skytraq: seven minute decimals, every one counts; the speed comma lies past position 50"},
        {"$GPRMC,165008.000,A,4143.6059,N,08338.0786,W,0.32,172.38,180710,,,A*76",
         {"16:50:08", "18-07-2010", "41,726765", "83,6346433333333", "N", "W", "000", "kmh", "172", " Z"},
         "garmin-10x: speed without leading zeros and two decimals"},
        {"$GPRMC,4,V,,,,,,,,,,N", Kept,
         "a no-fix sentence with a cut time: nothing changes, no fragments of other fields"},
        {"$GPRMC,,V,,,,,,,,,,N*53", Kept, "bt451's empty no-fix sentence"},
        {"$GPRMC,120000,V,5200.00,N,00400.00,E,10.0,90.0,161226,,",
         {"12:00:00", "16-12-2026", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept"},
         "a void fix with fields: its time and date only; the last position stays"},
        {"$GPRMC,000231.099,A,4829.0005,N,00022.0015,E,0.15,212.28,2208-1,,,A*73",
         {"0:02:31", "kept", "48,4833416666667", "0,366691666666667", "N", "E", "000", "kmh", "212", "ZW"},
         "april6_2019: a corrupt date field leaves the date shown"},
        {"$GPRMC,045849.000,A,3519.9048,N,13640.2631,E,0.10,92.17,270705,,*31",
         {"4:58:49", "27-07-2005", "35,3317466666667", "136,671051666667", "N", "E", "000", "kmh", "092",
          " O"},
         "iTrek: a two-digit course field; the hour has no leading zero"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decoded(row.line), row.texts) << row.reason;
}

// One field at a time: each row names the single read-out it is about, so the other texts of its
// sentence are not checked.
TEST(RmcDecoder, EdgeCasesOfTheFields)
{
    struct Row {
        QString line;
        int gmtOffset;
        const char* speedUnit;
        // A pointer to a member, so that one table can hold rows about different read-outs.
        QString FixReadouts::*readout;
        const char* expected;
        const char* reason;
    };
    using F = FixReadouts;
    // Some of the numbers worked out: hour 23 + 2 = 25 shows as 1, and 1 - 2 as 23. Whole degrees
    // get 0,00001 added and are then filled to 8 characters: 52 gives 52,00001, and 4 gives
    // 4,00001 and then 4,000010. 32.3 knots x 1,852 = 59,8 km/h is cut to 059, while a course is
    // rounded, halves to the even number: 2.5 gives 002. In knots 7.96 is cut to 7,9 and then to
    // 007.
    const Row rows[] = {
        {rmc("230000", "5200.00", "00400.00", "0", "0", "010100"), 2, "1", &F::Tijds, "1:00:00",
         "GmtOffset 2 at UTC 23 is hour 1, over midnight"},
        {rmc("013000", "5200.00", "00400.00", "0", "0", "010100"), -2, "1", &F::Tijds, "23:30:00",
         "a negative offset before midnight UTC goes back to the previous evening"},
        {rmc("090530.25", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Tijds, "9:05:30",
         "the hour is never zero-padded; decimals of the seconds are dropped"},
        {rmc("0905", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Tijds, "kept",
         "a time without six digits is not shown"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Datum, "01-01-2000",
         "year 00 is 2000"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "161226"), 0, "1", &F::Datum, "16-12-2026",
         "a fix of December 2026 says 2026"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "311299"), 0, "1", &F::Datum, "31-12-1999",
         "years 80 to 99 are the last century"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "010180"), 0, "1", &F::Datum, "01-01-1980",
         "1980, the first year receivers date"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "010179"), 0, "1", &F::Datum, "01-01-2079",
         "79 is the last year of this century's window"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Latid, "52,00001",
         "zero minutes keep a fraction so the padding cannot lengthen the whole degrees"},
        {rmc("090530", "5200", "00400", "0", "0", "010100"), 0, "1", &F::Longi, "4,000010",
         "no minute decimals at all"},
        {rmc("090530", "5230.5", "00400", "0", "0", "010100"), 0, "1", &F::Latid, "52,5083333333333",
         "one minute decimal counts as 50 hundredths"},
        {rmc("090530", "5212.98123", "00400", "0", "0", "010100"), 0, "1", &F::Latid, "52,2163538333333",
         "every decimal of the minutes counts: 12,98123' and not 12,98' (18 m further south)"},
        {rmc("090530", "5200.00", "00409.3751", "0", "0", "010100"), 0, "1", &F::Longi, "4,15625166666667",
         "the longitude the same way"},
        {rmc("090530", "x230.5", "00400", "0", "0", "010100"), 0, "1", &F::Latid, "kept",
         "degrees that are not numeric make the fix void: the last position stays"},
        {rmc("090530", "5200.00", "00400.00", "540.0", "0", "010100"), 0, "1", &F::Speed, "000",
         "540 knots are 1000 km/h: above 999 shows 000"},
        {rmc("090530", "5200.00", "00400.00", "000.5", "0", "010100"), 0, "1", &F::Speed, "000",
         "half a knot is 0 km/h"},
        {rmc("090530", "5200.00", "00400.00", "32.3", "0", "010100"), 0, "1", &F::Speed, "059",
         "bt451's 32.3 knots: 59 km/h, padded to three digits"},
        {rmc("090530", "5200.00", "00400.00", "10.0", "0", "010100"), 0, "2", &F::Speed, "011",
         "mph with the system's mile: 10 x 1,1197"},
        {rmc("090530", "5200.00", "00400.00", "10.0", "0", "010100"), 0, "2", &F::Smode, "mph", "unit word"},
        {rmc("090530", "5200.00", "00400.00", "7.96", "0", "010100"), 0, "3", &F::Speed, "007",
         "knots: the whole knots of the first decimal"},
        {rmc("090530", "5200.00", "00400.00", "1234.5", "0", "010100"), 0, "3", &F::Speed, "kept",
         "1234,5 knots is faster than sound: the fix is void"},
        {rmc("090530", "5200.00", "00400.00", "22.45", "0", "010100"), 0, "0", &F::Speed, "022,4",
         "an unknown unit leaves the knots text with its one decimal"},
        {rmc("090530", "5200.00", "00400.00", "22.4", "0", "010100"), 0, "0", &F::Smode, "kept",
         "an unknown unit leaves the unit word"},
        {rmc("090530", "5200.00", "00400.00", "abc", "0", "010100"), 0, "1", &F::Speed, "kept",
         "a speed that is not numeric makes the fix void"},
        {rmc("090530", "5200.00", "00400.00", "", "0", "010100"), 0, "1", &F::Speed, "000",
         "an empty speed is standing still"},
        {rmc("090530", "5200.00", "00400.00", "0", "359.6", "010100"), 0, "1", &F::Koers, "360",
         "359,6 rounds to 360"},
        {rmc("090530", "5200.00", "00400.00", "0", "359.6", "010100"), 0, "1", &F::Windr, " N",
         "360 is north"},
        {rmc("090530", "5200.00", "00400.00", "0", "10", "010100"), 0, "1", &F::Windr, " N",
         "course 10 is north, not NO"},
        {rmc("090530", "5200.00", "00400.00", "0", "10", "010100"), 0, "1", &F::Koers, "010",
         "padded course"},
        {rmc("090530", "5200.00", "00400.00", "0", "2.5", "010100"), 0, "1", &F::Koers, "002",
         "halves round to even"},
        {rmc("090530", "5200.00", "00400.00", "0", "", "010100"), 0, "1", &F::Koers, "000",
         "an empty course (bt451) is 000"},
    };
    // The member is read from the temporary that decoded() returns, which lives until the end of
    // the whole comparison.
    for (const Row& row : rows)
        EXPECT_EQ(decoded(row.line, row.gmtOffset, row.speedUnit).*row.readout,
                  QString::fromLatin1(row.expected))
            << row.reason << ": " << row.line.toStdString();
}

// A value that can be read but cannot exist voids the whole fix, not just its own field, and the
// fault names that field for the log. That goes for the time and the date too.
TEST(RmcDecoder, ImpossibleFieldsMakeTheFixVoid)
{
    struct Row {
        QString line;
        bool valid;
        const char* fault; // a word the log line names, or "" for none
        const char* reason;
    };
    // The rows lie on both sides of a limit where they can: 9000.00 is still a latitude and
    // 9000.01 is not, and a course of 360.0 passes where 360.1 fails. An impossible date such as
    // 310226 differs from an unreadable one such as 2208-1, which only leaves the date text as it
    // was.
    const Row rows[] = {
        {rmc("090530", "5200.00", "00400.00", "10.0", "90.0", "161226"), true, "",
         "a fix as receivers send it"},
        {rmc("090530", "9000.00", "18000.00", "0", "360.0", "161226"), true, "",
         "the poles, the date line and 360 are real"},
        {rmc("090530", "9900.00", "00400.00", "0", "0", "161226"), false, "latitude", "latitude 99"},
        {rmc("090530", "9000.01", "00400.00", "0", "0", "161226"), false, "latitude", "a hair past the pole"},
        {rmc("090530", "5260.00", "00400.00", "0", "0", "161226"), false, "latitude", "60 minutes"},
        {rmc("090530", "5200.00", "18100.00", "0", "0", "161226"), false, "longitude", "longitude 181"},
        {rmc("090530", "52", "00400.00", "0", "0", "161226"), false, "latitude", "degrees without minutes"},
        {rmc("090530", "5200.00", "00400.00", "1e308", "0", "161226"), false, "speed", "speed 1e308"},
        {rmc("090530", "5200.00", "00400.00", "700", "0", "161226"), false, "speed",
         "700 knots: faster than sound"},
        {rmc("090530", "5200.00", "00400.00", "-1", "0", "161226"), false, "speed", "a negative speed"},
        {rmc("090530", "5200.00", "00400.00", "0", "-5", "161226"), false, "course", "course -5"},
        {rmc("090530", "5200.00", "00400.00", "0", "999999999999", "161226"), false, "course",
         "a course of 12 digits"},
        {rmc("090530", "5200.00", "00400.00", "0", "360.1", "161226"), false, "course", "past a full circle"},
        {rmc("256161", "5200.00", "00400.00", "0", "0", "161226"), false, "time", "25:61:61"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "310226"), false, "date", "31 February"},
        {QStringLiteral("$GPRMC,090530,A,5200.00,X,00400.00,E,0,0,161226,,"), false, "latitude",
         "a hemisphere that is no letter of the compass"},
        {QStringLiteral("$GPRMC,090530,A,5200.00,,00400.00,E,0,0,161226,,"), false, "latitude",
         "a position without its hemisphere"},
        {QStringLiteral("$GPRMC,090530,V,5200.00,N,00400.00,E,0,0,161226,,"), false, "",
         "status V: no fault, only no fix"},
    };
    for (const Row& row : rows) {
        const Fix fix = fixOf(row.line);
        EXPECT_EQ(fix.valid, row.valid) << row.reason;
        // A void fix must not offer its position either, even when only the speed, the time or the
        // date was impossible.
        EXPECT_EQ(fix.hasPosition(), row.valid) << row.reason;
        // Every text contains the empty string, so for rows without a fault this line proves
        // nothing; the next check covers them.
        EXPECT_TRUE(fix.fault.contains(QString::fromLatin1(row.fault)))
            << row.reason << ": " << fix.fault.toStdString();
        // A fault is present exactly when the row names one. Status V thus stays apart from a bad
        // field: it is not valid, but has nothing to report.
        EXPECT_EQ(fix.fault.isEmpty(), *row.fault == 0) << row.reason;
    }
}

// All fields are impossible at once. The time and date stay as they were too, unlike in a sentence
// with status V, whose good time and date are still shown.
TEST(RmcDecoder, ImpossibleMomentsAreNotShownAndNothingOverflows)
{
    // The course has 12 digits and does not fit a 32-bit integer, and 1e308 is close to the
    // largest double, so both have to be refused before any conversion to a whole number.
    const FixReadouts t = decoded(rmc("256161", "9900.00", "00400.00", "1e308", "999999999999", "310226"));
    EXPECT_EQ(t, Kept) << "no field of an impossible sentence reaches the read-outs";
}

TEST(RmcDecoder, LowerCaseHemispheresAreTheCapitals)
{
    // 3330.00 is 33 + 30 / 60 = 33,5 degrees; the hemisphere s makes it negative.
    const Fix fix = fixOf(QStringLiteral("$GPRMC,090530,A,3330.00,s,07030.00,w,0,0,161226,,"));
    // ASSERT, because the lines below dereference the latitude and longitude, which are there only
    // with a position.
    ASSERT_TRUE(fix.hasPosition());
    EXPECT_EQ(fix.latitude->hemisphere, u'S');
    EXPECT_EQ(fix.longitude->hemisphere, u'W');
    EXPECT_DOUBLE_EQ(signedDegrees(*fix.latitude), -33.5);
    EXPECT_EQ(readoutsOf(fix, {}, Kept).NSText, QStringLiteral("S"));
}

// Takes the numbers behind the texts on to the needles: the speed goes through shownSpeed, its
// angle and the end of the needle, the course through wholeCourse to the compass. The points are
// fixed pixels of the dashboard, so a change in the layout or in the rounding of an angle shows up
// here.
TEST(RmcDecoder, CourseSpeedAndNeedles)
{
    using namespace shell;
    const Fix still = fixOf(rmc("090530", "5200.00", "00400.00", "0", "90", "010100"));
    EXPECT_EQ(still.wholeCourse(), 90);
    EXPECT_EQ(still.speedKnots(), 0);
    // speed 0: 25 degrees; course 90: 270 degrees, straight right of the compass centre
    EXPECT_EQ(speedNeedleEnd(speedNeedleAngle(shownSpeed(still, settings::SpeedUnit::Kmh))),
              QPoint(517, 1085));
    EXPECT_EQ(compassNeedleEnd(compassNeedleAngle(still.wholeCourse())), QPoint(2580, 650));

    // 97.2 knots x 1,852 = 180,01 km/h, just enough to be cut to 180, and 359.6 rounds up to 360,
    // which stays 360 and does not become 0.
    const Fix fast = fixOf(rmc("090530", "5200.00", "00400.00", "97.2", "359.6", "010100"));
    EXPECT_EQ(fast.wholeCourse(), 360);
    EXPECT_DOUBLE_EQ(fast.speedKnots(), 97.2);
    EXPECT_EQ(shownSpeed(fast, settings::SpeedUnit::Kmh), 180);
    // 180 km/h is past the dial's 150: Int(150 x 2,05) + 25 = 332 degrees
    EXPECT_EQ(speedNeedleEnd(speedNeedleAngle(shownSpeed(fast, settings::SpeedUnit::Kmh))),
              QPoint(945, 1074));

    // A sentence cut before its course gives no course: Koers and the compass stay.
    const Fix cut = fixOf(QStringLiteral("$GPRMC,090531,A,5200.00,N,00400.00,E,10.0"));
    // A missing course field is not the same as an empty one: the empty field counts as course
    // 000, the missing one has no value and leaves the old text.
    EXPECT_FALSE(cut.courseTenths.has_value());
    const FixReadouts t = readoutsOf(cut, {0, settings::SpeedUnit::Kmh}, Kept);
    EXPECT_EQ(t.Koers, QStringLiteral("kept"));
    // The rest of the cut sentence still counts: 10.0 knots is 18,52 km/h, cut to 018.
    EXPECT_EQ(t.Speed, QStringLiteral("018"));
}


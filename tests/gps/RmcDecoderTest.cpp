#include "navigator/gps/RmcDecoder.h"
#include "navigator/gps/CompassText.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace gps;

namespace gps {
void PrintTo(const FixReadouts& t, std::ostream* os)
{
    for (const QString* s : {&t.Tijds, &t.Datum, &t.Latid, &t.Longi, &t.NSText, &t.EWText, &t.Speed, &t.Smode,
                             &t.Koers, &t.Windr})
        *os << '"' << s->toStdString() << "\" ";
}
} // namespace gps

namespace {

// Texts a sentence leaves alone show as "kept".
FixState startState()
{
    FixState state;
    state.texts = {"kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept"};
    return state;
}

FixState decoded(const QString& line, int gmtOffset = 0, const QString& speedUnit = QStringLiteral("1"),
                 FixState state = startState())
{
    const RmcSentence sentence = readRmc(line);
    EXPECT_EQ(sentence.check, RmcCheck::Valid) << line.toStdString();
    decodeRmc(sentence, {gmtOffset, speedUnit}, state);
    return state;
}

// An RMC line without a checksum from its fields 1 to 9.
QString rmc(const char* time, const char* latitude, const char* longitude, const char* speed,
            const char* course, const char* date)
{
    return QStringLiteral("$GPRMC,%1,A,%2,N,%3,E,%4,%5,%6,,")
        .arg(time, latitude, longitude, speed, course, date);
}

} // namespace

TEST(RmcDecoder, RealSentencesGiveTheWindowsTexts)
{
    struct Row {
        QString line;
        FixReadouts texts;
        const char* reason;
    };
    const Row rows[] = {
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D",
         {"22:53:08", "06-06-1901", "45,45750", "167,152666666667", "S", "E", "000", "kmh", "094", " O"},
         "garmin48: fixed widths; course 94,5 rounds to the even 94; padding to 8; the century is 19"},
        {"$GPRMC,232712.000,A,4404.1237962,N,12118.8472460,W,000.0,159.2,280316,,,A*74",
         {"23:27:12", "28-03-1916", "44,0686666666667", "121,3140", "N", "W", "000", "kmh", "159", " Z"},
         "skytraq: seven minute decimals, of which two count; the speed comma lies past position 50"},
        {"$GPRMC,165008.000,A,4143.6059,N,08338.0786,W,0.32,172.38,180710,,,A*76",
         {"16:50:08", "18-07-1910", "41,7266666666667", "83,63450", "N", "W", "000", "kmh", "172", " Z"},
         "garmin-10x: speed without leading zeros and two decimals"},
        {"$GPRMC,4,V,,,,,,,,,,N",
         {"kept", "kept", "00,00000", "00,00000", "", "", "000", "kmh", "000", " N"},
         "a no-fix sentence with empty fields: no fragments of other fields; time and date stay as shown"},
        {"$GPRMC,,V,,,,,,,,,,N*53",
         {"kept", "kept", "00,00000", "00,00000", "", "", "000", "kmh", "000", " N"},
         "bt451's empty no-fix sentence"},
        {"$GPRMC,000231.099,A,4829.0005,N,00022.0015,E,0.15,212.28,2208-1,,,A*73",
         {"0:02:31", "kept", "48,4833333333333", "0,366666666666667", "N", "E", "000", "kmh", "212", "ZW"},
         "april6_2019: a corrupt date field leaves the date shown"},
        {"$GPRMC,045849.000,A,3519.9048,N,13640.2631,E,0.10,92.17,270705,,*31",
         {"4:58:49", "27-07-1905", "35,3316666666667", "136,6710", "N", "E", "000", "kmh", "092", " O"},
         "iTrek: a two-digit course field; the hour has no leading zero"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decoded(row.line).texts, row.texts) << row.reason;
}

TEST(RmcDecoder, EdgeCasesOfTheFields)
{
    struct Row {
        QString line;
        int gmtOffset;
        const char* speedUnit;
        QString FixReadouts::*readout;
        const char* expected;
        const char* reason;
    };
    using F = FixReadouts;
    const Row rows[] = {
        {rmc("230000", "5200.00", "00400.00", "0", "0", "010100"), 2, "1", &F::Tijds, "1:00:00",
         "GmtOffset 2 at UTC 23 is hour 1, over midnight"},
        {rmc("013000", "5200.00", "00400.00", "0", "0", "010100"), -2, "1", &F::Tijds, "23:30:00",
         "a negative offset before midnight UTC goes back to the previous evening"},
        {rmc("090530.25", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Tijds, "9:05:30",
         "the hour is never zero-padded; decimals of the seconds are dropped"},
        {rmc("0905", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Tijds, "kept",
         "a time without six digits is not shown"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Datum, "01-01-1900",
         "year 00 shows as 1900"},
        {rmc("090530", "5200.00", "00400.00", "0", "0", "010100"), 0, "1", &F::Latid, "52,00001",
         "zero minutes keep a fraction so the padding cannot lengthen the whole degrees"},
        {rmc("090530", "5200", "00400", "0", "0", "010100"), 0, "1", &F::Longi, "4,000010",
         "no minute decimals at all"},
        {rmc("090530", "5230.5", "00400", "0", "0", "010100"), 0, "1", &F::Latid, "52,5083333333333",
         "one minute decimal counts as 50 hundredths"},
        {rmc("090530", "x230.5", "00400", "0", "0", "010100"), 0, "1", &F::Latid, "00,00000",
         "degrees that are not numeric"},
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
        {rmc("090530", "5200.00", "00400.00", "1234.5", "0", "010100"), 0, "3", &F::Speed, "000",
         "four integer digits are kept whole, and then show 000"},
        {rmc("090530", "5200.00", "00400.00", "22.45", "0", "010100"), 0, "0", &F::Speed, "022,4",
         "an unknown unit leaves the knots text with its one decimal"},
        {rmc("090530", "5200.00", "00400.00", "22.4", "0", "010100"), 0, "0", &F::Smode, "kept",
         "an unknown unit leaves the unit word"},
        {rmc("090530", "5200.00", "00400.00", "abc", "0", "010100"), 0, "1", &F::Speed, "000",
         "a speed that is not numeric is 0"},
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
    for (const Row& row : rows)
        EXPECT_EQ(decoded(row.line, row.gmtOffset, QString::fromLatin1(row.speedUnit)).texts.*row.readout,
                  QString::fromLatin1(row.expected))
            << row.reason << ": " << row.line.toStdString();
}

TEST(RmcDecoder, MinutesThatAreNotNumericKeepThePreviousFraction)
{
    FixState before = startState();
    before.latitudeFraction = 0.5;
    before.longitudeFraction = 0.25;
    const FixState after = decoded(rmc("090530", "52ab.12", "004x.1", "0", "0", "010100"), 0, "1", before);
    EXPECT_EQ(after.texts.Latid, QStringLiteral("52,50000"));
    EXPECT_EQ(after.texts.Longi, QStringLiteral("4,250000"));
    EXPECT_EQ(after.latitudeFraction, 0.5);
}

TEST(RmcDecoder, CourseSpeedAndNeedles)
{
    FixState state = decoded(rmc("090530", "5200.00", "00400.00", "0", "90", "010100"));
    EXPECT_EQ(state.currentCourse, 90);
    EXPECT_EQ(state.currentSpeedKnots, 0);
    // speed 0: 25 degrees; course 90: 270 degrees, straight right of the compass centre
    EXPECT_EQ(state.speedNeedleEnd, QPoint(517, 1085));
    EXPECT_EQ(state.compassNeedleEnd, QPoint(2580, 650));

    state = decoded(rmc("090530", "5200.00", "00400.00", "97.2", "359.6", "010100"), 0, "1", state);
    EXPECT_EQ(state.currentCourse, 360);
    EXPECT_DOUBLE_EQ(state.currentSpeedKnots, 97.2);
    EXPECT_EQ(state.texts.Speed, QStringLiteral("180"));
    // 180 km/h is past the dial's 150: Int(150 x 2,05) + 25 = 332 degrees
    EXPECT_EQ(state.speedNeedleEnd, QPoint(945, 1074));

    // A sentence cut before its course leaves the course and the compass needle.
    const QPoint compass = state.compassNeedleEnd;
    const RmcSentence cut = readRmc(QStringLiteral("$GPRMC,090531,A,5200.00,N,00400.00,E,10.0"));
    EXPECT_FALSE(decodeRmc(cut, {0, QStringLiteral("1")}, state)) << "no course: the needles stay";
    EXPECT_EQ(state.currentCourse, 360);
    EXPECT_EQ(state.compassNeedleEnd, compass);
    EXPECT_EQ(state.texts.Speed, QStringLiteral("018"));
}

TEST(CompassText, SectorBoundaries)
{
    struct Row {
        int course;
        const char* text;
    };
    const Row rows[] = {{0, " N"},   {21, " N"},  {22, "NO"},  {66, "NO"},  {67, " O"},  {111, " O"},
                        {112, "ZO"}, {156, "ZO"}, {157, " Z"}, {201, " Z"}, {202, "ZW"}, {246, "ZW"},
                        {247, " W"}, {291, " W"}, {292, "NW"}, {336, "NW"}, {337, " N"}, {360, " N"}};
    for (const Row& row : rows)
        EXPECT_EQ(compassText(row.course), QString::fromLatin1(row.text)) << row.course;
}

// The read-outs of a played route record: date and time texts, the
// hemispheres and numbers, the course with its compass text and the speed
// by the record's unit character.

#include "QtPrinters.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/texts/ClockTexts.h"

#include "text/CompassText.h"

#include <gtest/gtest.h>

namespace {

// A record south and west of the origin: the degrees stay positive and the letters alone carry the
// hemisphere.
route::RouteRecord recordAt(const QDateTime& moment)
{
    route::RouteRecord r;
    r.kind = 'M';
    r.time = route::secondsSince1995(moment);
    r.latitudeLetter = 'S';
    r.latitude = 33.8568;
    r.longitudeLetter = 'W';
    r.longitude = 70.5;
    r.speedKnots = 27;
    r.speedUnit = '1';
    r.course = 10;
    return r;
}

} // namespace

TEST(RecordReadouts, TextsOfARecord)
{
    const route::RouteRecord r = recordAt(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7)));
    // The second argument holds the read-outs shown so far; it is empty here, so the texts checked
    // below come from the record.
    const gps::FixReadouts t = shell::recordReadouts(r, {});
    EXPECT_EQ(t.Datum, "03-02-26 ") << "a one-digit day gets its 0";
    EXPECT_EQ(t.Tijds, "09:05:07") << "a one-digit hour gets its 0";
    EXPECT_EQ(t.NSText, "S");
    EXPECT_EQ(t.EWText, "W");
    // Decimals are written with a comma and without trailing zeros, and the sign of the hemisphere
    // does not appear in the number.
    EXPECT_EQ(t.Latid, "33,8568");
    EXPECT_EQ(t.Longi, "70,5");
    EXPECT_EQ(t.Koers, "10°");
    EXPECT_EQ(t.Windr, " N ") << "10 degrees is north, three characters in the play-back";
}

TEST(RecordReadouts, SpeedByTheRecordsUnit)
{
    struct Row {
        char unit;
        const char* speed;
        const char* smode;
        const char* reason;
    };
    const Row rows[] = {
        {'1', "50", "kmh", "27 x 1.852 = 50.004, not padded"},
        {'2', "30", "mph", "27 x 1.852 / 1.654 = 30.23: the system's mile"},
        {'3', "27", "kts", "the stored knots"},
        {'9', "keep", "old", "an unknown unit leaves what is shown"},
    };
    for (const Row& row : rows) {
        route::RouteRecord r = recordAt(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
        r.speedUnit = row.unit;
        gps::FixReadouts shown;
        // Marker texts that no unit produces, so a read-out left alone can be told from one that
        // was cleared or rewritten.
        shown.Speed = QStringLiteral("keep");
        shown.Smode = QStringLiteral("old");
        const gps::FixReadouts t = shell::recordReadouts(r, shown);
        EXPECT_EQ(t.Speed, QString::fromLatin1(row.speed)) << row.reason;
        EXPECT_EQ(t.Smode, QString::fromLatin1(row.smode)) << row.reason;
        // Date and time are filled in for the unknown unit too; just the speed and its unit are
        // left as they were.
        EXPECT_EQ(t.Datum, "31-12-26 ");
        EXPECT_EQ(t.Tijds, "23:59:59");
    }
}

TEST(RecordReadouts, CompassOfAPlayedCourse)
{
    // The letters are Dutch: O is east and Z is south. The pairs 21 and 22 pin the edge between
    // north and north-east, and 337 and 359 show north taking up again before the full circle.
    const std::pair<int, const char*> rows[] = {
        {0, " N "},  {21, " N "}, {22, "NO"},  {90, " O"},  {135, "ZO"}, {180, " Z"},
        {225, "ZW"}, {270, " W"}, {315, "NW"}, {337, " N"}, {359, " N"},
    };
    for (const auto& [degrees, text] : rows)
        EXPECT_EQ(text::compassText(degrees, text::CompassTexts::PlayBack), QString::fromLatin1(text))
            << degrees;
}

TEST(RecordReadouts, StartMomentText)
{
    // Day, month and hour are padded to two digits and two spaces close the text, so both moments
    // give texts of equal length.
    EXPECT_EQ(shell::startMomentReadout(QDateTime(QDate(2026, 2, 3), QTime(7, 4, 7))), "03-02-26 07:04:07  ");
    EXPECT_EQ(shell::startMomentReadout(QDateTime(QDate(2026, 11, 13), QTime(17, 4, 7))),
              "13-11-26 17:04:07  ");
}

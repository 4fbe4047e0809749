/*
 * Checks the fixed-position settings record behind the window and the arithmetic between scroll
 * bars and corrections. Two of the record tests start from bytes that are all '#', change fields
 * through WorkingSettings and look at the other bytes too, so a write that spills outside its
 * field shows. The correction tests run the conversion in both directions and then count and
 * locate the dots of the picture in twips.
 */
#include "settings_app/WorkingSettings.h"

#include "settings_app/XyCorrection.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

QByteArray fileOf(char fill)
{
    return QByteArray(settings::SettingsRecordLength, fill);
}

WorkingSettings loaded(const QByteArray& file)
{
    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    record.overlay(file);
    WorkingSettings working;
    working.load(record, true);
    return working;
}

} // namespace

TEST(WorkingSettings, DefaultWritesThePortFieldsAndNothingElse)
{
    WorkingSettings working = loaded(fileOf('#'));
    working.applyDefaults();
    QByteArray expected = fileOf('#');
    // QByteArray offsets count from 0, so 59 is record position 60. Each replacement is as long as
    // what it replaces, which keeps the later offsets right; 4800 carries a blank to fill its five
    // places.
    expected.replace(59, 5, "4800 ").replace(65, 1, "1").replace(68, 1, "8").replace(39, 1, "1");
    EXPECT_EQ(working.record().bytes(), expected);
    EXPECT_EQ(working.values().BaudRate, "4800");
    EXPECT_EQ(working.values().Parity, "1");
    EXPECT_EQ(working.values().DataBits, "8");
    EXPECT_EQ(working.values().ComPort, "1");
}

TEST(WorkingSettings, EachFieldIsPaddedAsItsEncodingSays)
{
    struct Case {
        const char* field;
        int number;
        int position;
        const char* stored;
        const char* why;
    };
    const Case cases[] = {
        {"CrossSize", 3, 51, "03", "two digits with a leading zero"},
        {"CrossSize", 20, 51, "20", "largest cross"},
        {"SpeakInterval", 0, 95, "00", "zero interval"},
        {"PlaceNameCount", 15, 97, "15", "two digits"},
        {"GmtOffset", 7, 36, "7 ", "left-aligned, one blank"},
        {"GmtOffset", 0, 36, "0 ", "GMT 23 to 0 stores 0 and a blank"},
        {"XCorrection", -200, 80, "-200 ", "left-aligned sign"},
        {"YCorrection", -15, 85, "-15  ", "two blanks"},
        {"XCorrection", 0, 80, "0    ", "zero replaces the starting +0000"},
        {"RoutePlaySpeed", 4, 33, "4", "one digit"},
        {"RoutePlaySpeed", 10, 33, "9", "the slider's top value stored as the highest digit"},
        {"SpeechSpeed", 10, 75, "9", "same for the speech speed"},
    };
    for (const auto& c : cases) {
        WorkingSettings working = loaded(fileOf('#'));
        working.setNumber(QString::fromLatin1(c.field), c.number);
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(working.record().text(c.position, stored.size()), stored) << c.why;
        // With the field cut out, the remainder must still be pure filler. The - 1 turns the
        // record position, which counts from 1, into a byte offset.
        QByteArray rest = working.record().bytes();
        rest.remove(c.position - 1, stored.size());
        EXPECT_EQ(rest, QByteArray(settings::SettingsRecordLength - stored.size(), '#')) << c.why;
    }
    // The record has one digit for this speed, so 10 is stored as 9, but the working value is not
    // read back from the record and stays 10.
    WorkingSettings working = loaded(fileOf('#'));
    working.setNumber("RoutePlaySpeed", 10);
    EXPECT_EQ(working.values().RoutePlaySpeed, 10) << "the working value is what the slider shows";
}

// Only the three fields that are set may change in the starting text. The two that are read back
// by name come without padding: BaudRate is stored as 300 and two blanks and returns as 300.
TEST(WorkingSettings, WithoutAFileTheValuesStayEmptyAndTheStartingTextIsKept)
{
    WorkingSettings working;
    const QByteArray start = working.record().bytes();
    EXPECT_EQ(working.values().SpeedUnit, "") << "the starting record is not parsed";
    working.setFlag("SpeakSpeed", false);
    working.setFlag("ShowXY", true);
    working.setText("BaudRate", "300");
    QByteArray expected = start;
    expected.replace(70, 1, "0").replace(98, 1, "1").replace(59, 5, "300  ");
    EXPECT_EQ(working.record().bytes(), expected);
    EXPECT_EQ(working.text("ShowXY"), "1");
    EXPECT_EQ(working.text("BaudRate"), "300");
}

// The horizontal correction is the bar value less 200, and the vertical one is 200 less the bar
// value, since that bar counts downwards. So 185 and 215 both give -15.
TEST(XyCorrection, BarsAndCorrections)
{
    struct Case {
        int hScroll, vScroll, x, y;
        const char* why;
    };
    const Case cases[] = {
        {0, 400, -200, -200, "left and bottom ends"},
        {400, 0, 200, 200, "right and top ends: up is positive"},
        {200, 200, 0, 0, "middle"},
        {185, 215, -15, -15, "small correction"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xCorrectionOf(c.hScroll), c.x) << c.why;
        EXPECT_EQ(yCorrectionOf(c.vScroll), c.y) << c.why;
        EXPECT_EQ(hScrollOf(c.x), c.hScroll) << c.why;
        EXPECT_EQ(vScrollOf(c.y), c.vScroll) << c.why;
    }
    // A correction of 350 would ask for bar positions 550 and -150, outside 0 to 400, so each is
    // held at its nearest end.
    EXPECT_EQ(hScrollOf(350), 400) << "a stored correction past 200 is held at the bar's end";
    EXPECT_EQ(vScrollOf(350), 0);
    EXPECT_EQ(correctionText(-200), " -200");
}

TEST(XyCorrection, PictureHasTheGridTheDarkerMiddleLinesAndTheCross)
{
    const QColor grid(200, 180, 180), middle(140, 120, 120), red(200, 0, 0);
    const auto points = correctionPicture(0, 400);
    int gridDots = 0, middleDots = 0;
    std::vector<QPointF> cross;
    for (const auto& p : points) {
        if (p.colour == grid)
            ++gridDots;
        else if (p.colour == middle)
            ++middleDots;
        else if (p.colour == red)
            cross.push_back(p.twips);
        else
            ADD_FAILURE() << "unexpected colour " << p.colour.name().toStdString();
    }
    // 9 rows of 94 dots (x 0..1395), 8 columns of 87 dots (y 0..1290).
    EXPECT_EQ(gridDots + middleDots, 9 * 94 + 8 * 87);
    EXPECT_EQ(middleDots, 94 + 87) << "one darker row (y 636) and one darker column (x 696)";
    ASSERT_EQ(cross.size(), 22u) << "two arms of 11 points";
    // The vertical bar moves the cross 2.8 twips a step, 1120 at its end; the arm's own height of
    // 75 is added to that, giving 1195.
    EXPECT_EQ(cross.front(), QPointF(0, 75 + 400 * 2.8)) << "horizontal arm starts at the left, bar at 0";
    EXPECT_EQ(cross[10], QPointF(150, 75 + 1120));
    EXPECT_EQ(cross[11], QPointF(75, 1 + 1120)) << "vertical arm starts one twip down";
    EXPECT_EQ(cross.back(), QPointF(75, 151 + 1120));

    const auto right = correctionPicture(400, 0);
    // The cross comes last in the list, so back() is the lower end of its vertical arm: 75 + 1224
    // across and 151 down.
    EXPECT_EQ(right.back().twips, QPointF(75 + 400 * 3.06, 151)) << "bars at right and top";
    for (const auto& p : right) {
        EXPECT_LT(p.twips.x(), PictureWidthTwips);
        EXPECT_LT(p.twips.y(), PictureHeightTwips);
    }
}

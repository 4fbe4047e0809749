/*
 * Checks the one-character speed unit field from the record value through its unit to its word,
 * then the conversions of knots and km/h to whole numbers in that unit. A last test pins the sound
 * folders and window captions per language. The cases are tables, and each row's text is printed
 * when it fails.
 */
#include "settings/SpeedUnit.h"
#include "settings/ProgramContract.h"
#include "settings/SettingsRecord.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace settings;

TEST(SpeedUnit, CodesWordsAndTheFieldAgree)
{
    struct Row {
        const char* field;
        SpeedUnit unit;
        const char* word;
    };
    const Row rows[] = {
        {"1", SpeedUnit::Kmh, "kmh"},  {"2", SpeedUnit::Mph, "mph"}, {"3", SpeedUnit::Knots, "kts"},
        {"4", SpeedUnit::Unknown, ""}, {"", SpeedUnit::Unknown, ""}, {"1 ", SpeedUnit::Unknown, ""},
        {"0", SpeedUnit::Unknown, ""},
    };
    for (const Row& row : rows) {
        SettingsValues values;
        values.SpeedUnit = QString::fromLatin1(row.field);
        EXPECT_EQ(values.speedUnit(), row.unit) << '"' << row.field << '"';
        EXPECT_EQ(speedUnitWord(row.unit), QString::fromLatin1(row.word)) << '"' << row.field << '"';
    }
    // Goes the other way, from the program's own table, so a row added there must also be found by
    // its code.
    for (const SpeedUnitRow& row : speedUnits())
        EXPECT_EQ(speedUnitOfCode(row.code), row.unit) << row.word;
    EXPECT_EQ(speedUnitOfCode('9'), SpeedUnit::Unknown);
}

TEST(SpeedUnit, TheSystemsMileNotTheStatuteOne)
{
    struct Row {
        double speed;
        SpeedUnit unit;
        double fromKnots; // the read-outs' conversion of a speed in knots
        double fromKmh;   // a derived speed's conversion of a speed in km/h
        const char* reason;
    };
    const Row rows[] = {
        {100, SpeedUnit::Kmh, 185, 100, "1.852 km/h a knot"},
        {100, SpeedUnit::Mph, 111, 60,
         "1.1197 mph a knot, 1.654 km a mile (the statute mile gives 115 and 62)"},
        {100, SpeedUnit::Knots, 100, 53, "knots as they are; 1.852 km/h a knot"},
        {219.7, SpeedUnit::Mph, 245, 132, "1.1197 itself: 1.852 / 1.654 a knot would give 246"},
        {99.9, SpeedUnit::Knots, 99, 53, "the fraction dropped"},
        {100, SpeedUnit::Unknown, 100, 0, "no unit: the knots, and no derived speed"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(wholeSpeedFromKnots(row.speed, row.unit), row.fromKnots) << row.reason;
        EXPECT_EQ(wholeSpeedFromKmh(row.speed, row.unit), row.fromKmh) << row.reason;
    }
}

TEST(ProgramContract, SoundDirectoryAndCaptionsByLanguage)
{
    EXPECT_EQ(soundDirectory(u'C', text::Language::Dutch), "C:\\TRAKON\\GELUID\\");
    EXPECT_EQ(soundDirectory(u'D', text::Language::English), "D:\\TRAKON\\SOUND\\");
    const auto captions = settingsWindowCaptions();
    // The order matters: Dutch comes first, English second.
    EXPECT_EQ(captions[0], "KVL NAVIGATOR - INSTELLINGEN");
    EXPECT_EQ(captions[1], "KVL NAVIGATOR - SETTINGS");
}

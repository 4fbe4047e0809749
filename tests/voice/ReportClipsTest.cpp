/*
 * Checks which clips a spoken report is made of, and in what order, for given readout texts and
 * switches. fix() and allOn() build the input, reportClips turns it into a list, and spoken()
 * writes that list as one line that is compared with the expected text. Further tests cover the
 * digits of a coordinate, the hemisphere letters and the check that a usable position is there at
 * all.
 */
#include "navigator/voice/ReportClips.h"
#include "settings/SettingsRecord.h"

#include "QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace voice;

namespace {

// The starting point for each row: tests switch parts off from here. SpeedUnit is a choice of unit
// and not a switch, though it holds "1" as well.
settings::SettingsValues allOn()
{
    settings::SettingsValues v;
    v.SoundOn = v.SpeakSpeed = v.SpeakWarning = v.SpeakSpeedUnitWord = v.SpeakHeading = v.SpeakDegreesWord =
        v.SpeakCompassPoint = v.SpeakPosition = v.SpeakPositionWord = QStringLiteral("1");
    v.SpeedUnit = QStringLiteral("1");
    return v;
}

// The texts have the form shown on screen: leading zeros in the course and a comma as decimal
// sign. The defaults produce the Position text below, so a row names just what it varies.
gps::FixReadouts fix(const char* speed, const char* course = "045", const char* windr = "NO",
                     const char* latid = "52,01234", const char* longi = "4,56789")
{
    gps::FixReadouts t;
    t.Speed = QString::fromLatin1(speed);
    t.Smode = QStringLiteral("kmh");
    t.Koers = QString::fromLatin1(course);
    t.Windr = QString::fromLatin1(windr);
    t.Latid = QString::fromLatin1(latid);
    t.Longi = QString::fromLatin1(longi);
    t.NSText = QStringLiteral("N");
    t.EWText = QStringLiteral("E");
    return t;
}

// The clips as one readable text: prompt names, and the words in brackets.
QString spoken(const std::vector<ReportClip>& clips)
{
    // The table is indexed by the number of the Source value, so its order must follow that enum.
    // A prompt clip shows its own name instead.
    static const QStringList Words{"", "[unit]", "[course]", "[degrees]", "[position]", "[comma]"};
    QStringList names;
    for (const ReportClip& clip : clips)
        names << (clip.source == ReportClip::Source::Prompt ? clip.name : Words[int(clip.source)]);
    return names.join(u' ');
}

// What the default position of fix() sounds like. Decimals are spoken digit by digit, and the E of
// the readout is spoken as O.
const char* const Position = "[position] 52 [comma] 0 1 2 3 4 [degrees] N 4 [comma] 5 6 7 8 9 [degrees] O";

} // namespace

TEST(ReportClips, TheSpeedAndCourseParts)
{
    struct Row {
        gps::FixReadouts texts;
        QString settingOff; // one switch set to "0", or none
        QString expected;
        const char* reason;
    };
    // The blanks at both ends let this part be joined between the speed and the position. The row
    // without a position has to trim the last one off again.
    const QString course = QStringLiteral(" [course] 45 [degrees] N O ");
    // Speed is spoken as hundreds and then two digits: 123 is 100, 23, and 7 is 07 with no
    // hundreds. Above 150 the warning takes the place of the number and the unit word. The mid(11)
    // in the row without the position word cuts off "[position] ", which is 11 characters long.
    const Row rows[] = {
        {fix("123"), "", "100 23 [unit]" + course + Position, "the example with every switch on"},
        {fix("000"), "", QStringLiteral("Stilstan ") + Position, "standing still: no course part"},
        {fix("100"), "", "100 00 [unit]" + course + Position, "speed 100 is spoken 100, 00"},
        {fix("007"), "", "07 [unit]" + course + Position, "speed 7 is spoken 07"},
        {fix("151"), "", "Tehard" + course + Position, "too fast: no hundreds, no unit word"},
        {fix("151"), "SpeakWarning", "100 51 [unit]" + course + Position, "151 without the warning"},
        {fix("160"), "SpeakSpeed", "Tehard" + course + Position,
         "the warning speaks whatever SpeakSpeed says"},
        {fix("150"), "", "100 50 [unit]" + course + Position, "150 is not yet too fast"},
        {fix("123", "300", "NW"), "", "100 23 [unit] [course] 300 00 [degrees] N W " + QString(Position),
         "course 300 is spoken 300, 00"},
        {fix("123", "010", " N"), "", "100 23 [unit] [course] 10 [degrees] N " + QString(Position),
         "the blank of a one-letter compass text is not spoken"},
        {fix("123", "045", "XY"), "", "100 23 [unit] [course] 45 [degrees] " + QString(Position),
         "compass letters outside N, O, Z, W are not spoken"},
        {fix("123"), "SpeakSpeedUnitWord", "100 23" + course + Position, "no unit word"},
        {fix("123"), "SpeakHeading", "100 23 [unit] N O " + QString(Position), "no heading"},
        {fix("123"), "SpeakCompassPoint", "100 23 [unit] [course] 45 [degrees] " + QString(Position),
         "no compass point"},
        {fix("123"), "SpeakPositionWord", "100 23 [unit]" + course + QString(Position).mid(11),
         "no position word"},
        {fix("123"), "SpeakPosition", "100 23 [unit]" + course.trimmed().prepend(u' '), "no position"},
        {fix("123"), "SpeakDegreesWord",
         "100 23 [unit] [course] 45 N O [position] 52 [comma] 0 1 2 3 4 N 4 [comma] 5 6 7 8 9 O",
         "no degrees words anywhere"},
    };
    for (const Row& row : rows) {
        // Each row starts from fresh settings, so a switch turned off in one row does not leak
        // into the next.
        settings::SettingsValues v = allOn();
        if (row.settingOff == "SpeakWarning")
            v.SpeakWarning = "0";
        if (row.settingOff == "SpeakSpeed")
            v.SpeakSpeed = "0";
        if (row.settingOff == "SpeakSpeedUnitWord")
            v.SpeakSpeedUnitWord = "0";
        if (row.settingOff == "SpeakHeading")
            v.SpeakHeading = "0";
        if (row.settingOff == "SpeakCompassPoint")
            v.SpeakCompassPoint = "0";
        if (row.settingOff == "SpeakPositionWord")
            v.SpeakPositionWord = "0";
        if (row.settingOff == "SpeakPosition")
            v.SpeakPosition = "0";
        if (row.settingOff == "SpeakDegreesWord")
            v.SpeakDegreesWord = "0";
        EXPECT_EQ(spoken(reportClips(row.texts, v)), row.expected) << row.reason;
    }
}

TEST(ReportClips, TheDecimalsOfACoordinate)
{
    struct Row {
        const char* latid;
        const char* expected; // the latitude part
        const char* reason;
    };
    // Decimals are cut off, not rounded: 152666 is spoken 1 5 2 6 6. The five places after the
    // comma are counted before other characters are dropped, so "1E-05" yields 1 0 5. Without a
    // comma the whole text becomes the degrees, and the digits from the sixth character on, 3 4 5
    // 6 7, are spoken again as decimals.
    const Row rows[] = {
        {"52,0123456", "52 [comma] 0 1 2 3 4 [degrees] N", "at most five decimals"},
        {"52,00001", "52 [comma] 0 0 0 0 1 [degrees] N", "zeros are digits"},
        {"167,152666666667", "167 [comma] 1 5 2 6 6 [degrees] N", "three whole degrees"},
        {"5201234567", "5201234567 [comma] 3 4 5 6 7 [degrees] N",
         "without a comma in the first five characters the digits from position 6 on"},
        {"52,1E-05", "52 [comma] 1 0 5 [degrees] N", "letters and signs add nothing"},
        {"52,1", "52 [comma] 1 [degrees] N", "positions past the end add nothing"},
    };
    // Speed, course, warning and position word are off so that the latitude is the first thing
    // spoken. The degrees word stays on and is part of the expected text.
    settings::SettingsValues v = allOn();
    v.SpeakPositionWord = QStringLiteral("0");
    v.SpeakPosition = QStringLiteral("1");
    v.SpeakSpeed = v.SpeakHeading = v.SpeakCompassPoint = QStringLiteral("0");
    v.SpeakWarning = QStringLiteral("0");
    for (const Row& row : rows) {
        // The longitude follows the latitude, so the text is cut after the first " N ": the 2
        // keeps the blank and the letter.
        const QString all = spoken(reportClips(fix("000", "045", "NO", row.latid), v));
        EXPECT_EQ(all.left(all.indexOf(QStringLiteral(" N ")) + 2), QString::fromLatin1(row.expected))
            << row.reason;
    }
}

TEST(ReportClips, HemisphereLetters)
{
    struct Row {
        const char* ns;
        const char* ew;
        const char* letters; // as spoken after each coordinate
    };
    // The spoken letters are Dutch, so S becomes Z and E becomes O, while Z and O are also taken
    // as they are. Other letters, a small q among them, add no clip.
    const Row rows[] = {
        {"S", "W", "Z W"}, {"Z", "O", "Z O"}, {"N", "E", "N O"}, {"", "X", ""}, {"q", "", ""}};
    settings::SettingsValues v = allOn();
    v.SpeakPositionWord = v.SpeakDegreesWord = v.SpeakSpeed = QStringLiteral("0");
    for (const Row& row : rows) {
        gps::FixReadouts t = fix("000", "045", "NO", "52,1", "4,2");
        t.NSText = QString::fromLatin1(row.ns);
        t.EWText = QString::fromLatin1(row.ew);
        QString letters = spoken(reportClips(t, v));
        // With the words off, the digits of the two coordinates are all that stands beside the
        // letters. Removing them leaves gaps, which simplified() closes. Speed 000 keeps the
        // compass letters of the course out of the text.
        letters.remove(QStringLiteral("52 [comma] 1")).remove(QStringLiteral("4 [comma] 2"));
        EXPECT_EQ(letters.simplified(), QString::fromLatin1(row.letters)) << row.ns << row.ew;
    }
}

TEST(ReportClips, APositionIsNeededToReport)
{
    struct Row {
        const char* latid;
        const char* longi;
        bool usable;
        const char* reason;
    };
    // Both texts must read as numbers with a decimal comma and differ from zero. "00,00000" does
    // read as a number, but its value is zero; "52.01" is refused for its point.
    const Row rows[] = {
        {"52,01234", "4,56789", true, "a position"},
        {"0,0000", "4,56789", false, "latitude 0,0000"},
        {"52,01234", "00,00000", false, "the text of a longitude without degrees"},
        {"", "4,5", false, "empty"},
        {"52.01", "4,5", false, "a decimal point does not read as a number here"},
        {"-33,5", "151,2", true, "any non-zero number"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hasReportPosition(fix("000", "045", "NO", row.latid, row.longi)), row.usable) << row.reason;
}

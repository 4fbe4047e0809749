/*
 * Checks the fixed-position settings record: bytes are laid in with overlay, read as values with
 * parse, changed with setField and put right with repair. Positions count from 1 and fields are
 * padded with blanks, so the expected byte offsets here are one lower. The same bytes go through
 * both readers, which differ in record length, in the fields they read and in how they trim the
 * baud rate. The last tests hold the field table and the table of defaults to the rules that
 * parsing and repair rest on.
 */
#include "settings/SettingsRecord.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace settings;

namespace {

// A record as an installation writes it, with the values at their positions.
QByteArray sampleFile(int length = 145)
{
    // Filler that is no valid value: a field read from a position not set below shows up as #.
    QByteArray b(length, '#');
    // Takes positions counted from 1 and replaces as many bytes as the text has, so the length of
    // the record does not change.
    auto put = [&](int position, const char* text) { b.replace(position - 1, int(qstrlen(text)), text); };
    put(5, "0");
    put(6, "1");
    put(10, "2");
    put(12, "1");
    put(15, "1");
    put(20, "2");
    put(22, "3");
    put(31, "2");
    put(32, "3");
    put(33, "4");
    put(35, "1");
    put(36, "7 ");
    put(38, "1");
    put(40, "2");
    put(42, "0");
    put(51, "03");
    put(60, "300  ");
    put(66, "1");
    put(69, "8");
    put(70, "1");
    put(71, "1010");
    put(75, "6");
    put(76, "0110");
    put(80, "-15  ");
    put(85, "200  ");
    put(90, "7");
    put(91, "101");
    put(95, "15");
    put(97, "09");
    put(99, "1");
    return b;
}

} // namespace

TEST(SettingsRecord, ParsesEveryFieldAtItsPosition)
{
    SettingsRecord record(Reader::SettingsProgram);
    record.overlay(sampleFile());
    const auto v = record.parse();
    EXPECT_EQ(v.Language, "0");
    EXPECT_EQ(v.AutoMapSearch, "1");
    EXPECT_EQ(v.SpeedUnit, "2");
    EXPECT_EQ(v.RouteShowMode, "1");
    EXPECT_EQ(v.AutoCloseWindows, "2");
    EXPECT_EQ(v.InfoPlace, "3");
    EXPECT_EQ(v.KeyboardSize, "2");
    EXPECT_EQ(v.MenuStyle, "3");
    EXPECT_EQ(v.RoutePlaySpeed, 4);
    EXPECT_EQ(v.ScreenColour, "1");
    // Numbers are read without their padding: "7 " gives 7, "03" gives 3 and "-15  " gives -15.
    EXPECT_EQ(v.GmtOffset, 7);
    EXPECT_EQ(v.RouteSave, "1");
    EXPECT_EQ(v.ComPort, "2");
    EXPECT_EQ(v.RouteFileFormat, "0");
    EXPECT_EQ(v.CrossSize, 3);
    EXPECT_EQ(v.BaudRate, "300");
    EXPECT_EQ(v.Parity, "1");
    EXPECT_EQ(v.DataBits, "8");
    EXPECT_EQ(v.SoundOn, "1");
    // Joins four one-character fields into one comparison with the text put at 71.
    EXPECT_EQ(v.SpeakSpeed + v.SpeakHeading + v.SpeakPosition + v.SpeakWarning, "1010");
    EXPECT_EQ(v.SpeechSpeed, 6);
    EXPECT_EQ(v.SpeakSpeedUnitWord + v.SpeakDegreesWord + v.SpeakPositionWord + v.SpeakCompassPoint, "0110");
    EXPECT_EQ(v.XCorrection, -15);
    EXPECT_EQ(v.YCorrection, 200);
    EXPECT_EQ(v.MapSource, "7");
    EXPECT_EQ(v.SpeakWhereAmI + v.SpeakDirection + v.SpeakDistance, "101");
    EXPECT_EQ(v.SpeakInterval, 15);
    EXPECT_EQ(v.PlaceNameCount, 9);
    EXPECT_EQ(v.ShowXY, "1");
}

TEST(SettingsRecord, BaudRateIsCutDifferentlyByTheTwoPrograms)
{
    struct Case {
        const char* field;
        const char* settingsProgram;
        const char* navigator;
        const char* why;
    };
    // Blanks at the end are dropped by both programs, and blanks between digits stay. The programs
    // part over a blank in front, so one file can hold a rate that the navigator accepts and the
    // settings program does not.
    const Case cases[] = {
        {"300  ", "300", "300", "three digits, two blanks"},
        {"4800 ", "4800", "4800", "four digits, one blank"},
        {"14400", "14400", "14400", "five digits"},
        {" 4800", " 4800", "4800", "leading blank: only the navigator trims it"},
        {"96 0 ", "96 0", "96 0", "blank inside is kept"},
        {"12  9", "12  9", "12  9", "blanks at 62-63 only: all five"},
    };
    for (const auto& c : cases) {
        QByteArray file = sampleFile();
        // Byte 59 is position 60. Every text in the table is five characters long, so the fields
        // behind it stay in place.
        file.replace(59, 5, c.field);
        SettingsRecord writer(Reader::SettingsProgram), reader(Reader::Navigator);
        writer.overlay(file);
        reader.overlay(file);
        EXPECT_EQ(writer.parse().BaudRate, QString::fromLatin1(c.settingsProgram)) << c.why;
        EXPECT_EQ(reader.parse().BaudRate, QString::fromLatin1(c.navigator)) << c.why;
    }
}

TEST(SettingsRecord, NavigatorReadsOnly121BytesAndSkipsItsUnreadFields)
{
    SettingsRecord record(Reader::Navigator);
    EXPECT_EQ(record.length(), 121);
    // A longer file is cut to the length of the record and does not make it grow.
    record.overlay(sampleFile(200));
    EXPECT_EQ(record.bytes(), sampleFile(200).left(121));
    const auto v = record.parse();
    EXPECT_EQ(v.SpeedUnit, "2");
    EXPECT_EQ(v.XCorrection, -15);
    // MapSource is at position 90, inside the 121 bytes, so it is not the length that leaves it
    // out but the choice of fields for this reader. An unread field keeps an empty text or 0.
    EXPECT_EQ(v.MapSource, "") << "the navigator does not read MapSource";
    EXPECT_EQ(v.SpeechSpeed, 0);
    EXPECT_EQ(v.KeyboardSize, "");
}

TEST(SettingsRecord, StartingRecordHoldsTheSettingsProgramsStartValues)
{
    SettingsRecord record(Reader::SettingsProgram);
    ASSERT_EQ(record.length(), 145);
    EXPECT_EQ(record.text(10, 1), "1");
    EXPECT_EQ(record.text(15, 1), "1");
    EXPECT_EQ(record.text(40, 1), "3");
    EXPECT_EQ(record.text(80, 5), "+0000");
    EXPECT_EQ(record.text(85, 5), "00000");
    EXPECT_EQ(record.text(91, 1), "0");
    const auto v = record.parse();
    // The starting value is checked for what it must not be: code that compares with "1" then
    // takes the search as off.
    EXPECT_NE(v.AutoMapSearch, "1") << "automatic map search reads as off";
    // No language is chosen yet in a starting record, so neither code may appear.
    for (const char* code : {"0", "1"})
        EXPECT_NE(v.Language, code);
    EXPECT_EQ(v.XCorrection, 0);
    EXPECT_EQ(v.YCorrection, 0);
    // Both readers start from the same bytes, the navigator's cut at 121.
    EXPECT_EQ(SettingsRecord(Reader::Navigator).bytes(), record.bytes().left(121));
}

TEST(SettingsRecord, ShortFileLeavesThePositionsPastItsEnd)
{
    SettingsRecord record(Reader::SettingsProgram);
    const QByteArray start = record.bytes();
    // Five bytes reach just as far as position 5, the language field; the byte after it must be
    // untouched.
    record.overlay(QByteArray("ABCD0"));
    EXPECT_EQ(record.bytes().left(5), "ABCD0");
    EXPECT_EQ(record.bytes().mid(5), start.mid(5));
    EXPECT_EQ(record.parse().Language, "0");
}

TEST(SettingsRecord, SetFieldWritesExactlyTheFieldsPositions)
{
    SettingsRecord record(Reader::SettingsProgram);
    record.overlay(sampleFile());
    const QByteArray before = record.bytes();
    // The old text was "300  ". The new one is padded to the full width, so a shorter value cannot
    // leave digits of a longer one behind.
    record.setField(60, 5, leftAlignedText(4800, 5));
    record.setField(36, 2, leftAlignedText(12, 2));
    record.setField(80, 5, leftAlignedText(-15, 5));
    record.setField(51, 2, twoDigitText(3));
    // A one-digit field cannot hold 10, so digitText stops at 9.
    record.setField(33, 1, digitText(10));
    QByteArray expected = before;
    // The offsets are the positions above less one. Each text is as long as the bytes it replaces,
    // so the later offsets stay right.
    expected.replace(59, 5, "4800 ").replace(35, 2, "12").replace(79, 5, "-15  ").replace(50, 2, "03");
    expected.replace(32, 1, "9");
    EXPECT_EQ(record.bytes(), expected);

    // Positions 144 and 145 take X and Y; the other three characters have no place and are
    // dropped.
    record.setField(144, 5, QStringLiteral("XYZAB"));
    EXPECT_EQ(record.length(), 145) << "a field running past the end is cut";
    EXPECT_EQ(record.bytes().right(2), "XY");
    // Positions 0 and 146 lie just outside the record on either side, and writing there changes
    // nothing. No earlier text contains a Q, so finding one would prove a stray write.
    record.setField(0, 1, QStringLiteral("Q"));
    record.setField(146, 1, QStringLiteral("Q"));
    EXPECT_FALSE(record.bytes().contains('Q'));
}

TEST(SettingsRecord, FieldTableIsInPositionOrderWithoutOverlap)
{
    // The last position taken so far. Starting at 0 makes the first field begin at 1 or later.
    int end = 0;
    // Has to be a reference: findField is expected to return the address of the table's own entry,
    // which a copy would not have. This also fails if two entries share a name.
    for (const auto& field : fieldTable()) {
        EXPECT_GT(field.position, end) << field.name;
        // A field at 60 of width 5 ends at 64, so the next may begin at 65 at the earliest.
        end = field.position + field.width - 1;
        EXPECT_EQ(findField(QString::fromLatin1(field.name)), &field);
    }
    EXPECT_LE(end, 99);
    EXPECT_EQ(findField(QStringLiteral("Nonsense")), nullptr);
}

TEST(SettingsRecord, RepairGivesAPortFieldWithoutAValidValueItsDefault)
{
    struct Case {
        QByteArray file;
        QStringList repaired; // by both readers unless navigatorRepaired says otherwise
        QStringList navigatorRepaired;
        const char* why;
    };
    const auto damaged = [](int position, const char* text) {
        QByteArray file = sampleFile();
        file.replace(position - 1, int(qstrlen(text)), text);
        return file;
    };
    // In the order in which repair reports the fields; the lists are compared with their order.
    const QStringList all{"ComPort", "BaudRate", "Parity", "DataBits"};
    const Case cases[] = {
        {sampleFile(), {}, {}, "a valid record is untouched"},
        {QByteArray(145, ' '), all, all, "all blanks"},
        {QByteArray(145, '\0'), all, all, "all NUL bytes"},
        {QByteArray(),
         {"BaudRate", "Parity", "DataBits"},
         {"BaudRate", "Parity", "DataBits"},
         "an empty file: the starting record's blanks; its COM3 is valid"},
        {damaged(40, "7"), {"ComPort"}, {"ComPort"}, "there is no COM7"},
        {damaged(40, "0"), {"ComPort"}, {"ComPort"}, "nor COM0"},
        {damaged(60, "4801 "), {"BaudRate"}, {"BaudRate"}, "no such rate"},
        {damaged(60, " 4800"), {"BaudRate"}, {}, "the settings program reads \" 480\"; the navigator trims"},
        {damaged(66, "n"), {"Parity"}, {"Parity"}, "the parity letter of a port text is no Parity value"},
        {damaged(69, "9"), {"DataBits"}, {"DataBits"}, "four to eight bits"},
        {damaged(69, "3"), {"DataBits"}, {"DataBits"}, "four to eight bits"},
    };
    for (const auto& c : cases) {
        for (const Reader reader : {Reader::SettingsProgram, Reader::Navigator}) {
            SettingsRecord record(reader);
            record.overlay(c.file);
            const QByteArray before = record.bytes();
            // The navigator is held to its own list alone, so an empty one means that it repairs
            // nothing. With " 4800" the settings program repairs the rate while the navigator
            // accepts it.
            const QStringList expected = reader == Reader::Navigator ? c.navigatorRepaired : c.repaired;
            const std::string why = c.why + std::string(reader == Reader::Navigator ? " (navigator)" : "");
            EXPECT_EQ(record.repair(), expected) << why;
            const SettingsValues v = record.parse();
            // Starts from the bytes before the repair and gets just the expected defaults, so a
            // change to another field would show in the comparison below.
            QByteArray repairedBytes = before;
            for (const FieldDefault& d : fieldDefaults()) {
                const FieldSpec& field = *findField(QLatin1String(d.name));
                if (expected.contains(QLatin1String(d.name))) {
                    // field.value holds a pointer to the member that the field is parsed into.
                    // std::get throws if that member is not a QString, so a port field has to stay
                    // a text in SettingsValues.
                    EXPECT_EQ(v.*std::get<QString SettingsValues::*>(field.value), QLatin1String(d.value))
                        << why;
                    // The default is written at the full width, because the old text may be longer
                    // than the new one.
                    repairedBytes.replace(field.position - 1, field.width,
                                          leftAlignedText(QLatin1String(d.value), field.width).toLatin1());
                }
            }
            EXPECT_EQ(record.bytes(), repairedBytes) << why << ": only the repaired fields change";
            // Repairing again must find nothing, which also means that the defaults pass the check
            // that repair itself makes.
            EXPECT_TRUE(record.repair().isEmpty()) << why << ": a repaired record is valid";
        }
    }
}

TEST(SettingsRecord, TheDefaultsAreValidValuesOfPortFields)
{
    for (const FieldDefault& d : fieldDefaults()) {
        const FieldSpec* field = findField(QLatin1String(d.name));
        ASSERT_NE(field, nullptr) << d.name;
        // Repair by the navigator depends on this: a field that it does not read would stay empty
        // in its parsed values.
        EXPECT_TRUE(field->navigatorReads) << d.name << ": both programs repair it";
        // Compares the characters with qstrcmp; comparing the pointers would depend on where the
        // literals are stored. A default outside its own valid list would be repaired again on
        // every call.
        EXPECT_NE(std::find_if(d.valid.begin(), d.valid.end(),
                               [&](const char* v) { return qstrcmp(v, d.value) == 0; }),
                  d.valid.end())
            << d.name;
    }
}

/*
 * Translates between the fixed-position record bytes and named working values, driven by one table
 * of fields. A record starts from built-in text, takes a file's bytes through overlay, may have
 * its port fields repaired, and is then parsed into values. Changes go the other way through
 * setField, which keeps the record's length, so later positions stay where they are. Parsing
 * depends on the reader, since the navigator skips some fields and trims the baud rate
 * differently.
 */
#include "settings/SettingsRecord.h"

#include "text/TextRules.h"

#include <algorithm>
#include <array>

namespace settings {

namespace {

using V = SettingsValues;
using K = FieldKind;

// Positions count from 1, so BaudRate at 60 with width 5 occupies bytes 59 to 63. The member
// pointer ties a row to its working value and decides by its type whether the text is kept or read
// as a number. A wrong position here would make both parsing and the starting text touch another
// field's bytes.
constexpr auto Fields = std::to_array<FieldSpec>({
    {"Language", 5, 1, K::Code, &V::Language, true},
    {"AutoMapSearch", 6, 1, K::Code, &V::AutoMapSearch, true},
    {"SpeedUnit", 10, 1, K::Code, &V::SpeedUnit, true},
    {"RouteShowMode", 12, 1, K::Code, &V::RouteShowMode, false},
    {"Datum", 15, 1, K::Code, &V::Datum, true},
    {"AutoCloseWindows", 20, 1, K::Code, &V::AutoCloseWindows, false},
    {"InfoPlace", 22, 1, K::Code, &V::InfoPlace, true},
    {"KeyboardSize", 31, 1, K::Code, &V::KeyboardSize, false},
    {"MenuStyle", 32, 1, K::Code, &V::MenuStyle, false},
    {"RoutePlaySpeed", 33, 1, K::Digit, &V::RoutePlaySpeed, true},
    {"ScreenColour", 35, 1, K::Code, &V::ScreenColour, true},
    {"GmtOffset", 36, 2, K::LeftText, &V::GmtOffset, true},
    {"RouteSave", 38, 1, K::Code, &V::RouteSave, true},
    {"ComPort", 40, 1, K::Code, &V::ComPort, true},
    {"RouteFileFormat", 42, 1, K::Code, &V::RouteFileFormat, true},
    {"CrossSize", 51, 2, K::TwoDigits, &V::CrossSize, true},
    {"BaudRate", 60, 5, K::LeftText, &V::BaudRate, true},
    {"Parity", 66, 1, K::Code, &V::Parity, true},
    {"DataBits", 69, 1, K::Code, &V::DataBits, true},
    {"SoundOn", 70, 1, K::Code, &V::SoundOn, true},
    {"SpeakSpeed", 71, 1, K::Flag, &V::SpeakSpeed, true},
    {"SpeakHeading", 72, 1, K::Flag, &V::SpeakHeading, true},
    {"SpeakPosition", 73, 1, K::Flag, &V::SpeakPosition, true},
    {"SpeakWarning", 74, 1, K::Flag, &V::SpeakWarning, true},
    {"SpeechSpeed", 75, 1, K::Digit, &V::SpeechSpeed, false},
    {"SpeakSpeedUnitWord", 76, 1, K::Flag, &V::SpeakSpeedUnitWord, true},
    {"SpeakDegreesWord", 77, 1, K::Flag, &V::SpeakDegreesWord, true},
    {"SpeakPositionWord", 78, 1, K::Flag, &V::SpeakPositionWord, true},
    {"SpeakCompassPoint", 79, 1, K::Flag, &V::SpeakCompassPoint, true},
    {"XCorrection", 80, 5, K::LeftText, &V::XCorrection, true},
    {"YCorrection", 85, 5, K::LeftText, &V::YCorrection, true},
    {"MapSource", 90, 1, K::Code, &V::MapSource, false},
    {"SpeakWhereAmI", 91, 1, K::Flag, &V::SpeakWhereAmI, true},
    {"SpeakDirection", 92, 1, K::Flag, &V::SpeakDirection, true},
    {"SpeakDistance", 93, 1, K::Flag, &V::SpeakDistance, true},
    {"SpeakInterval", 95, 2, K::TwoDigits, &V::SpeakInterval, true},
    {"PlaceNameCount", 97, 2, K::TwoDigits, &V::PlaceNameCount, true},
    {"ShowXY", 99, 1, K::Flag, &V::ShowXY, true},
});

constexpr const char* ZeroOne[] = {"0", "1"};
constexpr const char* FourToEight[] = {"4", "5", "6", "7", "8"};
constexpr const char* OneToFour[] = {"1", "2", "3", "4"};

// Each name must exist in Fields and belong to a text member, because repair looks it up without a
// test and reads it as QString.
const auto Defaults = std::to_array<FieldDefault>({
    {"ComPort", "1", OneToFour},
    {"BaudRate", "4800", BaudRates},
    {"Parity", "1", ZeroOne},
    {"DataBits", "8", FourToEight},
});

// The settings program's starting text. Filler is "."; the setting
// positions hold the values it starts with, and blanks (no valid value of
// any setting) everywhere else.
QByteArray startingText()
{
    // Filler goes in first, then blanks over the fields, then the starting values; another order
    // would wipe out what an earlier step wrote.
    QByteArray bytes(SettingsRecordLength, '.');
    for (const auto& field : Fields)
        bytes.replace(field.position - 1, field.width, QByteArray(field.width, ' '));
    const auto put = [&](int position, const char* value) {
        bytes.replace(position - 1, int(qstrlen(value)), value);
    };
    put(10, "1");     // SpeedUnit
    put(15, "1");     // Datum
    put(22, "1");     // InfoPlace
    put(31, "1");     // KeyboardSize
    put(32, "1");     // MenuStyle
    put(35, "1");     // ScreenColour
    put(40, "3");     // ComPort
    put(80, "+0000"); // XCorrection
    put(85, "00000"); // YCorrection
    put(91, "0");     // SpeakWhereAmI
    return bytes;
}

} // namespace

int recordLength(Reader reader)
{
    return reader == Reader::Navigator ? NavigatorRecordLength : SettingsRecordLength;
}

std::span<const FieldSpec> fieldTable()
{
    return Fields;
}

std::span<const FieldDefault> fieldDefaults()
{
    return Defaults;
}

const FieldSpec* findField(const QString& name)
{
    for (const auto& field : Fields)
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

// The navigator's record is the first 121 characters of the same text, so a position means the
// same for both readers.
SettingsRecord::SettingsRecord(Reader reader)
    : reader_(reader), bytes_(startingText().left(recordLength(reader)))
{
}

QString SettingsRecord::text(int position, int width) const
{
    return QString::fromLatin1(bytes_.mid(position - 1, width));
}

// Only the overlap is copied: a 100-byte file changes positions 1 to 100, and a 200-byte file
// cannot lengthen a 145-byte record.
void SettingsRecord::overlay(const QByteArray& fileBytes)
{
    const qsizetype count = std::min(fileBytes.size(), bytes_.size());
    bytes_.replace(0, count, fileBytes.left(count));
}

SettingsValues SettingsRecord::parse() const
{
    SettingsValues values;
    for (const auto& field : Fields) {
        // A skipped field keeps its initial "" or 0 even though its bytes are in the record.
        if (reader_ == Reader::Navigator && !field.navigatorReads)
            continue;
        const QString raw = text(field.position, field.width);
        // The member's type decides here, not the field kind: GmtOffset and BaudRate are both
        // LeftText, but only GmtOffset becomes a number.
        if (auto* textMember = std::get_if<QString SettingsValues::*>(&field.value)) {
            values.*(*textMember) = raw;
        } else {
            values.*std::get<int SettingsValues::*>(field.value) = text::leadingInteger(raw);
        }
    }
    // The two programs cut the baud rate text differently: the settings
    // program keeps 3, 4 or 5 characters by the blanks at 63 and 64, the
    // navigator trims blanks on both sides.
    const QString baud = text(60, 5);
    // This replaces the five raw characters the loop stored. For the settings program "300  "
    // gives "300", "4800 " gives "4800" and "19200" stays whole; leading blanks are kept there,
    // while the navigator drops them.
    if (reader_ == Reader::Navigator) {
        values.BaudRate = baud.trimmed();
    } else if (baud.mid(3, 1) == u" " && baud.mid(4, 1) == u" ") {
        values.BaudRate = baud.left(3);
    } else if (baud.mid(4, 1) == u" ") {
        values.BaudRate = baud.left(4);
    } else {
        values.BaudRate = baud;
    }
    return values;
}

// Validity is judged on the parsed values, so the padding of a baud rate does not count against
// it. With "4700 " in the record, "4700" is not in the list, "4800 " is written and BaudRate is
// reported.
QStringList SettingsRecord::repair()
{
    const SettingsValues values = parse();
    QStringList repaired;
    for (const FieldDefault& fallback : Defaults) {
        const FieldSpec& field = *findField(QLatin1String(fallback.name));
        const QString& value = values.*std::get<QString SettingsValues::*>(field.value);
        const bool valid = std::any_of(fallback.valid.begin(), fallback.valid.end(),
                                       [&](const char* v) { return value == QLatin1String(v); });
        if (valid)
            continue;
        setField(field.position, field.width, leftAlignedText(QLatin1String(fallback.value), field.width));
        repaired << QLatin1String(fallback.name);
    }
    return repaired;
}

void SettingsRecord::setField(int position, int width, const QString& text)
{
    if (position < 1 || width <= 0 || position > length())
        return;
    // The width is cut at the record's end: position 144 with width 5 in a 145-character record
    // writes 2 characters. Without this the replacement would lengthen the record.
    width = std::min(width, length() - position + 1);
    bytes_.replace(position - 1, width, text::fitLeft(text, width).toLatin1());
}

QString leftAlignedText(int value, int width)
{
    return leftAlignedText(QString::number(value), width);
}

QString leftAlignedText(const QString& value, int width)
{
    return text::fitLeft(value, width);
}

// The clamp keeps the text at two characters: 120 gives "99" and -4 gives "00".
QString twoDigitText(int value)
{
    return QStringLiteral("%1").arg(std::clamp(value, 0, 99), 2, 10, QLatin1Char('0'));
}

QString digitText(int value)
{
    return QString::number(std::clamp(value, 0, 9));
}

settings::SpeedUnit SettingsValues::speedUnit() const
{
    return speedUnitOfCode(SpeedUnit);
}

} // namespace settings
